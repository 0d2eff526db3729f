/*
 * Builds the main window of a subnet calculator and ties it to the planning code. A compute
 * request is checked and planned, then its values go into the output fields and its lines into the
 * result list. Each change of the list rewinds the scroll bar of the detail browser, and each move
 * of that bar has the planning code work out one subnet's fields. These handlers run nested inside
 * one another, so runHandler holds back an error message until the outermost one has ended.
 */
#include "tmain.h"

#include "apptitle.h"
#include "captiongroup.h"
#include "clicklabel.h"
#include "defaultbuttonfilter.h"
#include "focusframebutton.h"
#include "messageboxes.h"
#include "namedcontrol.h"
#include "octetedit.h"
#include "rangelinesource.h"
#include "resultsearch.h"
#include "savedialog.h"
#include "screenreadernames.h"
#include "subnetscrollbar.h"
#include "uitexts.h"
#include "windowcolours.h"
#include "windowfonts.h"
#include "windowshortcuts.h"

#include "about/aboutform.h"
#include "launcher/helpfile.h"
#include "launcher/toollauncher.h"
#include "picturepaths.h"
#include "planning/conversionerror.h"
#include "planning/intread.h"
#include "planning/plan.h"
#include "planning/subnetbrowser.h"
#include "planning/textforms.h"
#include "resultlist/busycursor.h"
#include "resultlist/dottedaddress.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultfile.h"
#include "resultlist/resultview.h"
#include "sharppixmap.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

using planning::Field;

namespace {

// Returns the widget with its own type, so that it can be created, placed and stored in one
// expression. The object name is more than a label: the planning fields and the screen reader
// names are looked up by it.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(left, top, width, height);
    return widget;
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
    label->lower();
    return label;
}

// The window's sizes were made for a narrow bitmap font; where the font at hand is wider,
// condense it until the widest text the field usually holds fits without scrolling.
void fitWidth(QLineEdit* edit, const QString& sample) {
    // QLineEdit keeps two pixels on each side and one for the caret.
    const int room = edit->width() - 5;
    // The font is read from the field, so it must be set before this call. Seven widths are tried,
    // from 100 down to 70 percent, and the first that fits is kept; if none does, 70 stays. An
    // octet field 27 pixels wide leaves 22 for its digits. A second call with a longer sample
    // simply starts again from 100.
    QFont font = edit->font();
    for (int stretch = 100; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(sample) <= room)
            break;
    }
    edit->setFont(font);
}

// A read-only output field without border; its ground and text are set with the window's.
QLineEdit* makeFlat(QWidget* parent, const char* name, QRect geometry, const QString& text,
                    int pixelSize) {
    auto* edit = place(new QLineEdit(text, parent), name, geometry.x(), geometry.y(),
                       geometry.width(), geometry.height());
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(pixelSize));
    edit->setTextMargins(0, 0, 0, 0);
    // The starting text is also the sample for the width. MaxPcNo starts with a single 0, so
    // buildControls fits it once more for eight digits.
    fitWidth(edit, text);
    return edit;
}

QLineEdit* makeBinary(QWidget* parent, const char* name, int left, int top, int height = 17) {
    return makeFlat(parent, name, QRect(left, top, 57, height), QStringLiteral("00000000"), 13);
}

// The four octet fields differ only in name and left edge. A new OctetEdit shows 000, which serves
// as the sample for its width.
OctetEdit* makeOctet(QWidget* parent, const char* name, int left) {
    auto* edit = place(new OctetEdit(parent), name, left, 45, 27, 20);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(16));
    edit->setTextMargins(0, 0, 0, 0);
    fitWidth(edit, edit->text());
    return edit;
}

// Uses the same six pictures as app::programIcon, so a change to the set concerns both.
QIcon programIcon() {
    QIcon icon;
    for (const char* path : {picturepaths::icon16, picturepaths::icon32, picturepaths::icon48,
                             picturepaths::icon64, picturepaths::icon128, picturepaths::icon256})
        icon.addFile(QLatin1String(path));
    return icon;
}

} // namespace

TMain::TMain(MessageBoxes& boxes, SaveDialog& saveDialog, launcher::ToolLauncher& tools,
             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_boxes(boxes), m_saveDialog(saveDialog), m_tools(tools),
      m_savePath(texts::defaultSaveName()) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(texts::windowCaptionStart() + QStringLiteral("  ") + texts::makerCreditStart() +
                   QStringLiteral("Tavrel 项目组"));
    setWindowIcon(programIcon());
    setFont(windowfonts::standard(11));
    setAutoFillBackground(true);
    setFixedSize(compactClientWidth, clientHeight);

    // The order of these steps matters. Colours, tab order and connections need the controls and
    // the field table that buildControls fills, and since the connections come later, the starting
    // values set there run no handler. The screen reader names read captions and tooltips, so they
    // come after those too.
    buildControls();
    applyColours();
    buildTabOrder();
    connectHandlers();
    m_search = new ResultSearch(this, m_list, m_boxes);
    connect(m_search, &ResultSearch::addressFound, this, &TMain::showFoundSubnet);
    routeEnterToDefaultButton();
    installWindowShortcuts(this);
    screenreader::nameControls(this);

    // The first field has the focus at start, its whole text selected.
    m_firstOctet->setFocus(Qt::TabFocusReason);
    m_firstOctet->selectAll();
}

TMain::~TMain() = default;

void TMain::buildControls() {
    // Positions are in pixels within the parent: the groups are placed in the window, most other
    // controls within their group.
    QGroupBox* inputGroup = makeGroup(this, "InputIpAndNo", {8, 12, 185, 121}, texts::inputGroup());
    QGroupBox* maskGroup = makeGroup(this, "GroupBox2", {200, 12, 185, 121}, texts::maskGroup());
    QGroupBox* resultGroup = makeGroup(this, "GroupBox1", {8, 158, 377, 201}, texts::resultGroup());
    QGroupBox* networkGroup =
        makeGroup(this, "GroupBox4", {400, 12, 313, 121}, texts::networkGroup());
    QGroupBox* subnetGroup =
        makeGroup(this, "GroupBox5", {400, 158, 313, 201}, texts::subnetGroup());

    makeLabel(this, "Label19", {259, 141, 70, 13}, texts::detailsPrompt());
    m_widthToggle = place(new ClickLabel(this), "Label16", 331, 137, 57, 20);
    m_widthToggle->setText(texts::arrowWiden());
    m_widthToggle->setFont(windowfonts::standard(16, true));
    m_widthToggle->setToolTip(texts::arrowHint());
    m_widthToggle->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Address entry.
    makeLabel(inputGroup, "Label1", {12, 21, 155, 13}, texts::addressPrompt());
    m_firstOctet = makeOctet(inputGroup, "Ip1No", 17);
    m_secondOctet = makeOctet(inputGroup, "Ip2No", 56);
    m_thirdOctet = makeOctet(inputGroup, "Ip3No", 97);
    OctetEdit* fourthOctet = makeOctet(inputGroup, "Ip4No", 137);
    // This octet keeps its initial 000: it takes no input, and requestTexts reads only the other
    // three.
    fourthOctet->setReadOnly(true);
    fourthOctet->setFocusPolicy(Qt::NoFocus);
    for (auto [name, left] : {std::pair{"Label2", 22}, {"Label3", 62}, {"Label4", 102}}) {
        QLabel* dot = makeLabel(inputGroup, name, {left, 34, 56, 56}, texts::octetDot());
        // The cells overlap the fields on purpose. Label2 runs from 22 to 78, so its middle is at
        // 50, in the gap between the first field, which ends at 44, and the second, which starts
        // at 56.
        dot->setFont(windowfonts::kai(56));
        // The dot sits in the middle of a full-width cell, between two fields.
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    makeLabel(inputGroup, "Label6", {14, 72, 168, 13}, texts::countPrompt());
    m_subnetCount =
        place(new QLineEdit(QStringLiteral("44"), inputGroup), "WillSubNo", 20, 91, 65, 20);
    m_subnetCount->setFrame(false);
    // Seven digits are just enough for 4194304, the sample used for the width below.
    m_subnetCount->setMaxLength(7);
    m_subnetCount->setFont(windowfonts::standard(16));
    m_subnetCount->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_subnetCount->setTextMargins(0, 0, 0, 0);
    fitWidth(m_subnetCount, QStringLiteral("4194304"));
    m_computeButton =
        place(new FocusFrameButton(texts::compute(), inputGroup), "Comput", 96, 88, 65, 25);
    m_computeButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    // Qt presses a default button on Enter only in dialogs, and this window is a plain QWidget;
    // routeEnterToDefaultButton supplies that for the controls here.
    m_computeButton->setDefault(true);

    // Mask output.
    makeLabel(maskGroup, "Label5", {21, 21, 121, 17}, texts::maskLabel());
    makeFlat(maskGroup, "SubNetMask", {18, 45, 120, 21}, QStringLiteral("000.000.000.000"), 16);
    m_calculatorPicture = place(new ClickLabel(maskGroup), "Image2", 158, 49, 20, 32);
    m_calculatorPicture->setPixmap(
        sharpPixmap({picturepaths::calculator, picturepaths::calculator2x},
                    m_calculatorPicture->size(), m_calculatorPicture->devicePixelRatioF()));
    m_calculatorPicture->setToolTip(texts::calculatorHint());
    makeLabel(maskGroup, "Label7", {13, 72, 137, 13}, texts::hostsLabel());
    QLineEdit* hostCount =
        makeFlat(maskGroup, "MaxPcNo", {43, 91, 73, 21}, QStringLiteral("0"), 16);
    // setText cuts a text that exceeds the limit; 16777214 fills the eight places exactly.
    hostCount->setMaxLength(8);
    fitWidth(hostCount, QStringLiteral("16777214"));
    m_editorPicture = place(new ClickLabel(maskGroup), "Image1", 152, 88, 32, 32);
    m_editorPicture->setPixmap(sharpPixmap({picturepaths::icon32, picturepaths::icon64},
                                           m_editorPicture->size(),
                                           m_editorPicture->devicePixelRatioF()));
    m_editorPicture->setToolTip(texts::editorHint());
    // Starts on the last column of its group, which clips all but that column.
    makeGroup(maskGroup, "GroupBox3", {184, 16, 185, 105}, QStringLiteral("GroupBox3"));

    // Result panel.
    m_list = place(new resultlist::ResultView(resultGroup), "Result", 8, 16, 361, 153);
    m_list->setReadOnly(true);
    m_list->setWordWrap(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_keepResults =
        place(new QCheckBox(texts::keepResults(), resultGroup), "SavePreResult", 8, 176, 73, 17);
    m_keepResults->setToolTip(texts::keepResultsHint());
    m_listEditable =
        place(new QCheckBox(texts::canModify(), resultGroup), "CanModify", 88, 176, 81, 17);
    m_listEditable->setToolTip(texts::canModifyHint());
    m_copyButton =
        place(new QPushButton(texts::copyResult(), resultGroup), "CopyResult", 182, 172, 75, 25);
    m_copyButton->setToolTip(texts::copyResultHint());
    m_saveButton =
        place(new QPushButton(texts::saveResult(), resultGroup), "SaveResult", 272, 172, 97, 25);
    m_saveButton->setToolTip(texts::saveResultHint());
    // Click focus keeps these four out of the Tab chain, yet they still count as able to hold the
    // focus, so routeEnterToDefaultButton covers them as well.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_keepResults, m_listEditable, m_copyButton, m_saveButton})
        w->setFocusPolicy(Qt::ClickFocus);

    // Network information.
    makeLabel(networkGroup, "Label8", {10, 38, 45, 13}, texts::subnetBitsLabel());
    makeFlat(networkGroup, "SubNetBit", {63, 34, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(networkGroup, "Label10", {119, 38, 62, 13}, texts::subnetMaxLabel());
    makeFlat(networkGroup, "SubNetMax", {185, 34, 97, 21}, QStringLiteral("0"), 16);
    makeLabel(networkGroup, "Label9", {10, 78, 48, 13}, texts::hostBitsLabel());
    makeFlat(networkGroup, "HostBit", {63, 74, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(networkGroup, "Label11", {120, 78, 62, 13}, texts::hostMaxLabel());
    makeFlat(networkGroup, "HostMax", {185, 74, 97, 21}, QStringLiteral("0"), 16);

    // Subnet information.
    makeLabel(subnetGroup, "Label12", {9, 18, 32, 13}, texts::hostRowTitle());
    makeBinary(subnetGroup, "Ip1NoB", 43, 17, 16);
    makeBinary(subnetGroup, "IP2NOB", 112, 17);
    makeBinary(subnetGroup, "IP3NOB", 176, 17);
    // Kept in a member of its own; the octet handlers echo only the first three octets in binary.
    m_fourthOctetBinary = makeBinary(subnetGroup, "IP4NOB", 240, 17);
    makeLabel(subnetGroup, "Label13", {9, 48, 32, 13}, texts::maskRowTitle());
    const char* maskNames[] = {"SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3", "SubNetMaskB4"};
    const int maskLefts[] = {44, 112, 176, 241};
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, maskNames[i], maskLefts[i], 47);
    makeLabel(subnetGroup, "Label17", {44, 72, 104, 13}, texts::showingPrefix());
    QLineEdit* subnetNumber =
        place(new QLineEdit(QStringLiteral("0"), subnetGroup), "SUBNETNO", 144, 71, 56, 17);
    subnetNumber->setFrame(false);
    subnetNumber->setReadOnly(true);
    subnetNumber->setMaxLength(8);
    subnetNumber->setFont(windowfonts::standard(11, true));
    subnetNumber->setTextMargins(0, 0, 0, 0);
    fitWidth(subnetNumber, QStringLiteral("4194304"));
    makeLabel(subnetGroup, "Label18", {202, 72, 95, 13}, texts::showingSuffix());
    m_browserBar = place(new SubnetScrollBar(subnetGroup), "ScrollBar1", 63, 90, 209, 17);
    // The bar's value is the subnet's number, counted from 1. Until rewindBrowser raises the
    // maximum there is a single position, so the bar cannot move. The page step of 1 makes a click
    // beside the handle move by one subnet too.
    m_browserBar->setRange(1, 1);
    m_browserBar->setValue(1);
    m_browserBar->setSingleStep(1);
    m_browserBar->setPageStep(1);
    makeLabel(subnetGroup, "Label14", {81, 115, 57, 13}, texts::subnetAddressLabel());
    makeFlat(subnetGroup, "SubNetAdd", {150, 114, 93, 17}, QStringLiteral("000.000.000.000"), 13);
    const char* subnetNames[] = {"SubNetAdd1", "SubNetAdd2", "SubNetAdd3", "SubNetAdd4"};
    const char* broadcastNames[] = {"BCadd1", "BCadd2", "BCadd3", "BCadd4"};
    const int lefts[] = {24, 96, 168, 240};
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, subnetNames[i], lefts[i], 135);
    makeLabel(subnetGroup, "Label15", {81, 160, 57, 13}, texts::broadcastLabel());
    makeFlat(subnetGroup, "BCadd", {153, 159, 93, 17}, QStringLiteral("000.000.000.000"), 13);
    for (int i = 0; i < 4; ++i)
        makeBinary(subnetGroup, broadcastNames[i], lefts[i], 180);

    // Over the right end of the network group, so created after it.
    m_noteButton = place(new QPushButton(texts::helpButton(), this), "Help1", 688, 44, 18, 25);

    // Opened by contextMenuEvent, also for a right click on an octet field, which has no menu of
    // its own and leaves the event to its parents.
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_helpAction = m_contextMenu->addAction(texts::helpMenuItem());
    m_helpAction->setObjectName(QStringLiteral("N2"));
    m_aboutAction = m_contextMenu->addAction(texts::aboutMenuItem());
    m_aboutAction->setObjectName(QStringLiteral("N1"));

    // The planning code names the fields it writes; each is the edit of that name.
    for (size_t i = 0; i < planning::fieldCount; ++i)
        m_fields[i] = namedControl<QLineEdit>(this, planning::objectName(Field(i)));
}

// Runs once at start and again at each change of the desktop's palette. The loop over the output
// fields goes by the order of the Field values, so a value inserted between SubNetMask and BCadd4
// is painted as an output field too.
void TMain::applyColours() {
    // setPalette sends a PaletteChange to changeEvent, which would call this method again without
    // end; the flag breaks the circle and is put back on leaving.
    const QScopedValueRollback<bool> applying(m_applyingColours, true);
    // The application's palette is asked, not the window's, because the window's already carries
    // the colours forced here earlier.
    const WindowColours colours = WindowColours::forPalette(QApplication::palette());
    // Each forced ground goes with the text colour that reads on it. The labels, group titles
    // and check boxes take the window's.
    QPalette window = palette();
    window.setColor(QPalette::Window, colours.ground);
    window.setColor(QPalette::WindowText, colours.text);
    setPalette(window);

    auto paint = [](QWidget* widget, QPalette::ColorRole groundRole, QColor ground,
                    QPalette::ColorRole textRole, QColor text) {
        // Starting from the widget's present palette leaves its other roles, such as the selection
        // colours, as they are.
        QPalette palette = widget->palette();
        palette.setColor(groundRole, ground);
        palette.setColor(textRole, text);
        widget->setPalette(palette);
    };
    // The output fields, from the mask to the last broadcast octet, and the unwritten fourth
    // address octet.
    for (int f = int(Field::SubNetMask); f <= int(Field::BCadd4); ++f)
        paint(field(Field(f)), QPalette::Base, colours.fieldGround, QPalette::Text,
              colours.fieldText);
    paint(m_fourthOctetBinary, QPalette::Base, colours.fieldGround, QPalette::Text,
          colours.fieldText);
    // The subnet number reads as part of the sentence around it, on the group's ground.
    paint(field(Field::SUBNETNO), QPalette::Base, colours.ground, QPalette::Text, colours.text);
    paint(m_widthToggle, QPalette::Window, colours.ground, QPalette::WindowText, colours.arrow);
}

void TMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's palette changed, perhaps from light to dark; the window's own changes of
    // its palette come here too.
    if (event->type() == QEvent::PaletteChange && !m_applyingColours)
        applyColours();
}

void TMain::buildTabOrder() {
    // Group by group, each in its own order; the pictures, check boxes and the two list
    // buttons are no tab stops, the fourth octet takes no focus at all.
    const std::vector<QWidget*> chain = {
        m_firstOctet, m_secondOctet, m_thirdOctet, m_subnetCount, m_computeButton,
        // mask output
        field(Field::SubNetMask), field(Field::MaxPcNo),
        // result panel
        m_list,
        // network information
        field(Field::SubNetBit), field(Field::HostBit), field(Field::HostMax),
        field(Field::SubNetMax),
        // subnet information
        field(Field::Ip1NoB), field(Field::IP2NOB), field(Field::IP3NOB), m_fourthOctetBinary,
        field(Field::SubNetMaskB1), field(Field::SubNetMaskB2), field(Field::SubNetMaskB3),
        field(Field::SubNetMaskB4), field(Field::SubNetAdd1), field(Field::SubNetAdd2),
        field(Field::SubNetAdd3), field(Field::SubNetAdd4), field(Field::SubNetAdd),
        field(Field::BCadd), field(Field::BCadd1), field(Field::BCadd2), field(Field::BCadd3),
        field(Field::BCadd4), m_browserBar, field(Field::SUBNETNO),
        // beside the network information
        m_noteButton};
    // setTabOrder places the second widget right after the first, so the chain has to be linked
    // from its front, pair by pair.
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TMain::routeEnterToDefaultButton() {
    // Every control of this window that can hold the focus, but the list, which takes its own
    // line breaks; the find box and other windows of its own answer Enter themselves.
    auto* filter = new DefaultButtonFilter(m_computeButton, this);
    // This looks once at the controls that exist now; a control created later would have to be
    // watched separately. findChildren also returns the contents of child windows, hence the test
    // of window().
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->window() == this && control->focusPolicy() != Qt::NoFocus &&
            control != m_list && !m_list->isAncestorOf(control))
            filter->watch(control);
    }
}

// Some of these signals set off others: a change of the list runs rewindBrowser, which may move
// the bar and so run showSubnetDetails, all before the call that changed the list returns. That
// nesting is what runHandler and continueUnlessStopped are made for.
void TMain::connectHandlers() {
    connect(m_computeButton, &QPushButton::clicked, this, &TMain::computeRequest);
    connect(m_firstOctet, &QLineEdit::textChanged, this, &TMain::firstOctetChanged);
    connect(m_secondOctet, &QLineEdit::textChanged, this, &TMain::secondOctetChanged);
    connect(m_thirdOctet, &QLineEdit::textChanged, this, &TMain::thirdOctetChanged);
    connect(m_list, &resultlist::ResultView::textChanged, this, &TMain::rewindBrowser);
    connect(m_browserBar, &QScrollBar::valueChanged, this, &TMain::showSubnetDetails);
    connect(m_widthToggle, &ClickLabel::clicked, this, &TMain::toggleWidth);
    connect(m_listEditable, &QCheckBox::toggled, this, &TMain::setListEditable);
    connect(m_copyButton, &QPushButton::clicked, this, &TMain::copyWholeList);
    connect(m_saveButton, &QPushButton::clicked, this, &TMain::saveList);
    connect(m_noteButton, &QPushButton::clicked, this, &TMain::showZeroSubnetNote);
    connect(m_editorPicture, &ClickLabel::clicked, this, &TMain::startTextEditor);
    connect(m_calculatorPicture, &ClickLabel::clicked, this, &TMain::startCalculator);
    connect(m_helpAction, &QAction::triggered, this, &TMain::openHelpText);
    connect(m_aboutAction, &QAction::triggered, this, &TMain::showAbout);
}

// showAbout and closeEvent both test the pointer, so the window also works without an About form.
void TMain::setAboutForm(TAboutForm* aboutForm) {
    m_aboutForm = aboutForm;
}

void TMain::centreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the window stays where it is.
    if (!screen)
        return;
    // The virtual geometry spans all screens joined into one desktop, so the centre is that of the
    // whole. On a desktop 1920 pixels wide that starts at 0, a window 720 wide with its frame goes
    // to 600.
    const QRect desktop = screen->virtualGeometry();
    // The frame drawn by the window manager is known only once the window is shown.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    const QSize outer = size() + frame;
    move(desktop.x() + (desktop.width() - outer.width()) / 2,
         desktop.y() + (desktop.height() - outer.height()) / 2);
}

// Handler plumbing

template <typename Body> void TMain::runHandler(Body body) {
    // Counts how deep handlers are nested. A stop is caught at each level, so that no such
    // exception passes through Qt's signal code, and the stored message tells the outer handlers
    // that something inside them has failed.
    ++m_handlerDepth;
    try {
        body();
    } catch (const planning::ConversionError& error) {
        // The first message wins; a later failure while unwinding does not replace it.
        if (!m_stopMessage)
            m_stopMessage = error.message();
    } catch (const Stopped&) {
    }
    --m_handlerDepth;
    // Only the outermost handler shows the box, so a chain of nested handlers reports a failure
    // once.
    if (m_handlerDepth == 0 && m_stopMessage) {
        // The message is taken out before the box opens, so that a handler run while it is open
        // does not find the old one and stop.
        const QString message = *m_stopMessage;
        m_stopMessage.reset();
        m_boxes.error(message);
    }
}

// To be called only within runHandler, which catches what is thrown here. It never returns, and
// saveListToChosenFile relies on that.
void TMain::stop(const QString& message) {
    if (!m_stopMessage)
        m_stopMessage = message;
    throw Stopped{};
}

// Belongs after any call that may have run another handler. The nested runHandler has swallowed
// the exception, so the stored message is the only sign of a failure, and throwing again ends the
// outer handler as well.
void TMain::continueUnlessStopped() {
    if (m_stopMessage)
        throw Stopped{};
}

void TMain::write(const std::vector<planning::FieldWrite>& writes) {
    // The writes are carried out in the given order, so the last one to a field decides its text.
    for (const planning::FieldWrite& w : writes)
        field(w.field)->setText(w.text);
}

void TMain::appendResultLine(const QString& line) {
    m_list->appendLine(line);
    continueUnlessStopped();
}

planning::RequestTexts TMain::requestTexts() const {
    // The octets are passed as shown, with all three digits, the count just as typed.
    return {m_firstOctet->rawText(), m_secondOctet->rawText(), m_thirdOctet->rawText(),
            m_subnetCount->text()};
}

// Compute request

void TMain::computeRequest() {
    runHandler([this] { applyRequest(); });
}

// Works in stages: check the texts, clear the list, make the plan, write count and mask, append
// the header lines and the first range line, fill in the first subnet's details, append the rest.
// Each change of the list runs rewindBrowser, which reads the fields as they are at that moment,
// so moving a write across an append changes what it finds.
void TMain::applyRequest() {
    const planning::RequestTexts texts = requestTexts();
    // A refused request shows its message first, then resets the outputs, and the list too unless
    // results are kept, and last moves the focus to the field at fault.
    if (const std::optional<planning::Refusal> refusal = planning::checkRequest(texts)) {
        if (refusal->kind == planning::BoxKind::Plain)
            m_boxes.plain(refusal->message);
        else
            m_boxes.error(refusal->message);
        resetOutputs();
        // With the Tab reason an octet field selects its whole text, ready to be typed over.
        field(refusal->focus)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The old list goes before the plan is made, so it is gone as well when the plan turns out
    // empty or refused.
    if (!m_keepResults->isChecked())
        m_list->clear();

    const planning::Plan plan = planning::planRequest(texts);
    if (plan.nothing)
        return;
    if (plan.refusal) {
        m_boxes.error(*plan.refusal);
        return;
    }
    // Written before the question, so count and mask stay on display even when the user declines
    // to continue.
    write(plan.countAndMaskWrites);
    if (plan.askToContinue && !m_boxes.warning(planning::Plan::continuationText()))
        return;
    for (const QString& line : plan.headerLines)
        appendResultLine(line);

    // The range lines go in as one generated block after the first line; the list's change
    // handler runs once for it, which leaves the state one run per line would leave, since
    // every run after the first finds nothing to change.
    const auto ranges = std::make_shared<RangeLineSource>(plan.ranges);
    const resultlist::LineCount firstLines(1);
    m_list->appendLines(ranges, resultlist::LineNumber(), firstLines);
    continueUnlessStopped();
    // These come after the first range line, because the handler run by that append may write
    // detail fields of its own.
    write(plan.firstSubnetDetails);
    // The details up to the failure are already on display; the offsets keep their old values and
    // the remaining range lines are not appended.
    if (plan.detailsError)
        stop(*plan.detailsError);
    // Only offsets the plan supplies are replaced; the others keep the value of an earlier plan.
    // showSubnetDetails passes all three on for each position of the bar.
    if (plan.bcOffset2)
        m_offsets.bc2 = *plan.bcOffset2;
    if (plan.bcOffset3)
        m_offsets.bc3 = *plan.bcOffset3;
    if (plan.bcOffset4)
        m_offsets.bc4 = *plan.bcOffset4;
    // A plan with a single subnet has nothing left to append.
    if (ranges->lineCount() > firstLines) {
        m_list->appendLines(ranges, resultlist::LineNumber() + firstLines,
                            ranges->lineCount() - firstLines);
        continueUnlessStopped();
    }
    if (plan.endsWithEmptyLine)
        appendResultLine(QString());
}

void TMain::resetOutputs() {
    write(planning::resetOutputWrites());
    if (!m_keepResults->isChecked())
        m_list->clear();
}

// Address entry

void TMain::octetChanged(OctetEdit* octet, QWidget* next, Field echo) {
    runHandler([&] {
        // The focus moves on once the last position holds something other than 0. 192 has three
        // characters and moves on, as does 012, which becomes a space and 12; 190 shrinks to 19
        // and stays, so the user leaves that field by hand.
        if (octet->maskedValue().size() == OctetEdit::positions)
            next->setFocus(Qt::TabFocusReason);
        // Runs at every change, including the blanks written before a digit replaces a selection,
        // so the binary echo always follows the text shown.
        field(echo)->setText(planning::BinaryOctetText(planning::lenientRead(octet->rawText())));
    });
}

void TMain::firstOctetChanged() {
    octetChanged(m_firstOctet, m_secondOctet, Field::Ip1NoB);
}
void TMain::secondOctetChanged() {
    octetChanged(m_secondOctet, m_thirdOctet, Field::IP2NOB);
}
void TMain::thirdOctetChanged() {
    octetChanged(m_thirdOctet, m_subnetCount, Field::IP3NOB);
}

// Detail browser

void TMain::rewindBrowser() {
    // Runs at every change of the list, be it an append, a clear or the user's own typing in it.
    runHandler([this] {
        // Without a positive subnet count there is nothing to browse, and the bar keeps its range.
        if (planning::strictRead(field(Field::SubNetMax)->text()) <= 0)
            return;
        // Inside each setter the scroll handler runs when the position moves.
        m_browserBar->setMaximum(planning::strictRead(field(Field::SubNetMax)->text()));
        // Lowering the maximum can move the bar: from position 10 with a new maximum of 4 it goes
        // to 4, and showSubnetDetails runs for that subnet. If that failed, the rewind ends here.
        continueUnlessStopped();
        // The number is written directly because a bar that already stands at 1 sends no signal
        // for setValue(1).
        const QString first = QStringLiteral("1");
        if (field(Field::SUBNETNO)->text() != first)
            field(Field::SUBNETNO)->setText(first);
        m_browserBar->setValue(1);
        continueUnlessStopped();
    });
}

void TMain::showSubnetDetails() {
    runHandler([this] {
        // The octets and the host count are read from the fields at this moment, not from the
        // stored plan, so editing an octet after computing changes what the next move of the bar
        // shows.
        const planning::BrowserStep step = planning::browseSubnet(
            {m_firstOctet->rawText(), m_secondOctet->rawText(), m_thirdOctet->rawText(),
             field(Field::MaxPcNo)->text(), m_offsets},
            planning::SubnetPosition(m_browserBar->value()));
        // Whatever was worked out before an error is still displayed; the message follows.
        write(step.writes);
        if (step.error)
            stop(*step.error);
    });
}

void TMain::showFoundSubnet(const resultlist::LineSource* source, resultlist::LineNumber sourceLine,
                            quint32 address) {
    // The browser computes a position's subnet from the fields of the latest plan. A subnet
    // found in an older listing kept below the new one, or after the octet fields changed,
    // is another subnet than the one the browser would show at that number; then it stays
    // where it is. It moves only when what it would show there is the subnet found.
    const auto* ranges = dynamic_cast<const RangeLineSource*>(source);
    // The position is only a candidate until the source proves to be a range listing and the
    // number lies within the bar's range.
    const planning::SubnetPosition position = RangeLineSource::subnetAt(sourceLine);
    if (!ranges || position.number() < m_browserBar->minimum() ||
        position.number() > m_browserBar->maximum())
        return;
    // A trial run: its writes are only compared below and never reach the fields.
    const planning::BrowserStep step =
        planning::browseSubnet({m_firstOctet->rawText(), m_secondOctet->rawText(),
                                m_thirdOctet->rawText(), field(Field::MaxPcNo)->text(), m_offsets},
                               position);
    if (step.error)
        return;
    // With 6 host bits the last offset is 63. A final octet of 77 then belongs to the network
    // ending in 64, whose broadcast address ends in 127.
    const quint32 lastOffset = (quint32(1) << ranges->listing().hostBits()) - 1;
    const quint32 network = address & ~lastOffset;
    // These stay empty if the trial run writes no such field, and an empty value never equals a
    // number, so the bar is then left alone.
    std::optional<quint32> shownNetwork;
    std::optional<quint32> shownBroadcast;
    for (const planning::FieldWrite& w : step.writes) {
        if (w.field == Field::SubNetAdd)
            shownNetwork = resultlist::parseDottedAddress(w.text);
        else if (w.field == Field::BCadd)
            shownBroadcast = resultlist::parseDottedAddress(w.text);
    }
    if (shownNetwork != network || shownBroadcast != (network | lastOffset))
        return;
    // As the user would move it: the change handler runs when the position moves.
    m_browserBar->setValue(int(position.number()));
}

// Window layout

void TMain::toggleWidth() {
    runHandler([this] {
        // The width itself is the state, so no flag has to be kept in step with it. The arrow's
        // text and its spoken name must change together with it.
        if (width() == wideClientWidth) {
            setFixedSize(compactClientWidth, height());
            m_widthToggle->setText(texts::arrowWiden());
            m_widthToggle->setAccessibleName(screenreader::arrowName(false));
        } else {
            setFixedSize(wideClientWidth, height());
            m_widthToggle->setText(texts::arrowNarrow());
            m_widthToggle->setAccessibleName(screenreader::arrowName(true));
        }
        // Comes after the resize, since the position is worked out from the new size.
        centreOnDesktop();
    });
}

void TMain::contextMenuEvent(QContextMenuEvent* event) {
    // exec returns when the menu has closed; a chosen entry acts through its own triggered signal.
    m_contextMenu->exec(event->globalPos());
    event->accept();
}

void TMain::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, also while the About window is open.
    if (m_aboutForm)
        m_aboutForm->hide();
    QWidget::closeEvent(event);
}

// Result panel

void TMain::setListEditable(bool editable) {
    runHandler([this, editable] { m_list->setReadOnly(!editable); });
}

void TMain::copyWholeList() {
    runHandler([this] {
        // The copy works on the selection, so the user's own selection is replaced and the whole
        // list stays selected afterwards.
        m_list->selectAll();
        m_list->copy();
    });
}

void TMain::saveList() {
    runHandler([this] { saveListToChosenFile(); });
}

void TMain::saveListToChosenFile() {
    resultlist::ResultDocument* document = m_list->document();
    // An empty list is reported before any file is asked for, so no empty file is created.
    if (document->isEmpty()) {
        m_boxes.plain(texts::emptyList());
        return;
    }
    const std::optional<QString> chosen = m_saveDialog.choose(this, m_savePath);
    if (!chosen)
        return;
    // Remembered before saving, so that after a failed attempt the dialog is offered the same path
    // again; a cancelled dialog leaves the old one.
    m_savePath = *chosen;

    // The object lives to the end of the method, so its destructor also runs when stop throws from
    // one of the cases below.
    const resultlist::BusyCursor busy(resultlist::BusyCursor::saving(document->textSizeEstimate()));
    const resultlist::SaveOutcome outcome = resultlist::saveDocument(*document, *chosen);
    // The failing cases need no break, since stop leaves by an exception.
    switch (outcome.kind) {
    case resultlist::SaveOutcome::Kind::Saved:
        break;
    case resultlist::SaveOutcome::Kind::CannotCreate:
        stop(texts::cannotCreateFile().arg(
            QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath()), outcome.reason));
    case resultlist::SaveOutcome::Kind::WriteError:
        stop(texts::streamWriteError());
    // Here the write failed too, but the outcome says that the file's earlier text was kept, so
    // the message gets a second line to tell the user.
    case resultlist::SaveOutcome::Kind::WriteErrorOldTextKept:
        stop(texts::streamWriteError() + QLatin1Char('\n') + texts::oldTextKept());
    }
}

// Help, About and tools

void TMain::showZeroSubnetNote() {
    runHandler([this] {
        m_boxes.confirm(texts::zeroSubnetNote1() + QLatin1Char('\r') + texts::zeroSubnetNote2());
    });
}

void TMain::showAbout() {
    runHandler([this] {
        if (m_aboutForm)
            m_aboutForm->showAbout(this);
    });
}

void TMain::openHelpText() {
    runHandler([this] {
        // Both the working folder and the program's own folder are handed over, since the program
        // may have been started from elsewhere.
        m_tools.openTextFile(launcher::helpFileArgument(texts::helpFile(), QDir::currentPath(),
                                                        QCoreApplication::applicationDirPath()));
    });
}

void TMain::startTextEditor() {
    runHandler([this] { m_tools.startTextEditor(); });
}

void TMain::startCalculator() {
    runHandler([this] { m_tools.startCalculator(); });
}
