#include "tmain.h"

#include "apptitle.h"
#include "captiongroup.h"
#include "clicklabel.h"
#include "messageboxes.h"
#include "octetedit.h"
#include "rangelinesource.h"
#include "resultsearch.h"
#include "savedialog.h"
#include "uitexts.h"
#include "windowfonts.h"

#include "about/aboutform.h"
#include "launcher/helpfile.h"
#include "launcher/toollauncher.h"
#include "picturepaths.h"
#include "planning/conversionerror.h"
#include "planning/intread.h"
#include "planning/plan.h"
#include "planning/subnetbrowser.h"
#include "planning/textforms.h"
#include "resultlist/dottedaddress.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultfile.h"
#include "resultlist/resultview.h"

#include <QAction>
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
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

using planning::Field;

namespace {

// The right end of an active title bar's gradient on the desktop the window was drawn for.
const QColor windowBackground(0xB9, 0xD1, 0xEA);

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
    QFont font = edit->font();
    for (int stretch = 100; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(sample) <= room)
            break;
    }
    edit->setFont(font);
}

// A read-only output field without border on a white ground.
QLineEdit* makeFlat(QWidget* parent, const char* name, QRect geometry, const QString& text,
                    int pixelSize) {
    auto* edit = place(new QLineEdit(text, parent), name, geometry.x(), geometry.y(),
                       geometry.width(), geometry.height());
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(pixelSize));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    edit->setTextMargins(0, 0, 0, 0);
    fitWidth(edit, text);
    return edit;
}

QLineEdit* makeBinary(QWidget* parent, const char* name, int left, int top, int height = 17) {
    return makeFlat(parent, name, QRect(left, top, 57, height), QStringLiteral("00000000"), 13);
}

OctetEdit* makeOctet(QWidget* parent, const char* name, int left) {
    auto* edit = place(new OctetEdit(parent), name, left, 45, 27, 20);
    edit->setFrame(false);
    edit->setFont(windowfonts::standard(16));
    edit->setTextMargins(0, 0, 0, 0);
    fitWidth(edit, edit->text());
    return edit;
}

QIcon programIcon() {
    QIcon icon;
    for (const char* path : {picturepaths::icon16, picturepaths::icon32, picturepaths::icon48})
        icon.addFile(QLatin1String(path));
    return icon;
}

} // namespace

TMain::TMain(MessageBoxes& boxes, SaveDialog& saveDialog, launcher::ToolLauncher& tools,
             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      boxes_(boxes), saveDialog_(saveDialog), tools_(tools), savePath_(texts::defaultSaveName()) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(texts::windowCaptionStart() + QStringLiteral("  ") + texts::makerCreditStart() +
                   QStringLiteral("Tavrel 项目组"));
    setWindowIcon(programIcon());
    setFont(windowfonts::standard(11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, windowBackground);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(compactClientWidth, clientHeight);

    buildControls();
    buildTabOrder();
    connectHandlers();
    search_ = new ResultSearch(this, Result, boxes_);
    connect(search_, &ResultSearch::addressFound, this, &TMain::showFoundSubnet);

    // The first field has the focus at start, its whole text selected.
    Ip1No->setFocus(Qt::TabFocusReason);
    Ip1No->selectAll();
}

TMain::~TMain() = default;

void TMain::buildControls() {
    InputIpAndNo = makeGroup(this, "InputIpAndNo", {8, 12, 185, 121}, texts::inputGroup());
    GroupBox2 = makeGroup(this, "GroupBox2", {200, 12, 185, 121}, texts::maskGroup());
    GroupBox1 = makeGroup(this, "GroupBox1", {8, 158, 377, 201}, texts::resultGroup());
    GroupBox4 = makeGroup(this, "GroupBox4", {400, 12, 313, 121}, texts::networkGroup());
    GroupBox5 = makeGroup(this, "GroupBox5", {400, 158, 313, 201}, texts::subnetGroup());

    Label19 = makeLabel(this, "Label19", {259, 141, 70, 13}, texts::detailsPrompt());
    Label16 = place(new ClickLabel(this), "Label16", 331, 137, 57, 20);
    Label16->setText(texts::arrowWiden());
    Label16->setFont(windowfonts::standard(16, true));
    Label16->setToolTip(texts::arrowHint());
    Label16->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    {
        QPalette red = Label16->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        Label16->setPalette(red);
    }

    // Address entry.
    makeLabel(InputIpAndNo, "Label1", {12, 21, 155, 13}, texts::addressPrompt());
    Ip1No = makeOctet(InputIpAndNo, "Ip1No", 17);
    Ip2No = makeOctet(InputIpAndNo, "Ip2No", 56);
    Ip3No = makeOctet(InputIpAndNo, "Ip3No", 97);
    Ip4No = makeOctet(InputIpAndNo, "Ip4No", 137);
    Ip4No->setReadOnly(true);
    Ip4No->setFocusPolicy(Qt::NoFocus);
    for (auto [name, left] : {std::pair{"Label2", 22}, {"Label3", 62}, {"Label4", 102}}) {
        QLabel* dot = makeLabel(InputIpAndNo, name, {left, 34, 56, 56}, texts::octetDot());
        dot->setFont(windowfonts::kai(56));
        // The dot sits in the middle of a full-width cell, between two fields.
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    makeLabel(InputIpAndNo, "Label6", {14, 72, 168, 13}, texts::countPrompt());
    WillSubNo =
        place(new QLineEdit(QStringLiteral("44"), InputIpAndNo), "WillSubNo", 20, 91, 65, 20);
    WillSubNo->setFrame(false);
    WillSubNo->setMaxLength(7);
    WillSubNo->setFont(windowfonts::standard(16));
    WillSubNo->setAttribute(Qt::WA_InputMethodEnabled, false);
    WillSubNo->setTextMargins(0, 0, 0, 0);
    fitWidth(WillSubNo, QStringLiteral("4194304"));
    Comput = place(new QPushButton(texts::compute(), InputIpAndNo), "Comput", 96, 88, 65, 25);
    Comput->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    Comput->setDefault(true);

    // Mask output.
    makeLabel(GroupBox2, "Label5", {21, 21, 121, 17}, texts::maskLabel());
    SubNetMask =
        makeFlat(GroupBox2, "SubNetMask", {18, 45, 120, 21}, QStringLiteral("000.000.000.000"), 16);
    Image2 = place(new ClickLabel(GroupBox2), "Image2", 158, 49, 20, 32);
    Image2->setPixmap(QPixmap(QLatin1String(picturepaths::calculator)));
    Image2->setToolTip(texts::calculatorHint());
    makeLabel(GroupBox2, "Label7", {13, 72, 137, 13}, texts::hostsLabel());
    MaxPcNo = makeFlat(GroupBox2, "MaxPcNo", {43, 91, 73, 21}, QStringLiteral("0"), 16);
    MaxPcNo->setMaxLength(8);
    fitWidth(MaxPcNo, QStringLiteral("16777214"));
    Image1 = place(new ClickLabel(GroupBox2), "Image1", 152, 88, 32, 32);
    Image1->setPixmap(QPixmap(QLatin1String(picturepaths::icon32)));
    Image1->setToolTip(texts::editorHint());
    // Starts on the last column of its group, which clips all but that column.
    GroupBox3 = makeGroup(GroupBox2, "GroupBox3", {184, 16, 185, 105}, QStringLiteral("GroupBox3"));

    // Result panel.
    Result = place(new resultlist::ResultView(GroupBox1), "Result", 8, 16, 361, 153);
    Result->setReadOnly(true);
    Result->setWordWrap(true);
    Result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SavePreResult =
        place(new QCheckBox(texts::keepResults(), GroupBox1), "SavePreResult", 8, 176, 73, 17);
    SavePreResult->setToolTip(texts::keepResultsHint());
    CanModify = place(new QCheckBox(texts::canModify(), GroupBox1), "CanModify", 88, 176, 81, 17);
    CanModify->setToolTip(texts::canModifyHint());
    CopyResult =
        place(new QPushButton(texts::copyResult(), GroupBox1), "CopyResult", 182, 172, 75, 25);
    CopyResult->setToolTip(texts::copyResultHint());
    SaveResult =
        place(new QPushButton(texts::saveResult(), GroupBox1), "SaveResult", 272, 172, 97, 25);
    SaveResult->setToolTip(texts::saveResultHint());
    for (QWidget* w :
         std::initializer_list<QWidget*>{SavePreResult, CanModify, CopyResult, SaveResult})
        w->setFocusPolicy(Qt::ClickFocus);

    // Network information.
    makeLabel(GroupBox4, "Label8", {10, 38, 45, 13}, texts::subnetBitsLabel());
    SubNetBit = makeFlat(GroupBox4, "SubNetBit", {63, 34, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(GroupBox4, "Label10", {119, 38, 62, 13}, texts::subnetMaxLabel());
    SubNetMax = makeFlat(GroupBox4, "SubNetMax", {185, 34, 97, 21}, QStringLiteral("0"), 16);
    makeLabel(GroupBox4, "Label9", {10, 78, 48, 13}, texts::hostBitsLabel());
    HostBit = makeFlat(GroupBox4, "HostBit", {63, 74, 49, 21}, QStringLiteral("0"), 16);
    makeLabel(GroupBox4, "Label11", {120, 78, 62, 13}, texts::hostMaxLabel());
    HostMax = makeFlat(GroupBox4, "HostMax", {185, 74, 97, 21}, QStringLiteral("0"), 16);

    // Subnet information.
    makeLabel(GroupBox5, "Label12", {9, 18, 32, 13}, texts::hostRowTitle());
    makeBinary(GroupBox5, "Ip1NoB", 43, 17, 16);
    makeBinary(GroupBox5, "IP2NOB", 112, 17);
    makeBinary(GroupBox5, "IP3NOB", 176, 17);
    IP4NOB = makeBinary(GroupBox5, "IP4NOB", 240, 17);
    makeLabel(GroupBox5, "Label13", {9, 48, 32, 13}, texts::maskRowTitle());
    const char* maskNames[] = {"SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3", "SubNetMaskB4"};
    const int maskLefts[] = {44, 112, 176, 241};
    for (int i = 0; i < 4; ++i)
        makeBinary(GroupBox5, maskNames[i], maskLefts[i], 47);
    makeLabel(GroupBox5, "Label17", {44, 72, 104, 13}, texts::showingPrefix());
    SUBNETNO = place(new QLineEdit(QStringLiteral("0"), GroupBox5), "SUBNETNO", 144, 71, 56, 17);
    SUBNETNO->setFrame(false);
    SUBNETNO->setReadOnly(true);
    SUBNETNO->setMaxLength(8);
    SUBNETNO->setFont(windowfonts::standard(11, true));
    SUBNETNO->setTextMargins(0, 0, 0, 0);
    fitWidth(SUBNETNO, QStringLiteral("4194304"));
    {
        QPalette ground = SUBNETNO->palette();
        ground.setColor(QPalette::Base, windowBackground);
        SUBNETNO->setPalette(ground);
    }
    makeLabel(GroupBox5, "Label18", {202, 72, 95, 13}, texts::showingSuffix());
    ScrollBar1 = place(new QScrollBar(Qt::Horizontal, GroupBox5), "ScrollBar1", 63, 90, 209, 17);
    ScrollBar1->setRange(1, 1);
    ScrollBar1->setValue(1);
    ScrollBar1->setSingleStep(1);
    ScrollBar1->setPageStep(1);
    ScrollBar1->setFocusPolicy(Qt::StrongFocus);
    makeLabel(GroupBox5, "Label14", {81, 115, 57, 13}, texts::subnetAddressLabel());
    makeFlat(GroupBox5, "SubNetAdd", {150, 114, 93, 17}, QStringLiteral("000.000.000.000"), 13);
    const char* subnetNames[] = {"SubNetAdd1", "SubNetAdd2", "SubNetAdd3", "SubNetAdd4"};
    const char* broadcastNames[] = {"BCadd1", "BCadd2", "BCadd3", "BCadd4"};
    const int lefts[] = {24, 96, 168, 240};
    for (int i = 0; i < 4; ++i)
        makeBinary(GroupBox5, subnetNames[i], lefts[i], 135);
    makeLabel(GroupBox5, "Label15", {81, 160, 57, 13}, texts::broadcastLabel());
    makeFlat(GroupBox5, "BCadd", {153, 159, 93, 17}, QStringLiteral("000.000.000.000"), 13);
    for (int i = 0; i < 4; ++i)
        makeBinary(GroupBox5, broadcastNames[i], lefts[i], 180);

    // Over the right end of the network group, so created after it.
    Help1 = place(new QPushButton(texts::helpButton(), this), "Help1", 688, 44, 18, 25);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N2 = PopupMenu1->addAction(texts::helpMenuItem());
    N2->setObjectName(QStringLiteral("N2"));
    N1 = PopupMenu1->addAction(texts::aboutMenuItem());
    N1->setObjectName(QStringLiteral("N1"));

    // The planning code names the fields it writes; each is the edit of that name.
    for (size_t i = 0; i < fieldCount; ++i) {
        fields_[i] = findChild<QLineEdit*>(planning::objectName(Field(i)));
        Q_ASSERT(fields_[i]);
    }
}

void TMain::buildTabOrder() {
    // Group by group, each in its own order; the pictures, check boxes and the two list
    // buttons are no tab stops, Ip4No takes no focus at all.
    const std::vector<QWidget*> chain = {
        Ip1No, Ip2No, Ip3No, WillSubNo, Comput,
        // mask output
        SubNetMask, MaxPcNo,
        // result panel
        Result,
        // network information
        SubNetBit, HostBit, HostMax, SubNetMax,
        // subnet information
        field(Field::Ip1NoB), field(Field::IP2NOB), field(Field::IP3NOB), IP4NOB,
        field(Field::SubNetMaskB1), field(Field::SubNetMaskB2), field(Field::SubNetMaskB3),
        field(Field::SubNetMaskB4), field(Field::SubNetAdd1), field(Field::SubNetAdd2),
        field(Field::SubNetAdd3), field(Field::SubNetAdd4), field(Field::SubNetAdd),
        field(Field::BCadd), field(Field::BCadd1), field(Field::BCadd2), field(Field::BCadd3),
        field(Field::BCadd4), ScrollBar1, SUBNETNO,
        // beside the network information
        Help1};
    for (size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TMain::connectHandlers() {
    connect(Comput, &QPushButton::clicked, this, &TMain::ComputClick);
    connect(Ip1No, &QLineEdit::textChanged, this, &TMain::Ip1NoChange);
    connect(Ip2No, &QLineEdit::textChanged, this, &TMain::Ip2NoChange);
    connect(Ip3No, &QLineEdit::textChanged, this, &TMain::Ip3NoChange);
    connect(Result, &resultlist::ResultView::textChanged, this, &TMain::ResultChange);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TMain::ScrollBar1Change);
    connect(Label16, &ClickLabel::clicked, this, &TMain::Label16Click);
    connect(CanModify, &QCheckBox::toggled, this, &TMain::CanModifyClick);
    connect(CopyResult, &QPushButton::clicked, this, &TMain::CopyResultClick);
    connect(SaveResult, &QPushButton::clicked, this, &TMain::SaveResultClick);
    connect(Help1, &QPushButton::clicked, this, &TMain::Help1Click);
    connect(Image1, &ClickLabel::clicked, this, &TMain::Image1Click);
    connect(Image2, &ClickLabel::clicked, this, &TMain::Image2Click);
    connect(N2, &QAction::triggered, this, &TMain::N2Click);
    connect(N1, &QAction::triggered, this, &TMain::N1Click);
}

void TMain::setAboutForm(TAboutForm* aboutForm) {
    aboutForm_ = aboutForm;
}

void TMain::centreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    // The frame drawn by the window manager is known only once the window is shown.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(0, 0);
    const QSize outer = size() + frame;
    move(desktop.x() + (desktop.width() - outer.width()) / 2,
         desktop.y() + (desktop.height() - outer.height()) / 2);
}

// Handler plumbing

template <typename Body> void TMain::runHandler(Body body) {
    ++handlerDepth_;
    try {
        body();
    } catch (const planning::ConversionError& error) {
        if (!stopMessage_)
            stopMessage_ = error.message();
    } catch (const Stopped&) {
    }
    --handlerDepth_;
    if (handlerDepth_ == 0 && stopMessage_) {
        const QString message = *stopMessage_;
        stopMessage_.reset();
        boxes_.error(message);
    }
}

void TMain::stop(const QString& message) {
    if (!stopMessage_)
        stopMessage_ = message;
    throw Stopped{};
}

void TMain::continueUnlessStopped() {
    if (stopMessage_)
        throw Stopped{};
}

void TMain::write(const std::vector<planning::FieldWrite>& writes) {
    for (const planning::FieldWrite& w : writes)
        field(w.field)->setText(w.text);
}

void TMain::appendResultLine(const QString& line) {
    Result->appendLine(line);
    continueUnlessStopped();
}

planning::RequestTexts TMain::requestTexts() const {
    return {Ip1No->rawText(), Ip2No->rawText(), Ip3No->rawText(), WillSubNo->text()};
}

// Compute request

void TMain::ComputClick() {
    runHandler([this] { compute(); });
}

void TMain::compute() {
    const planning::RequestTexts texts = requestTexts();
    if (const std::optional<planning::Refusal> refusal = planning::checkRequest(texts)) {
        if (refusal->kind == planning::BoxKind::Plain)
            boxes_.plain(refusal->message);
        else
            boxes_.error(refusal->message);
        ResetOutputs();
        field(refusal->focus)->setFocus(Qt::TabFocusReason);
        return;
    }
    if (!SavePreResult->isChecked())
        Result->clear();

    const planning::Plan plan = planning::planRequest(texts);
    if (plan.nothing)
        return;
    if (plan.refusal) {
        boxes_.error(*plan.refusal);
        return;
    }
    write(plan.countAndMaskWrites);
    if (plan.askToContinue && !boxes_.warning(planning::Plan::continuationText()))
        return;
    for (const QString& line : plan.headerLines)
        appendResultLine(line);

    // The range lines go in as one generated block after the first line; the list's change
    // handler runs once for it, which leaves the state one run per line would leave, since
    // every run after the first finds nothing to change.
    const auto ranges = std::make_shared<RangeLineSource>(plan.ranges);
    Result->appendLines(ranges, 0, 1);
    continueUnlessStopped();
    write(plan.firstSubnetDetails);
    if (plan.detailsError)
        stop(*plan.detailsError);
    if (plan.bcOffset2)
        offsets_.bc2 = *plan.bcOffset2;
    if (plan.bcOffset3)
        offsets_.bc3 = *plan.bcOffset3;
    if (plan.bcOffset4)
        offsets_.bc4 = *plan.bcOffset4;
    if (ranges->lineCount() > 1) {
        Result->appendLines(ranges, 1, ranges->lineCount() - 1);
        continueUnlessStopped();
    }
    if (plan.endsWithEmptyLine)
        appendResultLine(QString());
}

void TMain::ResetOutputs() {
    write(planning::resetOutputWrites());
    if (!SavePreResult->isChecked())
        Result->clear();
}

// Address entry

void TMain::octetChanged(OctetEdit* octet, QWidget* next, Field echo) {
    runHandler([&] {
        if (octet->maskedValue().size() == OctetEdit::positions)
            next->setFocus(Qt::TabFocusReason);
        field(echo)->setText(planning::BinaryOctetText(planning::lenientRead(octet->rawText())));
    });
}

void TMain::Ip1NoChange() {
    octetChanged(Ip1No, Ip2No, Field::Ip1NoB);
}
void TMain::Ip2NoChange() {
    octetChanged(Ip2No, Ip3No, Field::IP2NOB);
}
void TMain::Ip3NoChange() {
    octetChanged(Ip3No, WillSubNo, Field::IP3NOB);
}

// Detail browser

void TMain::ResultChange() {
    runHandler([this] {
        if (planning::strictRead(SubNetMax->text()) <= 0)
            return;
        // Inside each setter the scroll handler runs when the position moves.
        ScrollBar1->setMaximum(planning::strictRead(SubNetMax->text()));
        continueUnlessStopped();
        const QString first = QStringLiteral("1");
        if (SUBNETNO->text() != first)
            SUBNETNO->setText(first);
        ScrollBar1->setValue(1);
        continueUnlessStopped();
    });
}

void TMain::ScrollBar1Change() {
    runHandler([this] {
        const planning::BrowserStep step = planning::browseSubnet(
            {Ip1No->rawText(), Ip2No->rawText(), Ip3No->rawText(), MaxPcNo->text(), offsets_},
            ScrollBar1->value());
        write(step.writes);
        if (step.error)
            stop(*step.error);
    });
}

void TMain::showFoundSubnet(const resultlist::LineSource* source, qint64 sourceLine,
                            quint32 address) {
    // The browser computes a position's subnet from the fields of the latest plan. A subnet
    // found in an older listing kept below the new one, or after the octet fields changed,
    // is another subnet than the one the browser would show at that number; then it stays
    // where it is. It moves only when what it would show there is the subnet found.
    const auto* ranges = dynamic_cast<const RangeLineSource*>(source);
    const qint64 position = sourceLine + 1;
    if (!ranges || position < ScrollBar1->minimum() || position > ScrollBar1->maximum())
        return;
    const planning::BrowserStep step = planning::browseSubnet(
        {Ip1No->rawText(), Ip2No->rawText(), Ip3No->rawText(), MaxPcNo->text(), offsets_},
        qint32(position));
    if (step.error)
        return;
    const quint32 lastOffset = (quint32(1) << ranges->listing().hostBits()) - 1;
    const quint32 network = address & ~lastOffset;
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
    ScrollBar1->setValue(int(position));
}

// Window layout

void TMain::Label16Click() {
    runHandler([this] {
        if (width() == wideClientWidth) {
            setFixedSize(compactClientWidth, height());
            Label16->setText(texts::arrowWiden());
        } else {
            setFixedSize(wideClientWidth, height());
            Label16->setText(texts::arrowNarrow());
        }
        centreOnDesktop();
    });
}

void TMain::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        // The list takes its own line breaks; a focused push button answers Enter itself;
        // anywhere else the default button does.
        if (focusWidget() == Result) {
            QWidget::keyPressEvent(event);
            return;
        }
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused ? focused : Comput)->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMain::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1->exec(event->globalPos());
    event->accept();
}

void TMain::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, also while the About window is open.
    if (aboutForm_)
        aboutForm_->hide();
    QWidget::closeEvent(event);
}

// Result panel

void TMain::CanModifyClick() {
    runHandler([this] { Result->setReadOnly(!CanModify->isChecked()); });
}

void TMain::CopyResultClick() {
    runHandler([this] {
        Result->selectAll();
        Result->copy();
    });
}

void TMain::SaveResultClick() {
    runHandler([this] { saveResult(); });
}

void TMain::saveResult() {
    resultlist::ResultDocument* document = Result->document();
    if (document->isEmpty()) {
        boxes_.plain(texts::emptyList());
        return;
    }
    const std::optional<QString> chosen = saveDialog_.choose(this, savePath_);
    if (!chosen)
        return;
    savePath_ = *chosen;

    const resultlist::SaveOutcome outcome = resultlist::saveDocument(*document, *chosen);
    switch (outcome.kind) {
    case resultlist::SaveOutcome::Kind::Saved:
        break;
    case resultlist::SaveOutcome::Kind::CannotCreate:
        stop(texts::cannotCreateFile().arg(
            QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath()), outcome.reason));
    case resultlist::SaveOutcome::Kind::WriteError:
        stop(texts::streamWriteError());
    }
}

// Help, About and tools

void TMain::Help1Click() {
    runHandler([this] {
        boxes_.confirm(texts::zeroSubnetNote1() + QLatin1Char('\r') + texts::zeroSubnetNote2());
    });
}

void TMain::N1Click() {
    runHandler([this] {
        if (aboutForm_)
            aboutForm_->showAbout(this);
    });
}

void TMain::N2Click() {
    runHandler([this] {
        tools_.startTextEditor({launcher::helpFileArgument(
            texts::helpFile(), QDir::currentPath(), QCoreApplication::applicationDirPath())});
    });
}

void TMain::Image1Click() {
    runHandler([this] { tools_.startTextEditor(); });
}

void TMain::Image2Click() {
    runHandler([this] { tools_.startCalculator(); });
}
