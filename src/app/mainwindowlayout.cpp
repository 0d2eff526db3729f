/*
 * Builds the main window's whole face at fixed pixel positions and, separately, colours it. build
 * creates the group boxes, fills them through the small make functions, looks the line edits up by
 * object name to fill the field table, and last chains the tab order, which reads that table.
 * applyColours works on the finished controls and can run again when the desktop's palette
 * changes. Qt's parent ownership keeps the controls alive; MainControls just carries pointers to
 * them. No signal is connected here.
 */
#include "app/mainwindowlayout.h"

#include "app/captiongroup.h"
#include "app/clicklabel.h"
#include "app/focusframebutton.h"
#include "app/namedcontrol.h"
#include "app/octetedit.h"
#include "app/programicon.h"
#include "app/subnetscrollbar.h"
#include "app/uitexts.h"
#include "app/windowcolours.h"
#include "app/windowfonts.h"

#include "picturepaths.h"
#include "resultlist/resultview.h"
#include "sharppixmap.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

#include <vector>

using classplan::Field;

namespace app::mainlayout {

namespace {

// Names and places a widget and hands it back in its own type, so that making, placing and keeping
// it fit in one expression. Positions count from the parent's corner: the list at (8, 16) in the
// result group at (8, 158) lies at (16, 174) in the window.
template <typename W>
W* place(W* widget, QAnyStringView name, int left, int top, int width, int height) {
    widget->setObjectName(name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A field's control is named as the planning code names it.
QString fieldName(Field field) {
    // The lookup at the end of build asks objectName too, so the name given and the name sought
    // agree.
    return classplan::objectName(field);
}

QGroupBox* makeGroup(QWidget* parent, const char* name, QRect geometry, const QString& title) {
    auto* group = place(new CaptionGroup(title, parent), name, geometry.x(), geometry.y(),
                        geometry.width(), geometry.height());
    group->setFocusPolicy(Qt::NoFocus);
    return group;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption) {
    auto* label = place(new QLabel(caption, parent), name, geometry.x(), geometry.y(),
                        geometry.width(), geometry.height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels are painted on their parent, beneath the fields they overlap.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Widgets created later stack above by themselves; lowering also puts the label beneath
    // siblings made before it, so the order of creation does not matter.
    label->lower();
    return label;
}

// The window's sizes were made for a narrow bitmap font; where the font at hand is wider,
// condense it until the widest text the field usually holds fits without scrolling.
void fitWidth(QLineEdit* edit, const QString& sample) {
    // QLineEdit keeps two pixels on each side and one for the caret.
    const int room = edit->width() - 5;
    // Steps the stretch down from 100 by fives and keeps the first that fits. A 57 pixel field has
    // room for 52: if eight digits take 64 pixels at 100, then 85 gives about 54 and 80 about 51,
    // so 80 stays. Where nothing fits, 70 remains. Any earlier stretch is replaced, so the
    // function can be called again with another sample.
    QFont font = edit->font();
    for (int stretch = 100; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(sample) <= room)
            break;
    }
    edit->setFont(font);
}

// A read-only output field without border; its ground and text are set with the window's.
QLineEdit* makeFlat(QWidget* parent, QAnyStringView name, QRect geometry, const QString& text,
                    int pixelSize) {
    auto* edit = place(new QLineEdit(text, parent), name, geometry.x(), geometry.y(),
                       geometry.width(), geometry.height());
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(pixelSize));
    edit->setTextMargins(0, 0, 0, 0);
    // Needs the geometry and font set above, since both go into the measure. The starting text is
    // the sample, so a field that starts as "0" is fitted to one digit; the host count is
    // therefore fitted again by its caller.
    fitWidth(edit, text);
    return edit;
}

QLineEdit* makeBinary(QWidget* parent, QAnyStringView name, int left, int top, int height = 17) {
    return makeFlat(parent, name, QRect(left, top, 57, height), QStringLiteral("00000000"), 13);
}

OctetEdit* makeOctet(QWidget* parent, QAnyStringView name, int left) {
    auto* edit = place(new OctetEdit(parent), name, left, 45, 27, 20);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(16));
    edit->setTextMargins(0, 0, 0, 0);
    fitWidth(edit, edit->text());
    return edit;
}

void setTabOrder(const MainControls& c) {
    // Group by group, each in its own order; the pictures, check boxes and the two list
    // buttons are no tab stops, the fourth octet takes no focus at all.
    const std::vector<QWidget*> chain = {
        c.firstOctet, c.secondOctet, c.thirdOctet, c.subnetCount, c.computeButton,
        // mask output
        c.field(Field::Mask), c.field(Field::HostsPerSubnet),
        // result panel
        c.list,
        // network information
        c.field(Field::SubnetBits), c.field(Field::HostBits), c.field(Field::MostHosts),
        c.field(Field::MostSubnets),
        // subnet information
        c.field(Field::FirstOctetBinary), c.field(Field::SecondOctetBinary),
        c.field(Field::ThirdOctetBinary), c.fourthOctetBinary, c.field(Field::MaskBinary1),
        c.field(Field::MaskBinary2), c.field(Field::MaskBinary3), c.field(Field::MaskBinary4),
        c.field(Field::SubnetAddressBinary1), c.field(Field::SubnetAddressBinary2),
        c.field(Field::SubnetAddressBinary3), c.field(Field::SubnetAddressBinary4),
        c.field(Field::SubnetAddress), c.field(Field::Broadcast), c.field(Field::BroadcastBinary1),
        c.field(Field::BroadcastBinary2), c.field(Field::BroadcastBinary3),
        c.field(Field::BroadcastBinary4), c.browserBar, c.field(Field::ShownSubnet),
        // beside the network information
        c.noteButton};
    // Each call puts the second widget right after the first, so the pairs are linked from front
    // to back; a pair set out of turn could break links already made.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace

// The steps depend on each other: groups before the controls that take them as parents, the line
// edits before the lookup by name, the lookup before the tab order. By then each Field needs a
// line edit under its name, or namedControl ends the program.
MainControls build(QWidget* window) {
    window->setObjectName(QStringLiteral("Main"));
    window->setWindowTitle(texts::windowCaptionStart() + QStringLiteral("  ") +
                           texts::makerCreditStart() + QStringLiteral("Tavrel 项目组"));
    window->setWindowIcon(programIcon());
    // Children without a font of their own take this one, as plain makeLabel labels do; the dots,
    // the arrow and the fields set theirs.
    window->setFont(windowfonts::standard(11));
    window->setAutoFillBackground(true);
    // At the compact width of 396 the network and subnet groups, which start at 400, lie outside
    // the window; at the wide width of 724 they show, ending at 400 + 313 = 713. They exist at
    // both widths, so they can be written while out of sight.
    window->setFixedSize(compactClientWidth, clientHeight);

    MainControls c;
    QGroupBox* inputGroup =
        makeGroup(window, "InputIpAndNo", {8, 12, 185, 121}, texts::inputGroup());
    QGroupBox* maskGroup = makeGroup(window, "GroupBox2", {200, 12, 185, 121}, texts::maskGroup());
    QGroupBox* resultGroup =
        makeGroup(window, "GroupBox1", {8, 158, 377, 201}, texts::resultGroup());
    QGroupBox* networkGroup =
        makeGroup(window, "GroupBox4", {400, 12, 313, 121}, texts::networkGroup());
    QGroupBox* subnetGroup =
        makeGroup(window, "GroupBox5", {400, 158, 313, 201}, texts::subnetGroup());

    makeLabel(window, "Label19", {259, 141, 70, 13}, texts::detailsPrompt());
    c.widthToggle = place(new ClickLabel(window), "Label16", 331, 137, 57, 20);
    c.widthToggle->setText(texts::arrowWiden());
    c.widthToggle->setFont(windowfonts::standard(16, true));
    c.widthToggle->setToolTip(texts::arrowHint());
    c.widthToggle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Address entry.
    makeLabel(inputGroup, "Label1", {12, 21, 155, 13}, texts::addressPrompt());
    c.firstOctet = makeOctet(inputGroup, fieldName(Field::FirstOctet), 17);
    c.secondOctet = makeOctet(inputGroup, fieldName(Field::SecondOctet), 56);
    c.thirdOctet = makeOctet(inputGroup, fieldName(Field::ThirdOctet), 97);
    OctetEdit* fourthOctet = makeOctet(inputGroup, "Ip4No", 137);
    fourthOctet->setReadOnly(true);
    fourthOctet->setFocusPolicy(Qt::NoFocus);
    // Each cell is 56 wide and centred on the gap between two octets: the first field ends at 17 +
    // 27 = 44 and the second starts at 56, middle 50, which is 22 + 28. The cells overlap the
    // fields, so the dots rely on makeLabel putting them underneath and letting clicks through.
    for (auto [name, left] : {std::pair{"Label2", 22}, {"Label3", 62}, {"Label4", 102}}) {
        QLabel* dot = makeLabel(inputGroup, name, {left, 34, 56, 56}, texts::octetDot());
        dot->setFont(windowfonts::kai(56));
        // The dot sits in the middle of a full-width cell, between two fields.
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    makeLabel(inputGroup, "Label6", {14, 72, 168, 13}, texts::countPrompt());
    c.subnetCount = place(new QLineEdit(QStringLiteral("44"), inputGroup),
                          fieldName(Field::SubnetCount), 20, 91, 65, 20);
    c.subnetCount->setFrame(false);
    c.subnetCount->setMaxLength(7);
    c.subnetCount->setFont(windowfonts::standard(16));
    c.subnetCount->setAttribute(Qt::WA_InputMethodEnabled, false);
    c.subnetCount->setTextMargins(0, 0, 0, 0);
    fitWidth(c.subnetCount, QStringLiteral("4194304"));
    c.computeButton =
        place(new FocusFrameButton(texts::compute(), inputGroup), "Comput", 96, 88, 65, 25);
    c.computeButton->setIcon(window->style()->standardIcon(QStyle::SP_DialogOkButton));
    // Marks the default button. A plain QWidget does not press it on Enter as a QDialog would, so
    // the window has to route that key itself.
    c.computeButton->setDefault(true);

    // Mask output.
    makeLabel(maskGroup, "Label5", {21, 21, 121, 17}, texts::maskLabel());
    makeFlat(maskGroup, fieldName(Field::Mask), {18, 45, 120, 21},
             QStringLiteral("000.000.000.000"), 16);
    c.calculatorPicture = place(new ClickLabel(maskGroup), "Image2", 158, 49, 20, 32);
    c.calculatorPicture->setPixmap(
        sharpPixmap({picturepaths::calculator, picturepaths::calculator2x},
                    c.calculatorPicture->size(), c.calculatorPicture->devicePixelRatioF()));
    c.calculatorPicture->setToolTip(texts::calculatorHint());
    makeLabel(maskGroup, "Label7", {13, 72, 137, 13}, texts::hostsLabel());
    QLineEdit* hostCount = makeFlat(maskGroup, fieldName(Field::HostsPerSubnet), {43, 91, 73, 21},
                                    QStringLiteral("0"), 16);
    hostCount->setMaxLength(8);
    // makeFlat fitted the font to "0"; this fits it anew to eight digits, the longest text the
    // length limit lets in, in 73 - 5 = 68 pixels.
    fitWidth(hostCount, QStringLiteral("16777214"));
    c.editorPicture = place(new ClickLabel(maskGroup), "Image1", 152, 88, 32, 32);
    c.editorPicture->setPixmap(sharpPixmap({picturepaths::icon32, picturepaths::icon64},
                                           c.editorPicture->size(),
                                           c.editorPicture->devicePixelRatioF()));
    c.editorPicture->setToolTip(texts::editorHint());
    // Starts on the last column of its group, which clips all but that column.
    makeGroup(maskGroup, "GroupBox3", {184, 16, 185, 105}, QStringLiteral("GroupBox3"));

    // Result panel.
    c.list = place(new resultlist::ResultView(resultGroup), "Result", 8, 16, 361, 153);
    c.list->setReadOnly(true);
    c.list->setWordWrap(true);
    // With the bar always there, the width left for wrapped lines does not change as the list
    // grows.
    c.list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.keepResults =
        place(new QCheckBox(texts::keepResults(), resultGroup), "SavePreResult", 8, 176, 73, 17);
    c.keepResults->setToolTip(texts::keepResultsHint());
    c.listEditable =
        place(new QCheckBox(texts::canModify(), resultGroup), "CanModify", 88, 176, 81, 17);
    c.listEditable->setToolTip(texts::canModifyHint());
    c.copyButton =
        place(new QPushButton(texts::copyResult(), resultGroup), "CopyResult", 182, 172, 75, 25);
    c.copyButton->setToolTip(texts::copyResultHint());
    c.saveButton =
        place(new QPushButton(texts::saveResult(), resultGroup), "SaveResult", 272, 172, 97, 25);
    c.saveButton->setToolTip(texts::saveResultHint());
    // A mouse click gives these the focus but Tab passes them by, in keeping with their absence
    // from the tab chain.
    for (QWidget* w :
         std::initializer_list<QWidget*>{c.keepResults, c.listEditable, c.copyButton, c.saveButton})
        w->setFocusPolicy(Qt::ClickFocus);

    // Network information.
    makeLabel(networkGroup, "Label8", {10, 38, 45, 13}, texts::subnetBitsLabel());
    makeFlat(networkGroup, fieldName(Field::SubnetBits), {63, 34, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(networkGroup, "Label10", {119, 38, 62, 13}, texts::subnetMaxLabel());
    makeFlat(networkGroup, fieldName(Field::MostSubnets), {185, 34, 97, 21}, QStringLiteral("0"),
             16);
    makeLabel(networkGroup, "Label9", {10, 78, 48, 13}, texts::hostBitsLabel());
    makeFlat(networkGroup, fieldName(Field::HostBits), {63, 74, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(networkGroup, "Label11", {120, 78, 62, 13}, texts::hostMaxLabel());
    makeFlat(networkGroup, fieldName(Field::MostHosts), {185, 74, 97, 21}, QStringLiteral("0"), 16);

    // Subnet information.
    makeLabel(subnetGroup, "Label12", {9, 18, 32, 13}, texts::hostRowTitle());
    makeBinary(subnetGroup, fieldName(Field::FirstOctetBinary), 43, 17, 16);
    makeBinary(subnetGroup, fieldName(Field::SecondOctetBinary), 112, 17);
    makeBinary(subnetGroup, fieldName(Field::ThirdOctetBinary), 176, 17);
    // This echo is no Field, so it is kept by its own pointer, and setTabOrder and applyColours
    // name it apart.
    c.fourthOctetBinary = makeBinary(subnetGroup, "IP4NOB", 240, 17);
    makeLabel(subnetGroup, "Label13", {9, 48, 32, 13}, texts::maskRowTitle());
    const Field maskFields[] = {Field::MaskBinary1, Field::MaskBinary2, Field::MaskBinary3,
                                Field::MaskBinary4};
    // Element i of both arrays belongs to octet i + 1. The columns line up, within a pixel, with
    // the address row above at 43, 112, 176 and 240.
    const int maskLefts[] = {44, 112, 176, 241};
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, fieldName(maskFields[i]), maskLefts[i], 47);
    makeLabel(subnetGroup, "Label17", {44, 72, 104, 13}, texts::showingPrefix());
    // Made without makeFlat, since it wants a bold font and a sample other than its starting text.
    QLineEdit* subnetNumber = place(new QLineEdit(QStringLiteral("0"), subnetGroup),
                                    fieldName(Field::ShownSubnet), 144, 71, 56, 17);
    subnetNumber->setFrame(false);
    subnetNumber->setReadOnly(true);
    subnetNumber->setMaxLength(8);
    subnetNumber->setFont(windowfonts::standard(11, true));
    subnetNumber->setTextMargins(0, 0, 0, 0);
    fitWidth(subnetNumber, QStringLiteral("4194304"));
    makeLabel(subnetGroup, "Label18", {202, 72, 95, 13}, texts::showingSuffix());
    c.browserBar = place(new SubnetScrollBar(subnetGroup), "ScrollBar1", 63, 90, 209, 17);
    // One position, so there is nothing to scroll until a wider range is set. Positions count from
    // 1, and the page step of 1 makes a click beside the thumb move by one subnet, like the
    // arrows.
    c.browserBar->setRange(1, 1);
    c.browserBar->setValue(1);
    c.browserBar->setSingleStep(1);
    c.browserBar->setPageStep(1);
    makeLabel(subnetGroup, "Label14", {81, 115, 57, 13}, texts::subnetAddressLabel());
    makeFlat(subnetGroup, fieldName(Field::SubnetAddress), {150, 114, 93, 17},
             QStringLiteral("000.000.000.000"), 13);
    const Field subnetFields[] = {Field::SubnetAddressBinary1, Field::SubnetAddressBinary2,
                                  Field::SubnetAddressBinary3, Field::SubnetAddressBinary4};
    const Field broadcastFields[] = {Field::BroadcastBinary1, Field::BroadcastBinary2,
                                     Field::BroadcastBinary3, Field::BroadcastBinary4};
    // Shared by the subnet address row and the broadcast row, which keeps them in the same
    // columns: 72 apart, so each 57 pixel field leaves a gap of 15.
    const int lefts[] = {24, 96, 168, 240};
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, fieldName(subnetFields[i]), lefts[i], 135);
    makeLabel(subnetGroup, "Label15", {81, 160, 57, 13}, texts::broadcastLabel());
    makeFlat(subnetGroup, fieldName(Field::Broadcast), {153, 159, 93, 17},
             QStringLiteral("000.000.000.000"), 13);
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, fieldName(broadcastFields[i]), lefts[i], 180);

    // Over the right end of the network group, so created after it.
    c.noteButton = place(new QPushButton(texts::helpButton(), window), "Help1", 688, 44, 18, 25);

    c.contextMenu = new QMenu(window);
    c.contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    c.helpAction = c.contextMenu->addAction(texts::helpMenuItem());
    c.helpAction->setObjectName(QStringLiteral("N2"));
    c.aboutAction = c.contextMenu->addAction(texts::aboutMenuItem());
    c.aboutAction->setObjectName(QStringLiteral("N1"));
    // The planner's item is the last; its key works wherever the focus is in the window.
    c.plannerAction = c.contextMenu->addAction(texts::plannerMenuItem());
    c.plannerAction->setObjectName(QStringLiteral("PlannerItem"));
    c.plannerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // A shortcut is active through the widgets its action was added to, and a popup menu attached
    // to no menu bar does not count; without this line the key would do nothing while the menu is
    // closed.
    window->addAction(c.plannerAction);

    // The planning code names the fields it writes; each is the edit of that name.
    for (size_t i = 0; i < classplan::fieldCount; ++i)
        c.fields[i] = namedControl<QLineEdit>(window, classplan::objectName(Field(i)));

    setTabOrder(c);
    return c;
}

void applyColours(QWidget* window, const MainControls& c) {
    // Read from the application, not from the window, whose own palette holds the forced colours
    // after the first run.
    const WindowColours colours = WindowColours::forPalette(QApplication::palette());
    // Each forced ground goes with the text colour that reads on it. The labels, group titles
    // and check boxes take the window's.
    QPalette windowPalette = window->palette();
    windowPalette.setColor(QPalette::Window, colours.ground);
    windowPalette.setColor(QPalette::WindowText, colours.text);
    // Reaches the children too, in the roles they have not set themselves. It also sends the
    // window a palette change event, so a caller that recolours on that event must keep itself
    // from coming back in here.
    window->setPalette(windowPalette);

    // The roles are arguments because line edits draw Text on Base and labels WindowText on
    // Window. The loop below goes by number from Mask to BroadcastBinary4, so a Field added
    // between them is painted as an output field.
    auto paint = [](QWidget* widget, QPalette::ColorRole groundRole, QColor ground,
                    QPalette::ColorRole textRole, QColor text) {
        QPalette palette = widget->palette();
        palette.setColor(groundRole, ground);
        palette.setColor(textRole, text);
        widget->setPalette(palette);
    };
    // The output fields, from the mask to the last broadcast octet, and the unwritten fourth
    // address octet.
    for (int f = int(Field::Mask); f <= int(Field::BroadcastBinary4); ++f)
        paint(c.field(Field(f)), QPalette::Base, colours.fieldGround, QPalette::Text,
              colours.fieldText);
    paint(c.fourthOctetBinary, QPalette::Base, colours.fieldGround, QPalette::Text,
          colours.fieldText);
    // The subnet number reads as part of the sentence around it, on the group's ground.
    paint(c.field(Field::ShownSubnet), QPalette::Base, colours.ground, QPalette::Text,
          colours.text);
    paint(c.widthToggle, QPalette::Window, colours.ground, QPalette::WindowText, colours.arrow);
}

} // namespace app::mainlayout
