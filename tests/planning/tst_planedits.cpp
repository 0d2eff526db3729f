// The edits of a plan document and their undo: each edit on small plans row by row, every
// refusal, a random sequence of edits, undos, redos and re-plans checked after every step
// against a plain model (every entry in a list, free space worked out top-down) and against
// its own file read back; edits deep inside splits of 4,194,304, 2^32 and 2^128 rows, which
// keep only what they change; the document's saved mark.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/plandocument.h"
#include "planning/planfilereader.h"
#include "planning/planfilewriter.h"

#include "planmodel.h"
#include "recipetext.h"

#include <QTest>

#include <random>

using namespace ip;
using namespace planning;
using planmodel::Model;
using planmodel::planRowTexts;
using planmodel::recipeOf;

// QFETCH reads the problem column back out of a QVariant, which needs EditProblem known to the
// meta-type system.
Q_DECLARE_METATYPE(planning::EditProblem)

namespace {

// The outcome's value is taken without a check, so each recipe given here must be one the planner
// accepts.
AddressPlan planOf(const QString& recipe) {
    return AddressPlan::make(recipeOf(recipe)).value();
}

// Runs one edit written "split ROW BITS", "join FIRST LAST", "rename ROW NAME",
// "annotate ROW NOTE" or "release ROW" (a NAME or NOTE of "-" is empty).
std::optional<EditRefusal> runEdit(PlanDocument& document, const QString& edit) {
    // Words are cut at single spaces, so every edit needs at least a verb and a row; split and
    // join also need a third word, which is read below without a length check.
    const QStringList words = edit.split(' ');
    const RowNumber row(words[1].toULongLong());
    // Everything from the third word on is put back together, so "rename 3 LAN 3" names row 3 "LAN
    // 3". For split and join the text is made too but not used.
    const QString text =
        words.size() > 2 && words[2] != QLatin1String("-") ? words.mid(2).join(' ') : QString();
    if (words[0] == QLatin1String("split"))
        return document.split(row, words[2].toInt());
    if (words[0] == QLatin1String("join"))
        return document.join(row, RowNumber(words[2].toULongLong()));
    if (words[0] == QLatin1String("rename"))
        return document.rename(row, text);
    if (words[0] == QLatin1String("annotate"))
        return document.annotate(row, text);
    // Release is what remains when no other verb matched, so a misspelt verb in a test row would
    // run as a release.
    return document.release(row);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a twin ending in _data once for every
// row the twin adds. Renaming one of a pair without the other leaves the test with no data. Each
// test builds its own document, so no state passes between them.
class TestPlanEdits : public QObject {
    Q_OBJECT

private slots:
    void editAndUndo_data();
    void editAndUndo();
    void refusals_data();
    void refusals();
    void randomEditsAgainstModel_data();
    void randomEditsAgainstModel();
    void largeSplits_data();
    void largeSplits();
    void savedMark();
};

void TestPlanEdits::editAndUndo_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("rows"); // after the edit, as the model writes them
    QTest::addColumn<PlanEdit>("kind");

    // Four rows of four addresses each, starting at .0, .4, .8 and .12.
    const QString quarters = "10.0.0.0/28 prefix 30";
    QTest::newRow("split an allocated row")
        << quarters << "split 2 1"
        << QStringList{"allocated 1 10.0.0.0/30   ", "allocated 2 10.0.0.4/31   ",
                       "allocated 3 10.0.0.6/31   ", "allocated 4 10.0.0.8/30   ",
                       "allocated 5 10.0.0.12/30   "}
        << PlanEdit::Split;
    QTest::newRow("join two rows")
        << quarters << "join 3 4"
        << QStringList{"allocated 1 10.0.0.0/30   ", "allocated 2 10.0.0.4/30   ",
                       "allocated 3 10.0.0.8/29   "}
        << PlanEdit::Join;
    // The two rows may be given in either order; 2 and 1 make the same /29 as 1 and 2 would.
    QTest::newRow("join in reverse order")
        << quarters << "join 2 1"
        << QStringList{"allocated 1 10.0.0.0/29   ", "allocated 2 10.0.0.8/30   ",
                       "allocated 3 10.0.0.12/30   "}
        << PlanEdit::Join;
    QTest::newRow("rename a split row")
        << quarters << "rename 3 LAN 3"
        << QStringList{"allocated 1 10.0.0.0/30   ", "allocated 2 10.0.0.4/30   ",
                       "allocated 3 10.0.0.8/30 LAN 3  ", "allocated 4 10.0.0.12/30   "}
        << PlanEdit::Rename;
    QTest::newRow("annotate a split row")
        << quarters << "annotate 1 spare, for now"
        << QStringList{"allocated 1 10.0.0.0/30  spare, for now ", "allocated 2 10.0.0.4/30   ",
                       "allocated 3 10.0.0.8/30   ", "allocated 4 10.0.0.12/30   "}
        << PlanEdit::Annotate;
    // Numbers run separately for each kind: the released row becomes free 1, and the allocated
    // rows behind it drop from 3 and 4 to 2 and 3.
    QTest::newRow("release a split row")
        << quarters << "release 2"
        << QStringList{"allocated 1 10.0.0.0/30   ", "free 1 10.0.0.4/30   ",
                       "allocated 2 10.0.0.8/30   ", "allocated 3 10.0.0.12/30   "}
        << PlanEdit::Release;
    // A takes .0/30 and .4/30 is free beside it, so releasing A leaves one free .0/29. The free
    // .12/30 stays apart because the existing .8/30 lies between.
    QTest::newRow("release joins the free space around")
        << "10.0.0.0/28 needs A=2 existing e=10.0.0.8/30"
        << "release 1"
        << QStringList{"free 1 10.0.0.0/29   ", "existing 1 10.0.0.8/30 e  ",
                       "free 2 10.0.0.12/30   "}
        << PlanEdit::Release;

    // A=10 needs a /28, since a /29 has only 6 usable addresses; B=2 fits a /30. Edits name rows
    // by their place in the whole plan, so here core is row 3 although it is existing number 1,
    // and the free space is row 4.
    const QString needs = "10.0.0.0/27 needs A=10,B=2 existing core=10.0.0.20/30";
    // Placed: A 10.0.0.0/28, B 10.0.0.16/30, core, then free .24/29.
    QTest::newRow("split a need: its parts keep nothing")
        << needs << "split 1 2"
        << QStringList{"allocated 1 10.0.0.0/30   ",    "allocated 2 10.0.0.4/30   ",
                       "allocated 3 10.0.0.8/30   ",    "allocated 4 10.0.0.12/30   ",
                       "allocated 5 10.0.0.16/30 B  2", "existing 1 10.0.0.20/30 core  ",
                       "free 1 10.0.0.24/29   "}
        << PlanEdit::Split;
    QTest::newRow("split free space into allocated parts")
        << needs << "split 4 1"
        << QStringList{"allocated 1 10.0.0.0/28 A  10", "allocated 2 10.0.0.16/30 B  2",
                       "existing 1 10.0.0.20/30 core  ", "allocated 3 10.0.0.24/30   ",
                       "allocated 4 10.0.0.28/30   "}
        << PlanEdit::Split;
    // Giving free space a name turns it into an allocated row, which is why no free row is left.
    QTest::newRow("name free space")
        << needs << "rename 4 spare"
        << QStringList{"allocated 1 10.0.0.0/28 A  10", "allocated 2 10.0.0.16/30 B  2",
                       "existing 1 10.0.0.20/30 core  ", "allocated 3 10.0.0.24/29 spare  "}
        << PlanEdit::Rename;
    // The kind stays existing: a subnet that is already there can be renamed and annotated, while
    // splitting, joining or releasing it is refused in the refusals below.
    QTest::newRow("rename an existing subnet")
        << needs << "rename 3 core switch"
        << QStringList{"allocated 1 10.0.0.0/28 A  10", "allocated 2 10.0.0.16/30 B  2",
                       "existing 1 10.0.0.20/30 core switch  ", "free 1 10.0.0.24/29   "}
        << PlanEdit::Rename;
    QTest::newRow("annotate an existing subnet")
        << needs << "annotate 3 rack 4"
        << QStringList{"allocated 1 10.0.0.0/28 A  10", "allocated 2 10.0.0.16/30 B  2",
                       "existing 1 10.0.0.20/30 core rack 4 ", "free 1 10.0.0.24/29   "}
        << PlanEdit::Annotate;
    // B is at .8/30 with free .12/30 behind it. The joined .8/29 keeps B's name and its asked size
    // of 2, though the block now holds more.
    QTest::newRow("join a need with free space keeps its details")
        << "10.0.0.0/28 needs A=6,B=2"
        << "join 2 3" << QStringList{"allocated 1 10.0.0.0/29 A  6", "allocated 2 10.0.0.8/29 B  2"}
        << PlanEdit::Join;
    // Both rows hold details here; those of the first row win and B's are dropped.
    QTest::newRow("join takes the first details")
        << "10.0.0.0/29 needs A=2,B=2"
        << "join 1 2" << QStringList{"allocated 1 10.0.0.0/29 A  2"} << PlanEdit::Join;
    // The released .16/30 and the free .24/29 stay two rows, because core at .20/30 parts them.
    QTest::newRow("release a need")
        << needs << "release 2"
        << QStringList{"allocated 1 10.0.0.0/28 A  10", "free 1 10.0.0.16/30   ",
                       "existing 1 10.0.0.20/30 core  ", "free 2 10.0.0.24/29   "}
        << PlanEdit::Release;
    // Two bits of host space are used up step by step: /126 to two /127 rows, then the second one
    // to ::2/128 and ::3/128.
    QTest::newRow("ipv6 split to single addresses")
        << "2001:db8::/126 count 2"
        << "split 2 1"
        << QStringList{"allocated 1 2001:db8::/127   ", "allocated 2 2001:db8::2/128   ",
                       "allocated 3 2001:db8::3/128   "}
        << PlanEdit::Split;
}

void TestPlanEdits::editAndUndo() {
    QFETCH(QString, recipe);
    QFETCH(QString, edit);
    QFETCH(QStringList, rows);
    QFETCH(PlanEdit, kind);

    PlanDocument document(planOf(recipe));
    const QStringList before = planRowTexts(document.plan());
    // The file bytes are kept as well as the rows, so that undo is also held to what the plan
    // would save.
    const QByteArray savedBefore = planFileBytes(document.plan());
    QVERIFY(!document.canUndo() && !document.isModified());

    // An edit returns no refusal when it was carried out, so an empty optional means success
    // throughout these tests.
    QCOMPARE(runEdit(document, edit), std::nullopt);
    QCOMPARE(planRowTexts(document.plan()), rows);
    QVERIFY(document.canUndo() && !document.canRedo() && document.isModified());
    QCOMPARE(document.undoEdit(), kind);
    // The model makes the same of it.
    Model model(AddressPlan::make(recipeOf(recipe)).value());
    // The model gets the words as they stand, without turning "-" into an empty text as runEdit
    // does. A data row that used "-" would therefore make the two disagree.
    const QStringList words = edit.split(' ');
    bool changed = false;
    if (words[0] == QLatin1String("split"))
        model.split(words[1].toULongLong(), words[2].toInt(), changed);
    else if (words[0] == QLatin1String("join"))
        model.join(words[1].toULongLong(), words[2].toULongLong(), changed);
    else if (words[0] == QLatin1String("rename"))
        model.rename(words[1].toULongLong(), words.mid(2).join(' '), changed);
    else if (words[0] == QLatin1String("annotate"))
        model.annotate(words[1].toULongLong(), words.mid(2).join(' '), changed);
    else
        model.release(words[1].toULongLong(), changed);
    // Guards against a data row whose edit does nothing, which would leave no step for the undo
    // below.
    QVERIFY(changed);
    QCOMPARE(model.rowTexts(), rows);

    QVERIFY(document.undo());
    QCOMPARE(planRowTexts(document.plan()), before);
    QVERIFY(!document.isModified() && document.canRedo());
    QCOMPARE(planFileBytes(document.plan()), savedBefore);
    QCOMPARE(document.redoEdit(), kind);
    QVERIFY(document.redo());
    QCOMPARE(planRowTexts(document.plan()), rows);
    // The one undone step has been redone, so there is nothing left to bring back and redo says so
    // by returning false.
    QVERIFY(!document.redo());
}

// The last column is the row the refusal names, which need not be the first row of the edit: "join
// 3 9" names 9, the row that does not exist.
void TestPlanEdits::refusals_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<EditProblem>("problem");
    QTest::addColumn<quint64>("row");

    using P = EditProblem;
    const QString quarters = "10.0.0.0/28 prefix 30";
    const QString needs = "10.0.0.0/27 needs A=10,B=2 existing core=10.0.0.20/30";
    QTest::newRow("split past the last row")
        << quarters << "split 5 1" << P::NoSuchRow << quint64(5);
    QTest::newRow("split into one part") << quarters << "split 1 0" << P::NoParts << quint64(1);
    // A /30 has two bits left, and eight parts would need three, that is a /33. The /128 below has
    // none left, so even two parts are too many.
    QTest::newRow("split a /30 into 8")
        << quarters << "split 1 3" << P::PartsBeyondWidth << quint64(1);
    QTest::newRow("split a /128") << "2001:db8::/127 prefix 128"
                                  << "split 2 1" << P::PartsBeyondWidth << quint64(2);
    QTest::newRow("split an existing subnet")
        << needs << "split 3 1" << P::ExistingKept << quint64(3);
    QTest::newRow("join one row") << quarters << "join 2 2" << P::OneRowOnly << quint64(2);
    QTest::newRow("join past the last row") << quarters << "join 3 9" << P::NoSuchRow << quint64(9);
    // Rows 2 and 3 cover .4 to .11: eight addresses, but a /29 can start only at .0 or .8. Size
    // alone does not make a block.
    QTest::newRow("join across an alignment")
        << quarters << "join 2 3" << P::NotOneBlock << quint64(2);
    // Twelve addresses from .0 on are not a power of two, so no prefix covers exactly these rows.
    QTest::newRow("join three rows") << quarters << "join 1 3" << P::NotOneBlock << quint64(1);
    // Rows 2 to 4 cover .16 to .31, exactly a /28, so their shape is no reason to refuse. The
    // refusal comes from core in the middle and names its row, 3.
    QTest::newRow("join over an existing subnet")
        << needs << "join 2 4" << P::ExistingKept << quint64(3);
    // Unlike a name, a note does not turn free space into an allocated row; it is refused.
    QTest::newRow("annotate free space")
        << needs << "annotate 4 x" << P::FreeHoldsNoNote << quint64(4);
    QTest::newRow("release free space") << needs << "release 4" << P::AlreadyFree << quint64(4);
    QTest::newRow("release an existing subnet")
        << needs << "release 3" << P::ExistingKept << quint64(3);
    QTest::newRow("rename past the last row")
        << needs << "rename 5 x" << P::NoSuchRow << quint64(5);
}

// A refused edit must leave no trace: the same rows, no undo step and no modified mark.
void TestPlanEdits::refusals() {
    QFETCH(QString, recipe);
    QFETCH(QString, edit);
    QFETCH(EditProblem, problem);
    QFETCH(quint64, row);

    PlanDocument document(planOf(recipe));
    const QStringList before = planRowTexts(document.plan());
    const std::optional<EditRefusal> refused = runEdit(document, edit);
    QVERIFY(refused);
    QCOMPARE(refused->problem, problem);
    QCOMPARE(refused->row, RowNumber(row));
    QCOMPARE(planRowTexts(document.plan()), before);
    QVERIFY(!document.canUndo() && !document.isModified());
}

// Each row has a second recipe over the same block for the re-plans, and a fixed seed of its own.
void TestPlanEdits::randomEditsAgainstModel_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("replanned");
    QTest::addColumn<uint>("seed");

    QTest::newRow("ipv4 /24 by /28")
        << "192.168.0.0/24 prefix 28"
        << "192.168.0.0/24 needs A=20,B=5 existing x=192.168.0.64/26" << 1u;
    QTest::newRow("ipv4 needs around existing")
        << "10.0.0.0/24 needs A=30,B=12,C=2,D=2 existing core=10.0.0.64/27,edge=10.0.0.200/29"
        << "10.0.0.0/24 prefix 27" << 2u;
    QTest::newRow("ipv6 /120 by count") << "2001:db8::/120 count 16"
                                        << "2001:db8::/120 needs A=10,B=3 nibble" << 3u;
    QTest::newRow("ipv4 /26 by hosts") << "172.16.5.0/26 hosts 5"
                                       << "172.16.5.0/26 needs -  existing e=172.16.5.8/29" << 4u;
}

void TestPlanEdits::randomEditsAgainstModel() {
    QFETCH(QString, recipe);
    QFETCH(QString, replanned);
    QFETCH(uint, seed);

    // The standard fixes the output of mt19937 for a seed, and values are drawn with % rather than
    // a library distribution, so a failing step comes back on every platform. Adding or moving a
    // draw changes the whole sequence after it.
    std::mt19937 random(seed);
    PlanDocument document(planOf(recipe));
    // The model's versions, as the document's undo steps go.
    std::vector<Model> versions{Model(document.plan())};
    // Index of the version the document should now show. Undo is possible while it is above 0,
    // redo while a version follows it.
    std::size_t at = 0;
    // The saved version; none once it is dropped.
    constexpr std::size_t none = ~std::size_t(0);
    // A new document counts as saved, so the mark starts on version 0.
    std::size_t saved = 0;
    // The empty text covers clearing a name and edits that change nothing; the others bring
    // spaces, non-ASCII letters, commas and quotes into the file that is written and read back at
    // every step.
    const QStringList names = {QString(), "LAN", "WAN 1", QString::fromUtf8("销售"), "a,\"b\""};

    for (int step = 0; step < 600; ++step) {
        const quint64 rows = quint64(versions[at].rows().size());
        const quint64 row = 1 + random() % (rows + 1); // now and then one too far
        // Shares out of 100: undo 12, redo 8, save 3, re-plan 2, split 20, join 20, rename 15,
        // annotate 8, release 12. Undo and redo together stay rarer than the edits, so the history
        // grows.
        const int action = int(random() % 100);
        QString what;
        if (action < 12) {
            what = "undo";
            QCOMPARE(document.undo(), at > 0);
            at = at > 0 ? at - 1 : 0;
        } else if (action < 20) {
            what = "redo";
            QCOMPARE(document.redo(), at + 1 < versions.size());
            at = at + 1 < versions.size() ? at + 1 : at;
        } else if (action < 23) {
            what = "save";
            document.markSaved();
            saved = at;
        } else if (action < 25) {
            what = "replan";
            // Odd steps take the second recipe, even ones the first. A re-plan is counted as a
            // step even when the recipe is the one already in use.
            const QString& next = step % 2 ? replanned : recipe;
            QCOMPARE(document.replan(recipeOf(next)), std::nullopt);
            // Versions beyond the current one can no longer be redone. With five versions and at =
            // 2, versions 3 and 4 go and the new one becomes 3.
            versions.erase(versions.begin() + std::ptrdiff_t(at) + 1, versions.end());
            versions.push_back(Model(AddressPlan::make(recipeOf(next)).value()));
            ++at;
            // After the increment, a mark at or above the new index pointed into the dropped
            // versions. Left in place, it could match the new version by index and make the test
            // expect an unmodified document.
            if (saved != none && saved >= at)
                saved = none;
        } else {
            // The edit is tried on a copy, so a refusal or an edit without effect leaves the
            // stored version as it was.
            Model model = versions[at];
            bool changed = false;
            std::optional<EditRefusal> expected;
            std::optional<EditRefusal> got;
            if (action < 45) {
                // From 0 to 3 bits; 0 asks for a single part and must be refused, and larger
                // values soon go beyond the width of small rows.
                const int bits = int(random() % 4);
                what = QStringLiteral("split %1 %2").arg(row).arg(bits);
                expected = model.split(row, bits, changed);
                got = document.split(RowNumber(row), bits);
            } else if (action < 65) {
                // Mostly the rows of an aligned block around a row: some join, some do not.
                quint64 last = row + random() % 4;
                if (row <= rows && random() % 3 != 0) {
                    const PlanRow picked = document.plan().row(RowNumber(row));
                    const int up = 1 + int(random() % 3);
                    const Block around = Block::containing(
                        picked.cells.block.network(),
                        PrefixLength(std::max(0, picked.cells.block.prefix().bits() - up)));
                    const quint64 first =
                        document.plan().rowHolding(around.network())->number().lowUint64();
                    last = document.plan().rowHolding(around.last())->number().lowUint64();
                    what = QStringLiteral("join %1 %2").arg(first).arg(last);
                    expected = model.join(first, last, changed);
                    got = document.join(RowNumber(first), RowNumber(last));
                } else {
                    what = QStringLiteral("join %1 %2").arg(row).arg(last);
                    expected = model.join(row, last, changed);
                    got = document.join(RowNumber(row), RowNumber(last));
                }
            } else if (action < 80) {
                const QString name = names[int(random() % uint(names.size()))];
                what = QStringLiteral("rename %1 %2").arg(row).arg(name);
                expected = model.rename(row, name, changed);
                got = document.rename(RowNumber(row), name);
            } else if (action < 88) {
                const QString note = names[int(random() % uint(names.size()))];
                what = QStringLiteral("annotate %1 %2").arg(row).arg(note);
                expected = model.annotate(row, note, changed);
                got = document.annotate(RowNumber(row), note);
            } else {
                what = QStringLiteral("release %1").arg(row);
                expected = model.release(row, changed);
                got = document.release(RowNumber(row));
            }
            // Model and document must agree on whether the edit is refused; if it is, the problem
            // and the row named must match too.
            QVERIFY2(got.has_value() == expected.has_value(), qPrintable(what));
            if (got) {
                QCOMPARE(got->problem, expected->problem);
                QCOMPARE(got->row, expected->row);
            }
            // Set by the model only for an edit that had an effect. Renaming a row to the name it
            // already has is accepted but makes no version, and the undo and redo checks below
            // would fail if the document made a step of it.
            if (changed) {
                versions.erase(versions.begin() + std::ptrdiff_t(at) + 1, versions.end());
                versions.push_back(model);
                ++at;
                if (saved != none && saved >= at)
                    saved = none;
            }
        }
        const QByteArray where = QByteArray::number(step) + ": " + what.toUtf8();
        const Model& expectedModel = versions[at];
        const AddressPlan& plan = document.plan();
        QCOMPARE(planRowTexts(plan), expectedModel.rowTexts());
        // The document is modified exactly when the current version is not the saved one. Once the
        // mark is dropped, no index equals it and the document stays modified until the next save.
        QVERIFY2(document.isModified() != (saved == at), where);
        QCOMPARE(document.canUndo(), at > 0);
        QCOMPARE(document.canRedo(), at + 1 < versions.size());

        // Totals and rows found by kind and by address agree with the rows.
        const PlanTotals totals = plan.totals();
        QCOMPARE(totals.allocatedRows + totals.existingRows + totals.freeRows, plan.rowCount());
        QCOMPARE(totals.allocatedAddresses + totals.existingAddresses + totals.freeAddresses,
                 plan.block().size());
        // These blocks hold at most 256 addresses, so the row count fits easily in 64 bits.
        const quint64 pick = 1 + random() % plan.rowCount().lowUint64();
        const PlanRow picked = plan.row(RowNumber(pick));
        // Looks the row up both ways back: from its kind and its number within that kind, and from
        // the last address of its block.
        QCOMPARE(plan.rowOf(picked.kind, picked.cells.number), RowNumber(pick));
        QCOMPARE(plan.rowHolding(picked.cells.block.last()), RowNumber(pick));

        // Saved and read back: the same rows and the same bytes.
        const QByteArray bytes = planFileBytes(plan);
        const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(bytes);
        QVERIFY2(read.ok(), where);
        QVERIFY2(read.value().hasSameEntries(plan), where);
        QCOMPARE(planFileBytes(read.value()), bytes);
    }
}

void TestPlanEdits::largeSplits_data() {
    QTest::addColumn<QString>("recipe");
    // Kept as text because 2^128 does not fit any built-in integer type here.
    QTest::addColumn<QString>("rows"); // before any edit
    QTest::addColumn<quint64>("middle");

    // From /8 to /30 are 22 bits, so 2^22 = 4,194,304 rows. The row to edit is half the count or
    // one past it in the first two cases; with 2^128 rows it is 2^63, which still fits the quint64
    // column.
    QTest::newRow("4,194,304 rows") << "10.0.0.0/8 prefix 30"
                                    << "4194304" << quint64(2097153);
    QTest::newRow("2^32 rows") << "0.0.0.0/0 prefix 32"
                               << "4294967296" << (quint64(1) << 31);
    QTest::newRow("2^128 rows") << "::/0 prefix 128"
                                << "340282366920938463463374607431768211456" << (quint64(1) << 63);
}

void TestPlanEdits::largeSplits() {
    QFETCH(QString, recipe);
    QFETCH(QString, rows);
    QFETCH(quint64, middle);

    PlanDocument document(planOf(recipe));
    // A copy taken before the edits; rows are compared with it, and so is the plan once everything
    // is undone.
    const AddressPlan original = document.plan();
    QCOMPARE(countText(original.rowCount()), rows);
    const Count total = original.rowCount();
    const SubnetRow before = original.row(RowNumber(middle)).cells;

    // Rename the middle row, release the fourth before it, join the first four and split what
    // they make in two, annotate the last.
    QCOMPARE(document.rename(RowNumber(middle), "core"), std::nullopt);
    // The rename and the release come before the join because they leave the row numbers alone.
    // The join then takes three rows away and the split adds one, so every row behind them ends
    // two lower.
    QCOMPARE(document.release(RowNumber(middle - 4)), std::nullopt);
    QCOMPARE(document.join(RowNumber(1), RowNumber(4)), std::nullopt);
    QCOMPARE(document.split(RowNumber(1), 1), std::nullopt);
    // The row count less one is the zero-based index of the last row. It is read again here
    // because the join and split have changed it.
    const RowNumber last =
        RowNumber::fromIndex((document.plan().rowCount() - Count(1)).lowUint128());
    QCOMPARE(document.annotate(last, "last one"), std::nullopt);

    const AddressPlan& plan = document.plan();
    // Four rows became two.
    QCOMPARE(plan.rowCount() + Count(2), total);
    // Four rows of prefix p join to p - 2, and one split bit makes two of p - 1: with /30 rows a
    // /28, then two /29.
    const int prefix = before.block.prefix().bits();
    QCOMPARE(plan.row(RowNumber(1)).cells.block.prefix().bits(), prefix - 1);
    QCOMPARE(plan.row(RowNumber(2)).cells.block.prefix().bits(), prefix - 1);
    // The old rows 1 to 4 are now rows 1 and 2, so the old row 5 follows as row 3.
    QCOMPARE(plan.row(RowNumber(3)).cells.block, original.row(RowNumber(5)).cells.block);
    // The released row was middle - 4 and has moved down by two. It is still a row of its own,
    // since its neighbours are allocated.
    QCOMPARE(plan.row(RowNumber(middle - 6)).kind, EntryKind::Free);
    QCOMPARE(plan.row(RowNumber(middle - 6)).cells.block,
             original.row(RowNumber(middle - 4)).cells.block);
    const PlanRow renamed = plan.row(RowNumber(middle - 2));
    QCOMPARE(renamed.cells.name, QStringLiteral("core"));
    QCOMPARE(renamed.cells.block, before.block);
    QCOMPARE(renamed.cells.number, RowNumber(middle - 3)); // a free row before it
    QCOMPARE(plan.row(last).note, QStringLiteral("last one"));
    QCOMPARE(plan.row(last).cells.block.last(), plan.block().last());
    // Finding the row by address and by kind and number must take the moved rows and the free one
    // into account, without walking millions of rows.
    QCOMPARE(plan.rowHolding(before.block.network()), RowNumber(middle - 2));
    QCOMPARE(plan.rowOf(EntryKind::Allocated, RowNumber(middle - 3)), RowNumber(middle - 2));
    // Only what the edits changed is kept: a handful of pieces, not millions of rows.
    QVERIFY(plan.pieces().size() <= 12);

    // The file lists the four changed places in a few lines.
    const QByteArray bytes = planFileBytes(plan);
    QVERIFY2(bytes.size() < 1024, bytes.constData());
    QCOMPARE(bytes.count("\"block\""), 1 + 4);
    const Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(bytes);
    QVERIFY(read.ok());
    QVERIFY(read.value().hasSameEntries(plan));

    // Every edit undone gives the split as it was.
    while (document.undo()) {
    }
    // A stricter check than the one for the file read back: undo must return to the very version
    // it started from, not just to equal entries.
    QVERIFY(document.plan().isSameVersion(original));
    QCOMPARE(planFileBytes(document.plan()), planFileBytes(original));
}

void TestPlanEdits::savedMark() {
    PlanDocument document(planOf("10.0.0.0/24 prefix 26"));
    QVERIFY(!document.isModified());
    // Edits that change nothing are no steps.
    QCOMPARE(document.rename(RowNumber(1), QString()), std::nullopt);
    QCOMPARE(document.annotate(RowNumber(2), QString()), std::nullopt);
    QVERIFY(!document.canUndo() && !document.isModified());

    QCOMPARE(document.rename(RowNumber(1), "A"), std::nullopt);
    // The same name again makes no step either; that is why a single undo further down already
    // reaches the start.
    QCOMPARE(document.rename(RowNumber(1), "A"), std::nullopt);
    QVERIFY(document.isModified());
    document.markSaved();
    QVERIFY(!document.isModified());
    QVERIFY(document.undo());
    QVERIFY(document.isModified()); // the saved version is the renamed one
    QVERIFY(!document.undo());
    QVERIFY(document.redo());
    QVERIFY(!document.isModified());

    // A re-plan is one step; undo brings back the plan with its edits.
    QCOMPARE(document.replan(recipeOf("10.0.0.0/24 needs X=100,Y=20")), std::nullopt);
    QCOMPARE(document.undoEdit(), PlanEdit::Replan);
    // X takes a /25 and Y the /27 at .128, which leaves .160/27 and .192/26 as two free rows.
    QCOMPARE(document.plan().rowCount(EntryKind::Free), Count(2));
    QVERIFY(document.undo());
    QCOMPARE(document.plan().row(RowNumber(1)).cells.name, QStringLiteral("A"));
    // The mark stayed on the renamed version while the re-plan was on top, so undoing the re-plan
    // lands on the saved state again.
    QVERIFY(!document.isModified());
    // A refused re-plan changes nothing.
    const std::optional<RecipeRefusal> refused =
        document.replan(recipeOf("10.0.0.0/24 needs X=300"));
    QVERIFY(refused && refused->plan.problem == PlanProblem::NeedsDoNotFit);
    // The undone re-plan can still be redone, so a refusal leaves the redo steps alone too.
    QVERIFY(document.canRedo() && !document.isModified());

    // An edit after an undo drops what redo would have brought back, and the saved version
    // with it once it was among them.
    QVERIFY(document.undo());
    QCOMPARE(document.release(RowNumber(3)), std::nullopt);
    QVERIFY(!document.canRedo());
    QVERIFY(document.isModified());
    QVERIFY(document.undo());
    // This is the first version, where the document once counted as unmodified, but the mark had
    // moved to the dropped rename and does not come back.
    QVERIFY(document.isModified());
}

// Runs the tests without creating an application object. The moc file included after it is needed
// because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestPlanEdits)
#include "tst_planedits.moc"
