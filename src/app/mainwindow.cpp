#include "app/mainwindow.h"

#include "app/clicklabel.h"
#include "app/defaultbuttonfilter.h"
#include "app/messageboxes.h"
#include "app/octetedit.h"
#include "app/rangelinesource.h"
#include "app/resultsearch.h"
#include "app/screenreadernames.h"
#include "app/uitexts.h"
#include "app/windowshortcuts.h"

#include "about/aboutwindow.h"
#include "classplan/classnetwork.h"
#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/plan.h"
#include "classplan/subnetbrowser.h"
#include "classplan/textforms.h"
#include "ip/addresstext.h"
#include "launcher/helpfile.h"
#include "launcher/toollauncher.h"
#include "planner/plannerwindow.h"
#include "resultlist/chosensave.h"
#include "resultlist/dottedaddress.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"
#include "resultlist/savedialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>

using classplan::Field;

namespace app {

MainWindow::MainWindow(MessageBoxes& boxes, resultlist::SaveDialog& saveDialog,
                       launcher::ToolLauncher& tools, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_boxes(boxes), m_saveDialog(saveDialog), m_tools(tools),
      m_savePath(texts::defaultSaveName()), m_handlers(boxes) {
    m_controls = mainlayout::build(this);
    applyColours();
    connectHandlers();
    m_search = new ResultSearch(this, m_controls.list, m_boxes);
    connect(m_search, &ResultSearch::addressFound, this, &MainWindow::showFoundSubnet);
    routeEnterToDefaultButton();
    installWindowShortcuts(this);
    screenreader::nameControls(this);

    // The first field has the focus at start, its whole text selected.
    m_controls.firstOctet->setFocus(Qt::TabFocusReason);
    m_controls.firstOctet->selectAll();
}

MainWindow::~MainWindow() = default;

void MainWindow::applyColours() {
    const QScopedValueRollback<bool> applying(m_applyingColours, true);
    mainlayout::applyColours(this, m_controls);
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop's palette changed, perhaps from light to dark; the window's own changes of
    // its palette come here too.
    if (event->type() == QEvent::PaletteChange && !m_applyingColours)
        applyColours();
}

void MainWindow::routeEnterToDefaultButton() {
    // Every control of this window that can hold the focus, but the list, which takes its own
    // line breaks; the find box and other windows of its own answer Enter themselves.
    auto* filter = new DefaultButtonFilter(m_controls.computeButton, this);
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->window() == this && control->focusPolicy() != Qt::NoFocus &&
            control != m_controls.list && !m_controls.list->isAncestorOf(control))
            filter->watch(control);
    }
}

void MainWindow::connectHandlers() {
    connect(m_controls.computeButton, &QPushButton::clicked, this, &MainWindow::computeRequest);
    connect(m_controls.firstOctet, &QLineEdit::textChanged, this, &MainWindow::firstOctetChanged);
    connect(m_controls.secondOctet, &QLineEdit::textChanged, this, &MainWindow::secondOctetChanged);
    connect(m_controls.thirdOctet, &QLineEdit::textChanged, this, &MainWindow::thirdOctetChanged);
    connect(m_controls.list, &resultlist::ResultView::textChanged, this,
            &MainWindow::rewindBrowser);
    connect(m_controls.browserBar, &QScrollBar::valueChanged, this, &MainWindow::showSubnetDetails);
    connect(m_controls.widthToggle, &ClickLabel::clicked, this, &MainWindow::toggleWidth);
    connect(m_controls.listEditable, &QCheckBox::toggled, this, &MainWindow::setListEditable);
    connect(m_controls.copyButton, &QPushButton::clicked, this, &MainWindow::copyWholeList);
    connect(m_controls.saveButton, &QPushButton::clicked, this, &MainWindow::saveList);
    connect(m_controls.noteButton, &QPushButton::clicked, this, &MainWindow::showZeroSubnetNote);
    connect(m_controls.editorPicture, &ClickLabel::clicked, this, &MainWindow::startTextEditor);
    connect(m_controls.calculatorPicture, &ClickLabel::clicked, this, &MainWindow::startCalculator);
    connect(m_controls.helpAction, &QAction::triggered, this, &MainWindow::openHelpText);
    connect(m_controls.aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_controls.plannerAction, &QAction::triggered, this, &MainWindow::openPlanner);
}

void MainWindow::setAboutWindow(about::AboutWindow* aboutWindow) {
    m_aboutWindow = aboutWindow;
}

void MainWindow::setPlannerSaveDialog(resultlist::SaveDialog* saveDialog) {
    m_plannerSaveDialog = saveDialog;
}

void MainWindow::centreOnDesktop() {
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

// Writing the fields and the list

void MainWindow::write(const std::vector<classplan::FieldWrite>& writes) {
    for (const classplan::FieldWrite& w : writes)
        field(w.field)->setText(w.text);
}

Flow MainWindow::appendResultLine(const QString& line) {
    m_controls.list->appendLine(line);
    return m_handlers.afterNestedCall();
}

Flow MainWindow::appendRangeLines(const std::shared_ptr<RangeLineSource>& ranges,
                                  resultlist::LineNumber first, resultlist::LineCount count) {
    m_controls.list->appendLines(ranges, first, count);
    return m_handlers.afterNestedCall();
}

Flow MainWindow::strictRead(Field f, qint32* value) {
    const ip::Outcome<qint32, classplan::ConversionError> read =
        classplan::strictRead(field(f)->text());
    if (read.isRefused())
        return m_handlers.stop(read.refusal().message());
    *value = read.value();
    return Flow::GoOn;
}

classplan::RequestTexts MainWindow::requestTexts() const {
    return {m_controls.firstOctet->rawText(), m_controls.secondOctet->rawText(),
            m_controls.thirdOctet->rawText(), m_controls.subnetCount->text()};
}

// Compute request

void MainWindow::computeRequest() {
    m_handlers.run([this] { return applyRequest(); });
}

Flow MainWindow::applyRequest() {
    const classplan::RequestTexts texts = requestTexts();
    if (const std::optional<classplan::RequestRefusal> refusal = classplan::checkRequest(texts)) {
        if (refusal->kind == classplan::BoxKind::Plain)
            m_boxes.plain(refusal->message);
        else
            m_boxes.error(refusal->message);
        resetOutputs();
        field(refusal->focus)->setFocus(Qt::TabFocusReason);
        return Flow::GoOn;
    }
    if (!m_controls.keepResults->isChecked())
        m_controls.list->clear();

    const classplan::Plan plan = classplan::planRequest(texts);
    if (plan.nothing)
        return Flow::GoOn;
    if (plan.refusal) {
        m_boxes.error(*plan.refusal);
        return Flow::GoOn;
    }
    write(plan.countAndMaskWrites);
    if (plan.askToContinue && !m_boxes.warning(classplan::Plan::continuationText()))
        return Flow::GoOn;
    const Flow listed = listPlan(plan);
    m_computedRequest = texts;
    return listed;
}

Flow MainWindow::listPlan(const classplan::Plan& plan) {
    for (const QString& line : plan.headerLines) {
        if (appendResultLine(line) == Flow::Stop)
            return Flow::Stop;
    }

    // The range lines go in as one generated block after the first line; the list's change
    // handler runs once for it, which leaves the state one run per line would leave, since
    // every run after the first finds nothing to change.
    const auto ranges = std::make_shared<RangeLineSource>(plan.ranges);
    const resultlist::LineCount firstLines(1);
    if (appendRangeLines(ranges, resultlist::LineNumber(), firstLines) == Flow::Stop)
        return Flow::Stop;
    write(plan.firstSubnetDetails);
    if (plan.detailsError)
        return m_handlers.stop(*plan.detailsError);
    if (plan.broadcastOffset2)
        m_offsets.octet2 = *plan.broadcastOffset2;
    if (plan.broadcastOffset3)
        m_offsets.octet3 = *plan.broadcastOffset3;
    if (plan.broadcastOffset4)
        m_offsets.octet4 = *plan.broadcastOffset4;
    if (ranges->lineCount() > firstLines &&
        appendRangeLines(ranges, resultlist::LineNumber() + firstLines,
                         ranges->lineCount() - firstLines) == Flow::Stop)
        return Flow::Stop;
    if (plan.endsWithEmptyLine)
        return appendResultLine(QString());
    return Flow::GoOn;
}

void MainWindow::resetOutputs() {
    m_computedRequest.reset();
    write(classplan::resetOutputWrites());
    if (!m_controls.keepResults->isChecked())
        m_controls.list->clear();
}

// Address entry

void MainWindow::octetChanged(OctetEdit* octet, QWidget* next, Field echo) {
    if (octet->maskedValue().size() == OctetEdit::positions)
        next->setFocus(Qt::TabFocusReason);
    // The raw text is three digits: the value, 0 to 999, always has its binary text.
    field(echo)->setText(
        classplan::binaryOctetText(classplan::lenientRead(octet->rawText())).value());
}

void MainWindow::firstOctetChanged() {
    octetChanged(m_controls.firstOctet, m_controls.secondOctet, Field::FirstOctetBinary);
}
void MainWindow::secondOctetChanged() {
    octetChanged(m_controls.secondOctet, m_controls.thirdOctet, Field::SecondOctetBinary);
}
void MainWindow::thirdOctetChanged() {
    octetChanged(m_controls.thirdOctet, m_controls.subnetCount, Field::ThirdOctetBinary);
}

// Detail browser

void MainWindow::rewindBrowser() {
    m_handlers.run([this] { return rewindToFirstSubnet(); });
}

Flow MainWindow::rewindToFirstSubnet() {
    qint32 count = 0;
    if (strictRead(Field::MostSubnets, &count) == Flow::Stop)
        return Flow::Stop;
    if (count <= 0)
        return Flow::GoOn;
    // Read again for the maximum, as every use reads the field afresh. Inside each setter the
    // scroll handler runs when the position moves.
    if (strictRead(Field::MostSubnets, &count) == Flow::Stop)
        return Flow::Stop;
    m_controls.browserBar->setMaximum(count);
    if (m_handlers.afterNestedCall() == Flow::Stop)
        return Flow::Stop;
    const QString first = QStringLiteral("1");
    if (field(Field::ShownSubnet)->text() != first)
        field(Field::ShownSubnet)->setText(first);
    m_controls.browserBar->setValue(1);
    return m_handlers.afterNestedCall();
}

void MainWindow::showSubnetDetails() {
    m_handlers.run([this] {
        const classplan::BrowserStep step = classplan::browseSubnet(
            {m_controls.firstOctet->rawText(), m_controls.secondOctet->rawText(),
             m_controls.thirdOctet->rawText(), field(Field::HostsPerSubnet)->text(), m_offsets},
            classplan::SubnetPosition(m_controls.browserBar->value()));
        write(step.writes);
        return step.error ? m_handlers.stop(*step.error) : Flow::GoOn;
    });
}

void MainWindow::showFoundSubnet(const resultlist::LineSource* source,
                                 resultlist::LineNumber sourceLine, quint32 address) {
    // The browser computes a position's subnet from the fields of the latest plan. A subnet
    // found in an older listing kept below the new one, or after the octet fields changed,
    // is another subnet than the one the browser would show at that number; then it stays
    // where it is. It moves only when what it would show there is the subnet found.
    const auto* ranges = dynamic_cast<const RangeLineSource*>(source);
    const classplan::SubnetPosition position = RangeLineSource::subnetAt(sourceLine);
    if (!ranges || position.number() < m_controls.browserBar->minimum() ||
        position.number() > m_controls.browserBar->maximum())
        return;
    const classplan::BrowserStep step = classplan::browseSubnet(
        {m_controls.firstOctet->rawText(), m_controls.secondOctet->rawText(),
         m_controls.thirdOctet->rawText(), field(Field::HostsPerSubnet)->text(), m_offsets},
        position);
    if (step.error)
        return;
    const quint32 lastOffset = (quint32(1) << ranges->listing().hostBits()) - 1;
    const quint32 network = address & ~lastOffset;
    std::optional<quint32> shownNetwork;
    std::optional<quint32> shownBroadcast;
    for (const classplan::FieldWrite& w : step.writes) {
        if (w.field == Field::SubnetAddress)
            shownNetwork = resultlist::parseDottedAddress(w.text);
        else if (w.field == Field::Broadcast)
            shownBroadcast = resultlist::parseDottedAddress(w.text);
    }
    if (shownNetwork != network || shownBroadcast != (network | lastOffset))
        return;
    // As the user would move it: the change handler runs when the position moves.
    m_controls.browserBar->setValue(int(position.number()));
}

// Window layout

void MainWindow::toggleWidth() {
    if (width() == wideClientWidth) {
        setFixedSize(compactClientWidth, height());
        m_controls.widthToggle->setText(texts::arrowWiden());
        m_controls.widthToggle->setAccessibleName(screenreader::arrowName(false));
    } else {
        setFixedSize(wideClientWidth, height());
        m_controls.widthToggle->setText(texts::arrowNarrow());
        m_controls.widthToggle->setAccessibleName(screenreader::arrowName(true));
    }
    centreOnDesktop();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    m_controls.contextMenu->exec(event->globalPos());
    event->accept();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, also while the About or planner window is open.
    // A plan with changes not saved is asked about first, as the planner's own close asks:
    // cancelled, both windows stay.
    if (m_planner && m_planner->isVisible() && !m_planner->close()) {
        event->ignore();
        return;
    }
    if (m_aboutWindow)
        m_aboutWindow->hide();
    if (m_planner)
        m_planner->hide();
    QWidget::closeEvent(event);
}

// Result panel

void MainWindow::setListEditable(bool editable) {
    m_controls.list->setReadOnly(!editable);
}

void MainWindow::copyWholeList() {
    m_controls.list->selectAll();
    m_controls.list->copy();
}

void MainWindow::saveList() {
    m_handlers.run([this] { return saveListToChosenFile(); });
}

Flow MainWindow::saveListToChosenFile() {
    resultlist::ResultDocument* document = m_controls.list->document();
    if (document->isEmpty()) {
        m_boxes.plain(texts::emptyList());
        return Flow::GoOn;
    }
    const std::optional<resultlist::ChosenSave> save =
        resultlist::chooseAndSave(this, m_saveDialog, m_savePath, *document);
    if (!save)
        return Flow::GoOn;
    switch (save->outcome.kind) {
    case resultlist::SaveOutcome::Kind::Saved:
        break;
    case resultlist::SaveOutcome::Kind::CannotCreate:
        return m_handlers.stop(
            texts::cannotCreateFile().arg(save->shownPath(), save->outcome.reason));
    case resultlist::SaveOutcome::Kind::WriteError:
        return m_handlers.stop(texts::streamWriteError());
    case resultlist::SaveOutcome::Kind::NoRoom: // the list's size is not known before it is written
    case resultlist::SaveOutcome::Kind::WriteErrorOldTextKept:
        return m_handlers.stop(texts::streamWriteError() + QLatin1Char('\n') +
                               texts::oldTextKept());
    }
    return Flow::GoOn;
}

// Help, About and tools

void MainWindow::showZeroSubnetNote() {
    m_boxes.confirm(texts::zeroSubnetNote1() + QLatin1Char('\r') + texts::zeroSubnetNote2());
}

void MainWindow::showAbout() {
    if (m_aboutWindow)
        m_aboutWindow->showAbout(this);
}

void MainWindow::openPlanner() {
    if (!m_plannerSaveDialog)
        return;
    const bool opened = m_planner && m_planner->isVisible();
    if (!m_planner)
        m_planner = std::make_unique<planner::PlannerWindow>(*m_plannerSaveDialog);
    // A window already open keeps what the user has typed in it.
    if (!opened) {
        const classplan::RequestTexts request = requestTexts();
        const std::optional<ip::Block> network = classplan::classNetwork(request);
        const auto count = classplan::strictRead(request.subnetCount);
        // After a request the list shows, its count comes too, and the plan shows at once.
        if (network && m_computedRequest && *m_computedRequest == request && !count.isRefused() &&
            count.value() > 0)
            m_planner->planCount(ip::blockText(*network), QString::number(count.value()));
        else if (network)
            m_planner->setBlock(ip::blockText(*network));
    }
    m_planner->showAndRaise();
}

void MainWindow::openHelpText() {
    m_tools.openTextFile(launcher::helpFileArgument(texts::helpFile(), QDir::currentPath(),
                                                    QCoreApplication::applicationDirPath()));
}

void MainWindow::startTextEditor() {
    m_tools.startTextEditor();
}

void MainWindow::startCalculator() {
    m_tools.startCalculator();
}

} // namespace app
