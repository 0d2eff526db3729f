// The plan files of the 划分 page apart from the page: Save As and Open with scripted dialogs
// and a stand-in for the page, in temporary folders. A save then an open gives back the plan
// byte for byte; an extension is added to a name typed without one, and a file is replaced only
// when the user says so; a plan with changes asks before New, Open or closing, and each answer
// does what it says; a file refused leaves the plan shown as it was and names its place; a
// failed save keeps the plan's changes marked; the window's title names the file.
#include "planner/plandocumentholder.h"
#include "planner/planfiledialogs.h"
#include "planner/planfilesession.h"
#include "scriptedplanfiledialogs.h"

#include "ip/blockparser.h"
#include "planning/planfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using planner::UnsavedAnswer;

namespace sessiontest {

planning::AddressPlan needsPlan(const char* block, std::vector<planning::Need> needs) {
    planning::PlanRecipe recipe;
    recipe.block = ip::parseBlock(QString::fromLatin1(block)).value().block;
    recipe.request = planning::PlanRequest::byNeeds(std::move(needs));
    return planning::AddressPlan::make(recipe).value();
}

// A plan with an edit made by hand: its document has changes not saved.
planning::PlanDocument editedDocument() {
    planning::PlanDocument document(
        needsPlan("10.0.0.0/24", {{QStringLiteral("LAN"), ip::Count(50)}, {{}, ip::Count(20)}}));
    if (document.rename(planning::RowNumber(2), QStringLiteral("办公室, \"二楼\"")))
        qFatal("the rename was refused");
    return document;
}

// The page as the session sees it.
class Holder : public planner::PlanDocumentHolder {
public:
    std::optional<planning::PlanDocument> shown;
    int cleared = 0;

    planning::PlanDocument* document() override { return shown ? &*shown : nullptr; }
    void openDocument(planning::PlanDocument document) override {
        shown.emplace(std::move(document));
    }
    void clearDocument() override {
        shown.reset();
        ++cleared;
    }
};

using Dialogs = ScriptedPlanFileDialogs;

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace sessiontest

using namespace sessiontest;

Q_DECLARE_METATYPE(planner::UnsavedAnswer)

class PlanFileSessionTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void saveThenOpen_data();
    void saveThenOpen();
    void replaceOnlyWhenTold();
    void saveThroughLink();
    void changesAskFirst_data();
    void changesAskFirst();
    void refusedFiles_data();
    void refusedFiles();
    void failedSave();
    void titles();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Holder m_holder;
    Dialogs m_dialogs;
    std::unique_ptr<planner::PlanFileSession> m_session;
    QStringList m_messages;
};

void PlanFileSessionTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_holder = Holder();
    m_dialogs = Dialogs();
    m_messages.clear();
    m_session = std::make_unique<planner::PlanFileSession>(m_holder, m_dialogs, nullptr);
    connect(m_session.get(), &planner::PlanFileSession::message, this,
            [this](const QString& text, bool problem) {
                m_messages << (problem ? QStringLiteral("problem: ") : QString()) + text;
            });
}

void PlanFileSessionTest::saveThenOpen_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "plan"
                                  << "plan.tavrelplan";
    QTest::newRow("a dot and no extension") << "plan."
                                            << "plan.tavrelplan";
    QTest::newRow("the extension") << "plan.tavrelplan"
                                   << "plan.tavrelplan";
    QTest::newRow("another extension") << "plan.json"
                                       << "plan.json";
    QTest::newRow("a Chinese name in a folder with a dot") << "版本.2/新规划"
                                                           << "版本.2/新规划.tavrelplan";
}

// Save As writes the plan's file as planning writes it, under the name typed with the extension
// added when it has none; opening the file shows the same plan, whose file is the same bytes.
void PlanFileSessionTest::saveThenOpen() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("版本.2")));
    m_holder.shown.emplace(editedDocument());
    const QByteArray expected = planning::planFileBytes(m_holder.shown->plan());
    QSignalSpy titles(m_session.get(), &planner::PlanFileSession::titleChanged);
    QCOMPARE(m_session->windowTitle(), QStringLiteral("未命名[*] — 子网规划"));
    QVERIFY(m_session->isModified());

    m_dialogs.paths.push_back(m_dir->filePath(typed));
    QVERIFY(m_session->saveAs());
    const QString path = m_dir->filePath(saved);
    QCOMPARE(m_dialogs.asked, QStringList{"save 子网规划.tavrelplan"});
    QCOMPARE(readFile(path), expected);
    QCOMPARE(m_session->path(), path);
    QVERIFY(!m_session->isModified());
    QVERIFY(!titles.isEmpty());
    QCOMPARE(m_session->windowTitle(),
             QFileInfo(saved).fileName() + QStringLiteral("[*] — 子网规划"));
    QCOMPARE(m_messages, QStringList{"已保存到 " + QDir::toNativeSeparators(path) + "。"});

    // Save goes to the same file without a question.
    m_dialogs.asked.clear();
    QVERIFY(m_session->save());
    QCOMPARE(m_dialogs.asked, QStringList());

    Holder other;
    Dialogs otherDialogs;
    planner::PlanFileSession opening(other, otherDialogs, nullptr);
    otherDialogs.paths.push_back(path);
    QVERIFY(opening.open());
    QVERIFY(other.shown);
    QVERIFY(!opening.isModified());
    QVERIFY(other.shown->plan().hasSameEntries(m_holder.shown->plan()));
    QCOMPARE(planning::planFileBytes(other.shown->plan()), expected);
    QCOMPARE(opening.path(), path);
    QCOMPARE(opening.windowTitle(), m_session->windowTitle());
}

// A file of the name chosen, or of the name with its extension added, is replaced only when the
// user says so; otherwise nothing is written and the plan keeps its changes.
void PlanFileSessionTest::replaceOnlyWhenTold() {
    m_holder.shown.emplace(editedDocument());
    const QString path = m_dir->filePath(QStringLiteral("kept.tavrelplan"));
    writeFile(path, "old bytes");

    m_dialogs.paths.push_back(m_dir->filePath(QStringLiteral("kept")));
    m_dialogs.replace.push_back(false);
    QVERIFY(!m_session->saveAs());
    QCOMPARE(m_dialogs.asked, QStringList({"save 子网规划.tavrelplan", "replace kept.tavrelplan"}));
    QCOMPARE(readFile(path), QByteArray("old bytes"));
    QVERIFY(m_session->isModified());
    QCOMPARE(m_session->path(), QString());

    m_dialogs.paths.push_back(path);
    m_dialogs.replace.push_back(true);
    QVERIFY(m_session->saveAs());
    QCOMPARE(readFile(path), planning::planFileBytes(m_holder.shown->plan()));
}

// Saving over a symbolic link writes the file it leads to; the link stays a link.
void PlanFileSessionTest::saveThroughLink() {
    m_holder.shown.emplace(editedDocument());
    const QString target = m_dir->filePath(QStringLiteral("target.tavrelplan"));
    const QString link = m_dir->filePath(QStringLiteral("link.tavrelplan"));
    writeFile(target, "old");
    QVERIFY(QFile::link(target, link));
    m_dialogs.paths.push_back(link);
    m_dialogs.replace.push_back(true);
    QVERIFY(m_session->saveAs());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(target), planning::planFileBytes(m_holder.shown->plan()));
}

void PlanFileSessionTest::changesAskFirst_data() {
    QTest::addColumn<QString>("action"); // new, open or close
    QTest::addColumn<bool>("named");     // the plan was saved to a file before its last edit
    QTest::addColumn<UnsavedAnswer>("answer");
    QTest::addColumn<bool>("saveAsCancelled");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("written"); // the plan's file holds the plan with its changes

    for (const char* action : {"new", "open", "close"}) {
        QTest::addRow("%s, cancel", action)
            << action << true << UnsavedAnswer::Cancel << false << false << false;
        QTest::addRow("%s, don't save", action)
            << action << true << UnsavedAnswer::Discard << false << true << false;
        QTest::addRow("%s, save to its file", action)
            << action << true << UnsavedAnswer::Save << false << true << true;
        QTest::addRow("%s, save, untitled", action)
            << action << false << UnsavedAnswer::Save << false << true << true;
        QTest::addRow("%s, save, untitled, Save As cancelled", action)
            << action << false << UnsavedAnswer::Save << true << false << false;
    }
}

// New, Open and closing ask before a plan's changes go: cancel keeps everything, don't save
// lets them go, save writes them first (through Save As for a plan never saved) and a save
// cancelled cancels the whole.
void PlanFileSessionTest::changesAskFirst() {
    QFETCH(QString, action);
    QFETCH(bool, named);
    QFETCH(UnsavedAnswer, answer);
    QFETCH(bool, saveAsCancelled);
    QFETCH(bool, done);
    QFETCH(bool, written);

    const QString file = m_dir->filePath(QStringLiteral("plan.tavrelplan"));
    const QString other = m_dir->filePath(QStringLiteral("other.tavrelplan"));
    const planning::AddressPlan otherPlan =
        needsPlan("2001:db8::/56", {{QStringLiteral("v6"), ip::Count(300)}});
    writeFile(other, planning::planFileBytes(otherPlan));
    m_holder.shown.emplace(editedDocument());
    if (named) {
        m_dialogs.paths.push_back(file);
        QVERIFY(m_session->saveAs());
        QVERIFY(!m_holder.shown->rename(planning::RowNumber(1), QStringLiteral("renamed")));
    }
    QVERIFY(m_session->isModified());
    const QByteArray before = readFile(file);
    const QByteArray edited = planning::planFileBytes(m_holder.shown->plan());
    m_dialogs.asked.clear();
    m_dialogs.unsaved.push_back(answer);
    if (answer == UnsavedAnswer::Save && !named)
        m_dialogs.paths.push_back(saveAsCancelled ? QString() : file);
    if (action == QLatin1String("open") && done)
        m_dialogs.paths.push_back(other);

    bool result = false;
    if (action == QLatin1String("new"))
        result = m_session->newPlan();
    else if (action == QLatin1String("open"))
        result = m_session->open();
    else
        result = m_session->mayDiscard();
    QCOMPARE(result, done);

    QStringList asked{QStringLiteral("unsaved ") +
                      (named ? QStringLiteral("plan.tavrelplan") : QStringLiteral("未命名"))};
    if (answer == UnsavedAnswer::Save && !named)
        asked << QStringLiteral("save 子网规划.tavrelplan");
    if (action == QLatin1String("open") && done)
        asked << QStringLiteral("open");
    QCOMPARE(m_dialogs.asked, asked);
    QCOMPARE(readFile(file), written ? edited : before);

    if (!done) {
        QVERIFY(m_holder.shown);
        QVERIFY(m_session->isModified());
        QCOMPARE(planning::planFileBytes(m_holder.shown->plan()), edited);
    } else if (action == QLatin1String("new")) {
        QVERIFY(!m_holder.shown);
        QCOMPARE(m_session->path(), QString());
        QCOMPARE(m_session->windowTitle(), QStringLiteral("子网规划"));
    } else if (action == QLatin1String("open")) {
        QVERIFY(m_holder.shown->plan().hasSameEntries(otherPlan));
        QCOMPARE(m_session->path(), other);
    } else {
        QCOMPARE(m_holder.cleared, 0); // closing leaves the plan to the window
    }
}

void PlanFileSessionTest::refusedFiles_data() {
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all; "/": a folder
    QTest::addColumn<QString>("message");  // FILE stands for the file's path

    const QByteArray head = "{\n  \"format\": \"tavrel-plan\",\n  \"version\": 1,\n"
                            "  \"block\": \"10.0.0.0/24\",\n  \"way\": \"count\",\n"
                            "  \"count\": 4";
    QTest::newRow("not JSON") << QByteArray("{\n  \"format\": \"tavrel-plan\",\n  oops\n}\n")
                              << "无法打开计划文件 FILE（第 3 行）：文件不是有效的 JSON";
    QTest::newRow("a newer version")
        << QByteArray("{\n  \"format\": \"tavrel-plan\",\n  \"version\": 2\n}\n")
        << "无法打开计划文件 FILE（第 3 行的 "
           "\"version\"）：文件由更新版本的程序保存，本程序无法读取";
    QTest::newRow("overlapping entries")
        << head + ",\n  \"entries\": [\n"
                  "    {\"block\": \"10.0.0.0/26\", \"kind\": \"allocated\", \"name\": \"a\"},\n"
                  "    {\"block\": \"10.0.0.32/27\", \"kind\": \"allocated\", \"name\": \"b\"}\n"
                  "  ]\n}\n"
        << "无法打开计划文件 FILE（第 9 行的 \"block\"）：与第 8 行的地址块重叠";
    QTest::newRow("a block the planner refuses")
        << QByteArray("{\n  \"format\": \"tavrel-plan\",\n  \"version\": 1,\n"
                      "  \"block\": \"10.0.0.0/33\",\n  \"way\": \"count\",\n  \"count\": 4\n}\n")
        << "无法打开计划文件 FILE（第 4 行的 \"block\"）：IPv4 地址只有 32 位，前缀长度最大是 32。";
    QTest::newRow("no such file") << QByteArray()
                                  << "无法打开计划文件 FILE：No such file or directory";
    QTest::newRow("a folder") << QByteArray("/") << "无法打开计划文件 FILE：Is a directory";
}

// A file that cannot be read as a plan is refused with its reason and place; the plan shown, its
// changes and its file stay as they were.
void PlanFileSessionTest::refusedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir->filePath(QStringLiteral("bad.tavrelplan"));
    if (bytes == "/")
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("bad.tavrelplan")));
    else if (!bytes.isNull())
        writeFile(path, bytes);
    const QString kept = m_dir->filePath(QStringLiteral("kept.tavrelplan"));
    m_holder.shown.emplace(editedDocument());
    m_dialogs.paths.push_back(kept);
    QVERIFY(m_session->saveAs());
    QVERIFY(!m_holder.shown->rename(planning::RowNumber(1), QStringLiteral("changed")));
    const QByteArray shown = planning::planFileBytes(m_holder.shown->plan());
    m_messages.clear();

    m_dialogs.unsaved.push_back(UnsavedAnswer::Discard);
    m_dialogs.paths.push_back(path);
    QVERIFY(!m_session->open());
    QCOMPARE(m_messages, QStringList{QStringLiteral("problem: ") +
                                     QString(message).replace(QLatin1String("FILE"),
                                                              QDir::toNativeSeparators(path))});
    QVERIFY(m_holder.shown);
    QCOMPARE(planning::planFileBytes(m_holder.shown->plan()), shown);
    QVERIFY(m_session->isModified());
    QCOMPARE(m_session->path(), kept);
}

// A save that fails says so and keeps the plan's changes marked and its file as it was.
void PlanFileSessionTest::failedSave() {
    m_holder.shown.emplace(editedDocument());
    const QString notAFolder = m_dir->filePath(QStringLiteral("file"));
    writeFile(notAFolder, "x");
    m_dialogs.paths.push_back(notAFolder + QStringLiteral("/plan"));
    QVERIFY(!m_session->saveAs());
    QVERIFY(m_session->isModified());
    QCOMPARE(m_session->path(), QString());
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].startsWith(QStringLiteral("problem: 无法保存")),
             qPrintable(m_messages[0]));
    QVERIFY(m_messages[0].contains(QStringLiteral("plan.tavrelplan")));
}

// The title names the file with Qt's mark of changes; a window with no plan has its own title,
// and Save with no plan asks nothing; a plan never saved asks before it goes.
void PlanFileSessionTest::titles() {
    QCOMPARE(m_session->windowTitle(), QStringLiteral("子网规划"));
    QVERIFY(!m_session->isModified());
    QVERIFY(!m_session->save());
    QCOMPARE(m_dialogs.asked, QStringList());
    QVERIFY(m_session->mayDiscard());

    // A plan never saved is a change, edited or not.
    m_holder.shown.emplace(needsPlan("10.0.0.0/24", {{{}, ip::Count(5)}}));
    QVERIFY(m_session->isModified());
    QCOMPARE(m_session->windowTitle(), QStringLiteral("未命名[*] — 子网规划"));
    m_dialogs.unsaved.push_back(UnsavedAnswer::Cancel);
    QVERIFY(!m_session->newPlan());
    QCOMPARE(m_dialogs.asked, QStringList{"unsaved 未命名"});

    // Saved, it goes without a question.
    m_dialogs.paths.push_back(m_dir->filePath(QStringLiteral("five")));
    QVERIFY(m_session->saveAs());
    QVERIFY(!m_session->isModified());
    m_dialogs.asked.clear();
    QVERIFY(m_session->newPlan());
    QCOMPARE(m_dialogs.asked, QStringList());
}

QTEST_MAIN(PlanFileSessionTest)
#include "tst_planfilesession.moc"
