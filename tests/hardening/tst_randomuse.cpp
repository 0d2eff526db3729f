// Seeded random use of the real window: typing and pasting into the entry fields, compute
// requests answered at random, the scroll bar, the layout toggle, both check boxes, editing,
// copying and saving the list, the context menu and the small extras. After every action the
// window must hold together: nothing escaped a handler, the browser's range and number agree,
// and the list reads exactly as a plain model of the same appends, clears and edits.
//
// TAVREL_RANDOM_SEED picks the first seed, TAVREL_RANDOM_RUNS how many seeds from it,
// TAVREL_RANDOM_ACTIONS the actions per seed.
#include "checkingapplication.h"
#include "listmodel.h"
#include "referencelisting.h"
#include "windowfixture.h"

#include "classplan/intread.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>
#include <random>

using classplan::BoxKind;
using Position = resultlist::TextPosition;

namespace {

// Above this many caret lines the list is compared by samples rather than as one text, and
// neither copied nor saved.
constexpr qint64 wholeCompareLimit = 3000;
// Bounds the copy by the button, the save, and the lines between caret and anchor for a cut or
// Ctrl+C. pasteOwnCopy() does not look at it.
constexpr qint64 copyLimit = 200000;

// An unset variable reads as an empty text, which fails the conversion, so unset and malformed
// values both give the fallback. Negative numbers are taken as they stand.
qint64 envNumber(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// A pasted text long enough for the list to hold it as one buffer rather than a string a line.
QString longText() {
    // Lines whose number divides by 3 end in a bare LF and the others in CR LF, so this paste also
    // mixes two kinds of line break.
    QString text;
    for (int i = 0; i < 1500; ++i)
        text += QStringLiteral("外%1").arg(i) + (i % 3 ? QStringLiteral("\r\n") : "\n");
    return text;
}

QString positionText(Position p) {
    return QStringLiteral("%1:%2").arg(p.line.get()).arg(p.column);
}

// One seeded session with one window.
class Session {
public:
    // The engine's numbers for a seed are fixed by the C++ standard, but the distributions drawn
    // from it are not, so a seed replays the same session only with the same standard library.
    explicit Session(quint64 seed) : m_rng(seed), m_seed(seed) {}

    // Runs the actions; returns an empty text, or what went wrong and where.
    QString run(int actions);
    // After a full run this is the number of actions asked for; after a failure it is the index of
    // the failing action, which is then not counted itself.
    int actionsRun() const { return m_index; }
    // What the session did, for the log: listings, the longest list, edits, saves.
    QString summary() const {
        return QStringLiteral("%1 listings (%2 of over 8192 subnets), %3 refused or declined "
                              "requests, %4 list edits, %5 saves, longest list %6 lines")
            .arg(m_listings)
            .arg(m_longListings)
            .arg(m_refusals)
            .arg(m_edits)
            .arg(m_saves)
            .arg(m_longestList);
    }

private:
    // Drawing
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_rng); }
    // The list must not be empty, since below(0) would ask for a range from 0 to -1. The result
    // refers into the list and lives no longer than it.
    template <typename T> const T& pick(const std::vector<T>& items) {
        return items[size_t(below(int(items.size())))];
    }

    // Controls
    QLineEdit* edit(const char* name) const { return m_fx.edit(name); }
    QCheckBox* checkBox(const char* name) {
        return m_fx.window().findChild<QCheckBox*>(QLatin1String(name));
    }
    // A check box takes clicks on its indicator and label, so the click goes near the left edge;
    // the middle of a wide box may lie beside the text and do nothing.
    void clickCheckBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    void focusList();

    // Actions
    void typeIntoOctet();
    void enterCount();
    void compute();
    void moveScrollBar();
    void toggleWidth();
    void toggleKeep();
    void toggleCanModify();
    void moveInList();
    void editList();
    void copyList();
    void pasteOwnCopy();
    void saveList();
    void contextMenu();
    void extras();

    // Checks
    void expectBoxes(std::vector<BoxKind> kinds, bool conversionErrorsAllowed = false);
    void check();
    void checkBoxes();
    void checkList();
    // Keeps the first failure of an action, since later ones may just follow from it. run() stops
    // once the action has been checked.
    void fail(const QString& what) {
        if (m_failure.isEmpty())
            m_failure = what;
    }
    // The first note of an action starts its log entry with the action's number, and later ones
    // are added behind it, as when focusList() reports a click before editList() tells its edit.
    // run() must have put an empty entry at the back.
    void note(const QString& what) {
        QString& entry = m_log.back();
        entry +=
            (entry.isEmpty() ? QStringLiteral("#%1 ").arg(m_index) : QStringLiteral("; ")) + what;
    }

    // Shared by the actions and by the samples in checkList(), so one draw more or less anywhere
    // changes all that follows for a given seed.
    std::mt19937_64 m_rng;
    quint64 m_seed;
    WindowFixture m_fx;
    QTemporaryDir m_saveFolder;
    // The expected list. It is changed by predictions and not read back from the list on the
    // screen, although edits start from the caret and anchor that the view reports.
    ListModel m_model;
    // These three must start as a new window stands: both boxes unticked and the compact width.
    // The toggles flip them and check() compares them with the window.
    bool m_keep = false;
    bool m_editable = false;
    bool m_wide = false;
    int m_index = 0;
    QString m_failure;
    // The last 30 actions at most, for the failure report.
    std::deque<QString> m_log;
    std::vector<BoxKind> m_expectedBoxes;
    bool m_conversionErrorsAllowed = false;
    int m_listings = 0, m_longListings = 0, m_refusals = 0, m_edits = 0, m_saves = 0;
    qint64 m_longestList = 0;
};

QString Session::run(int actions) {
    // The cast relies on main() making the application a CheckingApplication.
    auto* app = static_cast<CheckingApplication*>(QCoreApplication::instance());
    app->escaped.clear();
    using Action = void (Session::*)();
    // The number is a weight: the action is put into the table that many times. The weights add up
    // to 92, so editList() is drawn in 16 of 92 cases, about one in six.
    const std::vector<std::pair<Action, int>> weighted = {
        {&Session::typeIntoOctet, 12},  {&Session::enterCount, 8},  {&Session::compute, 10},
        {&Session::moveScrollBar, 12},  {&Session::toggleWidth, 2}, {&Session::toggleKeep, 4},
        {&Session::toggleCanModify, 4}, {&Session::moveInList, 10}, {&Session::editList, 16},
        {&Session::copyList, 3},        {&Session::saveList, 3},    {&Session::contextMenu, 2},
        {&Session::pasteOwnCopy, 4},    {&Session::extras, 2},
    };
    std::vector<Action> table;
    for (const auto& [action, weight] : weighted)
        table.insert(table.end(), size_t(weight), action);

    for (m_index = 0; m_index < actions; ++m_index) {
        // Opens the entry that note() writes to, so it must come before the action.
        m_log.emplace_back();
        if (m_log.size() > 30)
            m_log.pop_front();
        // Starts from no expected and no shown boxes. An action that does not call expectBoxes(),
        // such as typing an octet, is thus held to showing none.
        m_expectedBoxes.clear();
        m_conversionErrorsAllowed = false;
        m_fx.boxes.shown.clear();
        (this->*pick(table))();
        check();
        // Asked after check(), so if both find something the report tells what check() found.
        // Entries need no clearing between actions, as the first one ends the run.
        if (!app->escaped.isEmpty())
            fail(QStringLiteral("an exception left a handler: ") + app->escaped.join(u"; "));
        if (!m_failure.isEmpty()) {
            QString report = QStringLiteral("seed %1, action %2: %3\nlast actions:\n")
                                 .arg(m_seed)
                                 .arg(m_index)
                                 .arg(m_failure);
            for (const QString& line : m_log)
                report += QStringLiteral("  ") + line + QLatin1Char('\n');
            return report;
        }
    }
    return {};
}

// Entry fields

void Session::typeIntoOctet() {
    static const char* const names[] = {"Ip1No", "Ip2No", "Ip3No"};
    const int which = below(3);
    QLineEdit* field = edit(names[which]);
    // Has values on both sides of the borders that compute() draws, 127 and 128, 191 and 192, 223
    // and 224, besides zero and numbers too large for an octet.
    static const std::vector<QString> firstOctets = {"192", "172", "010", "001", "126",
                                                     "127", "128", "191", "223", "224",
                                                     "000", "999", "2",   "1"};
    static const std::vector<QString> others = {"168", "016", "001", "255", "000", "5", "99", "02"};
    static const std::vector<QString> outOfRange = {"256", "999", "300"};
    static const std::vector<QString> noise = {"a", "1a2", "-", " 7", "x9", "\t", "12345"};
    // Of ten draws six type after a Tab, two click into the field and type there, one presses a
    // single key and one pastes.
    const int mode = below(10);
    if (mode < 6) {
        const QString keys = chance(0.1)   ? pick(noise)
                             : which == 0  ? pick(firstOctets)
                             : chance(0.1) ? pick(outOfRange)
                                           : pick(others);
        note(QStringLiteral("type \"%1\" into %2 after Tab").arg(keys, field->objectName()));
        field->setFocus(Qt::TabFocusReason);
        // Keys go where the focus is, as the user's do: a complete octet moves it on.
        for (QChar c : keys) {
            // Looked up afresh for each key because the focus may move in the middle of the text.
            // If it has gone to something other than a line edit, the key goes to the field first
            // chosen.
            QWidget* target = m_fx.focused();
            if (!qobject_cast<QLineEdit*>(target))
                target = field;
            QTest::keyClick(target, c.toLatin1());
        }
    } else if (mode < 8) {
        // A random place across the field, so that typing can start in front of, between or behind
        // the digits.
        const int x = below(field->width());
        const QString keys = pick(others);
        note(QStringLiteral("click %2 at x %1, type \"%3\"").arg(x).arg(field->objectName(), keys));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        QTest::keyClicks(field, keys);
    } else if (mode < 9) {
        static const Qt::Key keys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape,
                                       Qt::Key_Left, Qt::Key_End};
        const Qt::Key key = keys[below(5)];
        note(QStringLiteral("key %1 in %2").arg(int(key)).arg(field->objectName()));
        QTest::keyClick(field, key);
    } else {
        static const std::vector<QString> pastes = {"192", "1", "12a", "9999", "", "abc", "0"};
        const QString text = pick(pastes);
        note(QStringLiteral("paste \"%1\" into %2").arg(text, field->objectName()));
        QApplication::clipboard()->setText(text);
        field->setFocus(Qt::TabFocusReason);
        // Moving the cursor drops a selection, so these pastes go in among the digits instead of
        // replacing what was selected.
        if (chance(0.5))
            field->setCursorPosition(below(4));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
}

void Session::enterCount() {
    // Holds both sides of the limits compute() knows: 128 for class C, 8192 for the warning, 16384
    // for class B and 4194304 for class A. The rest try empty text, signs, spaces, letters and
    // hexadecimal forms.
    static const std::vector<QString> edges = {
        "",      "-3",    "0x10", "$FF", "9999999", "4194305", "4194304", "0",
        "abc",   " 4",    "1",    "2",   "128",     "129",     "8192",    "8193",
        "16384", "16385", "300",  "$10", "44",      "65536",   "32769"};
    QLineEdit* count = edit("WillSubNo");
    const QString text = chance(0.5) ? QString::number(1 + below(40)) : pick(edges);
    if (chance(0.15)) {
        note(QStringLiteral("paste \"%1\" over the count").arg(text));
        QApplication::clipboard()->setText(text);
        count->setFocus(Qt::TabFocusReason);
        // Selected first, so that the paste replaces the old count and is not added to it.
        count->selectAll();
        QTest::keyClick(count, Qt::Key_V, Qt::ControlModifier);
        return;
    }
    note(QStringLiteral("count \"%1\"").arg(text));
    count->setFocus(Qt::TabFocusReason);
    count->selectAll();
    // An empty text has no keys to press and would leave the old count standing, so the selected
    // text is deleted instead.
    if (text.isEmpty())
        QTest::keyClick(count, Qt::Key_Delete);
    else
        QTest::keyClicks(count, text);
}

// The compute request, predicted from the entry fields as they stand.
void Session::compute() {
    // The texts are taken before the request is made and are used again for the header lines,
    // which repeat them as typed, leading zeros included.
    const QString ip1 = edit("Ip1No")->text();
    const QString ip2 = edit("Ip2No")->text();
    const QString ip3 = edit("Ip3No")->text();
    const QString countText = edit("WillSubNo")->text();
    const qint32 n = classplan::lenientRead(countText);
    const qint32 o1 = classplan::lenientRead(ip1);
    const qint32 o2 = classplan::lenientRead(ip2);
    const qint32 o3 = classplan::lenientRead(ip3);

    std::vector<BoxKind> boxes;
    // Unless results are kept, a request empties the list even when it is then refused or
    // declined.
    bool clears = !m_keep;
    std::optional<ReferenceListing::Class> listed;
    int bits = 0;
    // The order of these tests decides which box is expected: a count of 0 with a bad address must
    // give the plain box alone, not the address error as well.
    if (n <= 0) {
        boxes = {BoxKind::Plain};
    } else if (o1 > 223 || o1 < 1 || o1 == 127 || o2 > 255 || o3 > 255) {
        boxes = {BoxKind::Error};
    } else {
        using C = ReferenceListing::Class;
        // After the test above, 1 to 126 is class A, 128 to 191 class B and 192 to 223 class C.
        const C cls = o1 > 191 ? C::C : o1 > 127 ? C::B : C::A;
        const qint32 limit = cls == C::C ? 128 : cls == C::B ? 16384 : 4194304;
        // Finds the smallest power of two that holds the count: 5 subnets need 3 bits, 1 subnet
        // needs none. The shift is done in 64 bits, so the loop also ends for the largest 32-bit
        // count.
        while ((qint64(1) << bits) < n)
            ++bits;
        if (n > limit) {
            boxes = {BoxKind::Error};
        } else if (cls != C::C && n > 8192) {
            // Class C cannot get here with a legal count, since its limit of 128 lies far below
            // the warning.
            boxes = {BoxKind::Warning};
            // Long listings are mostly declined; the largest rarely taken.
            const bool ok = chance(bits > 16 ? 0.15 : 0.5);
            // The answer must be in place before the request, because the box asks for it while
            // the request runs.
            m_fx.boxes.warningAnswers = {ok};
            if (ok)
                listed = cls;
        } else {
            listed = cls;
        }
    }
    const bool byEnter = chance(0.3);
    note(QStringLiteral("compute %1.%2.%3 count \"%4\"%5, %6")
             .arg(ip1, ip2, ip3, countText, m_keep ? QStringLiteral(" kept") : QString(),
                  byEnter ? QStringLiteral("Enter") : QStringLiteral("click")));
    // Enter must start the request from whichever of the four fields has the focus.
    if (byEnter) {
        static const char* const fields[] = {"Ip1No", "Ip2No", "Ip3No", "WillSubNo"};
        QLineEdit* field = edit(fields[below(4)]);
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        m_fx.compute();
    }
    // Drops an answer the window did not ask for, so that it cannot serve a later warning.
    m_fx.boxes.warningAnswers.clear();

    // The model is emptied first and then given the new lines, so a request without keeping leaves
    // just its own listing.
    if (clears)
        m_model.clear();
    expectBoxes(boxes);
    if (!listed) {
        ++m_refusals;
        return;
    }
    ++m_listings;
    if (n > 8192)
        ++m_longListings;
    // Read from the window after the request, so the header is compared with the mask on show and
    // not with one worked out here.
    const QString mask = edit("SubNetMask")->text();
    m_model.appendLines(ReferenceListing::headerLines(*listed, ip1, ip2, ip3, countText, mask));
    // The listing gets the bits and not the count: a count of 5 lists 8 ranges.
    m_model.appendListing(std::make_shared<ReferenceListing>(*listed, ip1, ip2, ip3, bits));
    // One appended empty text adds one blank line after the last range.
    if (ReferenceListing::endsWithEmptyLine(*listed, bits))
        m_model.appendLines({QString()});
    // A completed listing leaves the browser at subnet 1 of the new plan.
    QScrollBar* bar = m_fx.scrollBar();
    // The range of the bar is the number of subnets made, not the number asked for: a count of 5
    // gives a maximum of 8.
    if (bar->maximum() != (1 << bits) || bar->value() != 1 || edit("SUBNETNO")->text() != "1")
        fail(QStringLiteral("after the listing the browser stands at %1 of %2, SUBNETNO %3")
                 .arg(bar->value())
                 .arg(bar->maximum())
                 .arg(edit("SUBNETNO")->text()));
}

// Detail browser

void Session::moveScrollBar() {
    QScrollBar* bar = m_fx.scrollBar();
    // A conversion error may appear when the browser moves but does not have to; other boxes are
    // still failures.
    expectBoxes({}, true);
    const int mode = below(5);
    if (mode == 0) {
        // Reaches a little past both ends, which the bar must bring back into range. With a range
        // of 1 to 4 the value is drawn from -2 to 8.
        const int value = bar->minimum() - 3 + below(std::min(bar->maximum(), 1 << 24) + 7);
        note(QStringLiteral("scroll bar set to %1").arg(value));
        bar->setValue(value);
    } else if (mode == 1) {
        static const QAbstractSlider::SliderAction actions[] = {
            QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
            QAbstractSlider::SliderPageStepAdd,   QAbstractSlider::SliderPageStepSub,
            QAbstractSlider::SliderToMinimum,     QAbstractSlider::SliderToMaximum};
        const auto action = actions[below(6)];
        note(QStringLiteral("scroll bar action %1").arg(int(action)));
        bar->triggerAction(action);
    } else if (mode == 2) {
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Home,
                                       Qt::Key_End,  Qt::Key_PageUp, Qt::Key_PageDown};
        const Qt::Key key = keys[below(6)];
        note(QStringLiteral("key %1 on the scroll bar").arg(int(key)));
        bar->setFocus(Qt::TabFocusReason);
        QTest::keyClick(bar, key);
    } else if (mode == 3) {
        // The option is filled in by hand because QScrollBar does this in a protected method. The
        // style needs the range, position and steps to tell where the handle is, and a wrong
        // rectangle would turn the drag into a click beside it.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                          QStyle::SC_ScrollBarSlider, bar);
        const int steps = 1 + below(4);
        note(
            QStringLiteral("drag the scroll bar from %1 in %2 steps").arg(bar->value()).arg(steps));
        QPoint at = handle.center();
        QTest::mousePress(bar, Qt::LeftButton, {}, at);
        for (int i = 0; i < steps; ++i) {
            // Moves up to 40 pixels either way and may go 10 pixels beyond the bar, as a hand does
            // while holding the button down.
            at.setX(std::clamp(at.x() + below(81) - 40, -10, bar->width() + 10));
            QTest::mouseMove(bar, at);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    } else {
        // May hit the handle, the groove or an arrow, whatever the style puts there.
        const int x = below(bar->width());
        note(QStringLiteral("click the scroll bar at x %1").arg(x));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    }
}

// Layout and check boxes

void Session::toggleWidth() {
    note(QStringLiteral("click the arrow label"));
    QTest::mouseClick(m_fx.window().findChild<QLabel*>(QStringLiteral("Label16")), Qt::LeftButton);
    // Flipped without looking at the window, so a click without effect shows up as a wrong width
    // in check(). The two check box toggles work the same way.
    m_wide = !m_wide;
    expectBoxes({});
}

void Session::toggleKeep() {
    note(QStringLiteral("tick SavePreResult"));
    clickCheckBox(checkBox("SavePreResult"));
    m_keep = !m_keep;
    expectBoxes({});
}

void Session::toggleCanModify() {
    note(QStringLiteral("tick CanModify"));
    clickCheckBox(checkBox("CanModify"));
    // Has to follow the click at once, since the editing actions use it to decide whether the
    // model changes.
    m_editable = !m_editable;
    expectBoxes({});
}

// The list

void Session::focusList() {
    // In three of ten calls the list is clicked first, which moves the caret, or with Shift may
    // extend the selection. Otherwise caret and selection stay as the last action left them, so
    // selections carry over between actions.
    resultlist::ResultView* view = m_fx.result();
    if (chance(0.3)) {
        const QPoint at(below(view->viewport()->width()), below(view->viewport()->height()));
        note(QStringLiteral("click the list at %1,%2").arg(at.x()).arg(at.y()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton,
                          chance(0.2) ? Qt::ShiftModifier : Qt::NoModifier, at);
    }
    view->setFocus(Qt::MouseFocusReason);
}

void Session::moveInList() {
    focusList();
    struct Move {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    static const Move moves[] = {{Qt::Key_Left, {}},
                                 {Qt::Key_Right, {}},
                                 {Qt::Key_Up, {}},
                                 {Qt::Key_Down, {}},
                                 {Qt::Key_Home, {}},
                                 {Qt::Key_End, {}},
                                 {Qt::Key_PageUp, {}},
                                 {Qt::Key_PageDown, {}},
                                 {Qt::Key_Home, Qt::ControlModifier},
                                 {Qt::Key_End, Qt::ControlModifier},
                                 {Qt::Key_Left, Qt::ControlModifier},
                                 {Qt::Key_Right, Qt::ControlModifier}};
    const Move& m = moves[below(int(std::size(moves)))];
    // With Shift the move leaves a selection behind for a later edit, cut or copy.
    const Qt::KeyboardModifiers mods = m.mods | (chance(0.3) ? Qt::ShiftModifier : Qt::NoModifier);
    note(QStringLiteral("key %1 mods %2 in the list").arg(int(m.key)).arg(int(mods)));
    QTest::keyClick(m_fx.result(), m.key, mods);
    // The model is not touched here, so check() also shows that moving about leaves the text
    // alone.
    expectBoxes({});
}

// Makes one edit by keys and predicts it as replacing the text between from and to with inserted.
// The keys are pressed in a read-only list too; there the model stays as it is, and check() then
// shows that the list did as well.
void Session::editList() {
    focusList();
    resultlist::ResultView* view = m_fx.result();
    if (chance(0.15)) {
        note(QStringLiteral("select all in the list"));
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    }
    // Taken before the keys, which move both. The prediction starts from where the view says they
    // are.
    const Position caret = view->caretPosition();
    const Position anchor = view->anchorPosition();
    const bool selection = caret != anchor;
    // Every edit returns the browser to subnet 1, which may meet a conversion error.
    expectBoxes({}, true);

    static const std::vector<QString> typed = {"a", "x1", "TO", " ", ">.", "9", "abc def", "."};
    // Covers breaks by LF, CR LF and lone CR, breaks at the end and on their own, text beyond
    // ASCII, a tab, and one long text.
    static const std::vector<QString> pasted = {
        "pasted",    "two\nlines",   "crlf\r\nend\r\n", "cr\rbreak", "\n",
        "子网 掩码", "1>\t10.0.0.1", "\r\n\r\n",        "tab\there", longText()};
    // Left empty when there is nothing to replace, as for a cut without a selection.
    std::optional<Position> from, to;
    QString inserted;
    const int mode = below(7);
    QString description;
    if (mode <= 1) {
        inserted = pick(typed);
        description = QStringLiteral("type \"%1\"").arg(inserted);
        from = anchor;
        to = caret;
        QTest::keyClicks(view, inserted);
    } else if (mode == 2) {
        inserted = QStringLiteral("\n");
        description = QStringLiteral("Enter");
        from = anchor;
        to = caret;
        QTest::keyClick(view, Qt::Key_Return);
    } else if (mode == 3) {
        description = QStringLiteral("Backspace");
        // At the start of a line charLeft() gives the end of the line before, so the line break is
        // removed and the lines join. At the start of the text it gives the caret back and nothing
        // is to change.
        from = selection ? anchor : m_model.charLeft(caret);
        to = caret;
        QTest::keyClick(view, Qt::Key_Backspace);
    } else if (mode == 4) {
        description = QStringLiteral("Delete");
        from = caret;
        // The mirror of Backspace: at the end of a line the break goes, at the end of the text
        // nothing does. The anchor may lie before the caret, which replace() allows.
        to = selection ? anchor : m_model.charRight(caret);
        QTest::keyClick(view, Qt::Key_Delete);
    } else if (mode == 5) {
        inserted = pick(pasted);
        description = QStringLiteral("paste \"%1\"").arg(inserted.left(40));
        QApplication::clipboard()->setText(inserted);
        from = anchor;
        to = caret;
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    } else {
        description = QStringLiteral("cut");
        const QString before = QStringLiteral("clipboard before the cut");
        // A known text on the clipboard shows that a cut without a selection, or in a read-only
        // list, leaves it alone.
        QApplication::clipboard()->setText(before);
        if (selection) {
            from = anchor;
            to = caret;
        }
        const bool large = std::abs((caret.line - anchor.line).get()) > copyLimit;
        if (large) {
            // Not through the clipboard: a cut of millions of lines is the copy bench's matter.
            from.reset();
            description = QStringLiteral("cut skipped, selection too large");
        } else {
            QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
            // Worked out while the model still holds the text being cut; the replacement follows
            // further down.
            const QString expected = m_editable && selection ? m_model.text(anchor, caret) : before;
            if (QApplication::clipboard()->text() != expected)
                fail(QStringLiteral("the cut put \"%1\" on the clipboard, not \"%2\"")
                         .arg(QApplication::clipboard()->text().left(200), expected.left(200)));
        }
    }
    note(QStringLiteral("%1 at %2 (anchor %3) in the %4 list")
             .arg(description, positionText(caret), positionText(anchor),
                  m_editable ? QStringLiteral("editable") : QStringLiteral("read-only")));
    if (!m_editable || !from)
        return;
    // Backspace at the start of the text, Delete at its end or an empty replacement of nothing is
    // no edit and is not counted.
    if (*from == *to && inserted.isEmpty())
        return;
    // Whatever was selected, caret and anchor must then meet just behind the inserted text.
    const Position after = m_model.replace(*from, *to, inserted);
    ++m_edits;
    if (view->caretPosition() != after || view->anchorPosition() != after)
        fail(QStringLiteral("after the edit the caret is at %1 (anchor %2), not %3")
                 .arg(positionText(view->caretPosition()), positionText(view->anchorPosition()),
                      positionText(after)));
}

void Session::copyList() {
    // Concerns the button alone, which copies the whole list. Ctrl+C is judged by the lines its
    // selection spans, so a short piece of a huge list is still copied.
    const bool large = m_model.caretLineCount() > copyLimit;
    const QString before = QStringLiteral("clipboard before copying");
    QApplication::clipboard()->setText(before);
    expectBoxes({});
    if (chance(0.3)) {
        focusList();
        const Position caret = m_fx.result()->caretPosition();
        const Position anchor = m_fx.result()->anchorPosition();
        if (std::abs((caret.line - anchor.line).get()) > copyLimit)
            return;
        note(QStringLiteral("Ctrl+C in the list from %1 to %2")
                 .arg(positionText(anchor), positionText(caret)));
        QTest::keyClick(m_fx.result(), Qt::Key_C, Qt::ControlModifier);
        // Without a selection Ctrl+C must leave the clipboard as it was.
        const QString expected = caret != anchor ? m_model.text(anchor, caret) : before;
        if (QApplication::clipboard()->text() != expected)
            fail(QStringLiteral("Ctrl+C copied \"%1\", not \"%2\"")
                     .arg(QApplication::clipboard()->text().left(200), expected.left(200)));
        return;
    }
    if (large)
        return;
    note(QStringLiteral("click CopyResult"));
    QTest::mouseClick(m_fx.button("CopyResult"), Qt::LeftButton);
    // The same holds for the button when the list is empty.
    const QString expected = m_model.isEmpty() ? before : m_model.text();
    if (QApplication::clipboard()->text() != expected)
        fail(QStringLiteral("CopyResult copied %1 characters, the list holds %2")
                 .arg(QApplication::clipboard()->text().size())
                 .arg(expected.size()));
}

// Copies a piece of the list, by the button or the keys, and pastes it back once or twice
// elsewhere: whatever its size, it goes in as the list held it.
void Session::pasteOwnCopy() {
    resultlist::ResultView* view = m_fx.result();
    expectBoxes({}, true);
    if (chance(0.3)) {
        note(QStringLiteral("click CopyResult"));
        QTest::mouseClick(m_fx.button("CopyResult"), Qt::LeftButton);
        view->setFocus(Qt::MouseFocusReason);
    } else {
        focusList();
        static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_End,
                                       Qt::Key_Up};
        // Presses one to four keys, each extending the selection.
        for (int i = below(4); i >= 0; --i)
            QTest::keyClick(view, keys[below(5)], Qt::ShiftModifier);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    }
    // Both ways of copying are judged by what is selected afterwards, so after the button too the
    // piece is taken to be the view's selection.
    const Position copiedFrom = view->anchorPosition();
    const Position copiedTo = view->caretPosition();
    if (copiedFrom == copiedTo) {
        note(QStringLiteral("nothing selected to copy"));
        return;
    }
    // Taken before the pastes change the model. Listings inside it stay references, so its size
    // hardly matters.
    const ListModel::Excerpt copied = m_model.excerpt(copiedFrom, copiedTo);

    // The caret may stay where it is with the selection still standing, and then the copy is
    // pasted over its own source.
    if (chance(0.5)) {
        focusList();
    } else {
        static const Qt::Key keys[] = {Qt::Key_End, Qt::Key_Home, Qt::Key_Up, Qt::Key_Left};
        const Qt::Key key = keys[below(4)];
        QTest::keyClick(view, key, chance(0.5) ? Qt::ControlModifier : Qt::NoModifier);
    }
    Position from = view->anchorPosition();
    Position to = view->caretPosition();
    const int times = 1 + below(2);
    note(QStringLiteral("copy %1 to %2, paste %3 times at %4 (anchor %5) in the %6 list")
             .arg(positionText(copiedFrom), positionText(copiedTo))
             .arg(times)
             .arg(positionText(to), positionText(from),
                  m_editable ? QStringLiteral("editable") : QStringLiteral("read-only")));
    for (int i = 0; i < times; ++i)
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    if (!m_editable)
        return;
    // The first paste replaces the selection, and the second goes in where the first ended: "ab"
    // pasted twice at 0:0 ends at 0:2 and then at 0:4.
    for (int i = 0; i < times; ++i)
        from = to = m_model.replace(from, to, copied);
    ++m_edits;
    if (view->caretPosition() != to || view->anchorPosition() != to)
        fail(QStringLiteral("after the paste the caret is at %1 (anchor %2), not %3")
                 .arg(positionText(view->caretPosition()), positionText(view->anchorPosition()),
                      positionText(to)));
}

void Session::saveList() {
    if (m_model.caretLineCount() > copyLimit)
        return;
    // The number of times the dialog has been offered tells whether this click opened it, which
    // the boxes alone would not show.
    const qsizetype offeredBefore = m_fx.saveDialog.offered.size();
    // An empty list must give a plain message and no dialog.
    if (m_model.isEmpty()) {
        note(QStringLiteral("save the empty list"));
        QTest::mouseClick(m_fx.button("SaveResult"), Qt::LeftButton);
        expectBoxes({BoxKind::Plain});
        if (m_fx.saveDialog.offered.size() != offeredBefore)
            fail(QStringLiteral("the save dialog opened for an empty list"));
        return;
    }
    // With so few names later saves often meet a file from an earlier one, and a shorter list must
    // not leave old bytes at its end.
    static const std::vector<QString> names = {"Result.txt", "a", "子网.txt"};
    std::optional<QString> answer;
    if (chance(0.7))
        answer = m_saveFolder.filePath(pick(names));
    note(QStringLiteral("save to %1").arg(answer.value_or(QStringLiteral("<cancelled>"))));
    // Set before the click, since the dialog asks during it. An empty answer stands for
    // cancelling.
    m_fx.saveDialog.answers = {answer};
    QTest::mouseClick(m_fx.button("SaveResult"), Qt::LeftButton);
    m_fx.saveDialog.answers.clear();
    expectBoxes({});
    if (m_fx.saveDialog.offered.size() != offeredBefore + 1)
        fail(QStringLiteral("the save dialog did not open"));
    if (!answer)
        return;
    QFile file(*answer);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("the saved file cannot be read"));
        return;
    }
    ++m_saves;
    QStringEncoder gbk("GBK");
    // The bytes are compared, so encoding and line ends count as well as the text.
    const QByteArray expected = gbk.encode(m_model.text());
    if (file.readAll() != expected)
        fail(QStringLiteral("the saved file differs from the list"));
}

// Context menu and extras

void Session::contextMenu() {
    const int choice = below(3);
    const size_t startedBefore = m_fx.started.size();
    note(QStringLiteral("context menu, %1")
             .arg(choice == 0   ? QStringLiteral("closed")
                  : choice == 1 ? QStringLiteral("help")
                                : QStringLiteral("about")));
    // Queued before the menu is asked for: the timer fires in the event loop that runs while the
    // menu is open, and the key closes the menu. Queued after sendEvent(), it would come too late
    // for a menu that waits for a choice.
    QTimer::singleShot(0, [choice] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QTest::keyClick(menu, choice == 0   ? Qt::Key_Escape
                                  : choice == 1 ? Qt::Key_H
                                                : Qt::Key_A);
    });
    app::MainWindow& window = m_fx.window();
    const QPoint at(window.width() / 2, 140);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.mapToGlobal(at));
    QApplication::sendEvent(&window, &event);
    expectBoxes({});
    // Help must start exactly one program and the other two choices none. The count is read
    // straight after the event, so the choice must have taken effect by then.
    if (m_fx.started.size() != startedBefore + (choice == 1 ? 1 : 0))
        fail(QStringLiteral("the help menu item started %1 programs")
                 .arg(m_fx.started.size() - startedBefore));
    if (choice == 2) {
        if (!m_fx.aboutWindow().isVisible())
            fail(QStringLiteral("the About window did not show"));
        // The About window is put away and the main window activated again, so that the keys of
        // the next actions reach it.
        m_fx.aboutWindow().hide();
        window.activateWindow();
    }
}

void Session::extras() {
    static const char* const names[] = {"Help1", "Image1", "Image2"};
    const char* name = names[below(3)];
    note(QStringLiteral("click %1").arg(QLatin1String(name)));
    const size_t startedBefore = m_fx.started.size();
    auto* control = m_fx.window().findChild<QWidget*>(QLatin1String(name));
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    // Comparing pointers is enough, because name was taken from this very array.
    const bool help = name == names[0];
    // The help control must ask for confirmation and start nothing, while the two images start one
    // program each without a box.
    expectBoxes(help ? std::vector<BoxKind>{BoxKind::Confirm} : std::vector<BoxKind>{});
    if (m_fx.started.size() != startedBefore + (help ? 0 : 1))
        fail(QStringLiteral("%1 started %2 programs")
                 .arg(QLatin1String(name))
                 .arg(m_fx.started.size() - startedBefore));
}

// Checks

void Session::expectBoxes(std::vector<BoxKind> kinds, bool conversionErrorsAllowed) {
    // May be called before or after the window acts, as check() reads the values once the action
    // is over. A second call in one action replaces the first.
    m_expectedBoxes = std::move(kinds);
    m_conversionErrorsAllowed = conversionErrorsAllowed;
}

void Session::checkBoxes() {
    static const QRegularExpression conversion(
        QStringLiteral("^'.*' is not a valid integer value$"));
    std::vector<BoxKind> shown;
    for (const ScriptedBoxes::Shown& box : m_fx.boxes.shown) {
        // Conversion errors are left out only where the action allows them. Elsewhere they count
        // like any other error box and break the comparison.
        if (m_conversionErrorsAllowed && box.kind == BoxKind::Error &&
            conversion.match(box.text).hasMatch())
            continue;
        shown.push_back(box.kind);
    }
    // The order of the boxes counts as well as their kinds.
    if (shown != m_expectedBoxes) {
        QStringList texts;
        // Lists all boxes shown, those left out above too, so the texts may outnumber the count in
        // the message.
        for (const ScriptedBoxes::Shown& box : m_fx.boxes.shown)
            texts << QStringLiteral("%1 \"%2\"").arg(int(box.kind)).arg(box.text);
        fail(QStringLiteral("%1 boxes shown, %2 expected: %3")
                 .arg(shown.size())
                 .arg(m_expectedBoxes.size())
                 .arg(texts.join(u", ")));
    }
}

void Session::checkList() {
    resultlist::ResultView* view = m_fx.result();
    const resultlist::ResultDocument* doc = view->document();
    const qint64 lines = m_model.caretLineCount();
    // Compared first, so that the samples below ask both sides for lines that exist in both.
    if (doc->caretLineCount() != resultlist::LineCount(lines)) {
        fail(QStringLiteral("the list has %1 caret lines, the model %2")
                 .arg(doc->caretLineCount().get())
                 .arg(lines));
        return;
    }
    if (lines <= wholeCompareLimit) {
        const QString actual = view->toPlainText();
        const QString expected = m_model.text();
        if (actual != expected) {
            // Finds the first difference, or the end of the shorter text if the longer one just
            // goes on, and then shows about 40 characters on either side of it.
            qsizetype at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
                ++at;
            fail(QStringLiteral("the list differs from the model at character %1: \"%2\" / "
                                "\"%3\"")
                     .arg(at)
                     .arg(actual.mid(std::max<qsizetype>(0, at - 40), 80),
                          expected.mid(std::max<qsizetype>(0, at - 40), 80)));
        }
        return;
    }
    // Samples: both ends, both sides of every join, and lines at random.
    std::vector<qint64> samples = {0, 1, 2, lines - 3, lines - 2, lines - 1};
    for (qint64 start : m_model.partStarts())
        for (qint64 d = -1; d <= 1; ++d)
            samples.push_back(start + d);
    // Drawn from the session's own numbers, so the count of samples and the limit above are part
    // of what a seed replays.
    for (int i = 0; i < 40; ++i)
        samples.push_back(std::uniform_int_distribution<qint64>(0, lines - 1)(m_rng));
    for (qint64 i : samples) {
        if (i < 0 || i >= lines)
            continue;
        const QString actual = doc->line(resultlist::LineNumber(i));
        if (actual != m_model.line(i)) {
            fail(QStringLiteral("list line %1 reads \"%2\", the model \"%3\"")
                     .arg(i)
                     .arg(actual, m_model.line(i)));
            return;
        }
    }
}

void Session::check() {
    // The boxes come first because the first failure is the one reported, and an unexpected box
    // often explains what else is wrong.
    checkBoxes();
    m_longestList = std::max(m_longestList, m_model.caretLineCount());

    QScrollBar* bar = m_fx.scrollBar();
    // Holds before the first listing too: the range starts at 1 and has at least one position.
    if (bar->minimum() != 1 || bar->maximum() < 1 || bar->value() < bar->minimum() ||
        bar->value() > bar->maximum())
        fail(QStringLiteral("the scroll bar stands at %1 in %2..%3")
                 .arg(bar->value())
                 .arg(bar->minimum())
                 .arg(bar->maximum()));
    // The number shown is the position, or "0" after a reset.
    const QString number = edit("SUBNETNO")->text();
    if (number != QLatin1String("0") && number != QString::number(bar->value()))
        fail(QStringLiteral("SUBNETNO reads \"%1\" at position %2").arg(number).arg(bar->value()));

    // Whatever was typed, pasted or deleted, an octet field must hold exactly three digits once
    // the action is over.
    static const QRegularExpression threeDigits(QStringLiteral("^[0-9]{3}$"));
    for (const char* name : {"Ip1No", "Ip2No", "Ip3No"})
        if (!threeDigits.match(edit(name)->text()).hasMatch())
            fail(QStringLiteral("%1 reads \"%2\"").arg(QLatin1String(name), edit(name)->text()));

    // The list must be read-only exactly when CanModify is not ticked, so equal values of
    // isReadOnly() and m_editable are the failure.
    if (checkBox("SavePreResult")->isChecked() != m_keep ||
        checkBox("CanModify")->isChecked() != m_editable ||
        m_fx.result()->isReadOnly() == m_editable)
        fail(QStringLiteral("the check boxes or the list's read-only state do not follow the "
                            "clicks"));
    if (m_fx.window().width() !=
        (m_wide ? app::MainWindow::wideClientWidth : app::MainWindow::compactClientWidth))
        fail(QStringLiteral("the window is %1 wide").arg(m_fx.window().width()));

    // Runs after actions that do not concern the list as well, so a change made to it by accident
    // is found at once.
    checkList();
}

} // namespace

// Runs one session for each data row, with a new window, model and save folder every time, so a
// seed does not depend on the rows before it.
class RandomUseTest : public QObject {
    Q_OBJECT
private slots:
    void randomUse_data();
    void randomUse();
    void cleanupTestCase();

private:
    qint64 m_total = 0;
};

void RandomUseTest::randomUse_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    const int actions = int(envNumber("TAVREL_RANDOM_ACTIONS", 1500));
    // The number of runs is looked at only when a seed is given. Seed 7 with 3 runs makes the rows
    // 7, 8 and 9.
    if (qEnvironmentVariableIsSet("TAVREL_RANDOM_SEED")) {
        const quint64 first = quint64(envNumber("TAVREL_RANDOM_SEED", 1));
        const qint64 runs = envNumber("TAVREL_RANDOM_RUNS", 1);
        for (qint64 i = 0; i < runs; ++i)
            QTest::addRow("seed %llu", first + quint64(i)) << first + quint64(i) << actions;
        return;
    }
    // Fixed seeds, so that a run without settings repeats the same sessions.
    for (quint64 seed : {20261216ULL, 7ULL})
        QTest::addRow("seed %llu", seed) << seed << actions;
}

void RandomUseTest::randomUse() {
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    Session session(seed);
    const QString failure = session.run(actions);
    // Added up and logged before the check, because QVERIFY2 leaves the function on a failure.
    m_total += session.actionsRun();
    qInfo("%s", qPrintable(session.summary()));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void RandomUseTest::cleanupTestCase() {
    // Qt Test calls this after the last row, also when rows have failed, so the total covers them
    // all.
    qInfo("%lld random actions run", m_total);
}

int main(int argc, char** argv) {
    // Written out in place of QTEST_MAIN, which would create a plain QApplication and break the
    // cast in Session::run().
    CheckingApplication app(argc, argv);
    // Fixes the assumed resolution, so that sizes in pixels do not depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    RandomUseTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_randomuse.moc"
