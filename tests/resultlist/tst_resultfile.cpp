// Saving the list to a file in the situations users meet: what each save reports, the bytes
// every name holds afterwards, and the link count, owner, group and mode of the saved file.
// Where permissions matter the save runs as an ordinary user. Also the bytes the text becomes,
// and saves in a folder whose name is not valid UTF-8.
#include "bytenamedfolder.h"
#include "filesizelimit.h"
#include "ordinaryuser.h"
#include "smalldisk.h"

#include "resultlist/keptcontent.h"
#include "resultlist/qtfilesave.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultfile.h"
#include "resultlist/savedtext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

using resultlist::ResultDocument;
using resultlist::SaveOutcome;
using Kind = SaveOutcome::Kind;

namespace {

// The situations a row can ask for. The switch in save() builds each of them; NewFile,
// MissingFolder and LongName need nothing built there and differ by the chosen name alone.
// folderNamedInAnotherEncoding() uses four of them with a builder of its own.
enum class Setup {
    NewFile,
    ExistingFile,
    ReadOnlyFolder,
    ReadOnlyFolderReadOnlyFile,
    NewFileInReadOnlyFolder,
    ReadOnlyFile,
    HardLink,
    OtherOwner,
    OtherOwnerReadOnly,
    OtherGroup,
    Symlink,
    DanglingSymlink,
    Mode600,
    NullDevice,
    FullDevice,
    Pipe,
    PipeWithoutReader,
    SymlinkLoop,
    MissingFolder,
    FolderAsFile,
    LongName,
    FullDisk,
    FullDiskHardLink,
    FileSizeLimitHardLink,
    HardLinkSavedByAnotherInstance,
};

// 21 bytes that are neither the start of the list nor made of 'f' alone, so snapshot() can tell
// them from a partly written list and from the disk's filler.
const QByteArray oldText("the previous result\r\n");

// A list larger than the small disk, with Chinese text in it.
void fillDocument(ResultDocument& document) {
    // initTestCase() looks for the GBK bytes of this line's Chinese, so the line has to keep it.
    document.appendLine(QStringLiteral("10.000.000.000  是 A 类IP地址"));
    for (int i = 1; i <= 3000; ++i)
        document.appendLine(
            QStringLiteral("%1>\t10.%2.0.1\tTO\t10.%2.255.254").arg(i).arg(i % 256));
    document.appendLine(QString());
}

// A file that cannot be opened gives a marker instead of an empty array, so a missing file is not
// mistaken for an empty one in a comparison.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Sets the mode after the bytes are written, so a read-only mode such as 0444 does not stand in
// the way of the writing, and the umask does not trim it. Replaces what the file held; a failed
// write ends the whole run, since no test means anything without its starting state.
void writeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile file(path);
    // write() may only fill QFile's buffer; flush() hands the bytes to the system, which is where
    // a full disk would show.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The path in the bytes the POSIX calls take. The result is a temporary: its constData() is good
// until the end of the full expression, so it is passed straight into a call and not stored.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// lchown() changes a symbolic link itself and does not follow it. The dangling link and the links
// in a loop depend on this, as they lead to no file whose owner could be changed.
void own(const QString& path, uid_t uid, gid_t gid) {
    if (::lchown(native(path).constData(), uid, gid) != 0)
        qFatal("cannot give %s away", qPrintable(path));
}

// Describes the name itself, not what a link leads to. A name that is not there comes back with a
// link count of 0, which save() reads as "no file", both before and after the save.
struct stat statOf(const QString& path) {
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        st.st_nlink = 0;
    return st;
}

// Every entry below a folder: links with their targets, nodes by kind, files by what they hold.
QStringList snapshot(const QString& folder, const QByteArray& saved) {
    // Relative names keep the entries the same from run to run, though the temporary folder's name
    // changes.
    QStringList entries;
    // Hidden brings in temporary files whose names begin with a dot; System brings in pipes,
    // devices and links that lead nowhere. Without them leftovers and special nodes would go
    // unseen. Links to folders are not followed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // The kind is settled before anything is opened: opening a pipe that has no writer would
        // block, and a device may give bytes without end.
        const struct stat st = statOf(path);
        if (S_ISLNK(st.st_mode)) {
            // The target comes back as an absolute path even for a link made with a relative one,
            // hence the %1 for the test's folder in the rows of save_data().
            entries << name + QStringLiteral(" -> ") + QFile::symLinkTarget(path);
        } else if (S_ISDIR(st.st_mode)) {
            entries << name + QLatin1Char('/');
        } else if (S_ISCHR(st.st_mode)) {
            entries << name + QStringLiteral(": device");
        } else if (S_ISFIFO(st.st_mode)) {
            entries << name + QStringLiteral(": pipe");
        } else {
            const QByteArray bytes = readFile(path);
            // The order of the tests matters. The whole text comes before its beginnings, and
            // empty comes before both "part saved" and "filler": each text starts with an empty
            // one, and zero 'f's in zero bytes would also count as filler.
            QString what;
            if (bytes == saved)
                what = QStringLiteral("saved");
            else if (bytes == oldText)
                what = QStringLiteral("old");
            else if (bytes.isEmpty())
                what = QStringLiteral("empty");
            else if (saved.startsWith(bytes))
                what = QStringLiteral("part saved");
            else if (bytes.count('f') == bytes.size())
                what = QStringLiteral("filler");
            else
                what = QStringLiteral("other: ") + QString::fromLatin1(bytes.left(40).toHex());
            entries << name + QStringLiteral(": ") + what;
        }
    }
    // The iterator promises no order. Sorting is by character code, capitals first, so
    // "disk/Result.txt: old" stands before "disk/filler: filler"; the lists in save_data() have to
    // be written in that order.
    entries.sort();
    return entries;
}

// Reads a named pipe to its end on a thread of its own. The pipe has its reader from the
// start: a writer that will not wait for one finds it there.
class PipeReader {
public:
    // Returns once the first open has been tried, so a save started afterwards finds the reader.
    // The thread is started in the body, not in the initialiser list, because it fills m_bytes,
    // which is constructed after m_thread.
    explicit PipeReader(const QString& path) : m_path(path) {
        std::promise<void> present;
        // The thread refers to a promise on this constructor's stack, so the constructor has to
        // wait for it before returning.
        std::future<void> reading = present.get_future();
        m_thread = std::thread([this, &present] {
            // Opened without waiting for a writer, then once more waiting for one, since a pipe
            // that never had a writer reads as ended.
            const int first = ::open(native(m_path).constData(), O_RDONLY | O_NONBLOCK);
            // Signalled even if the open failed; otherwise the constructor would wait for ever.
            present.set_value();
            // Blocks until a writer opens the pipe. The first descriptor stays open meanwhile, so
            // there is no moment without a reader, and text already written by a quick writer that
            // has closed again is not lost.
            const int fd = ::open(native(m_path).constData(), O_RDONLY);
            if (first >= 0)
                ::close(first);
            if (fd < 0)
                return;
            char buffer[4096];
            // read() gives 0 once the last writer has closed and the pipe is drained, which ends
            // the loop; an error ends it too.
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                m_bytes.append(buffer, n);
            ::close(fd);
        });
        reading.wait();
    }
    // Waits for the end of the text; a reader still waiting for a writer is let go.
    QByteArray finish() {
        // Opening and closing the writing end releases a thread still blocked in its second open,
        // which then reads what is left and the end. O_NONBLOCK keeps this call from waiting
        // itself: when the thread has already finished there is no reader, the open fails, and the
        // join returns at once.
        const int fd = ::open(native(m_path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        // The bytes may be read only after the join, as the thread appends to them without a lock.
        // A second call would join a thread already joined, which throws, so finish() is called
        // once.
        m_thread.join();
        return m_bytes;
    }
    // A test that returns early on a failed check has not called finish(). Destroying a thread
    // that is still joinable would terminate the program.
    ~PipeReader() {
        if (m_thread.joinable())
            finish();
    }

private:
    QString m_path;
    std::thread m_thread;
    // Belongs to the thread until finish() has joined it.
    QByteArray m_bytes;
};

// Another instance saving the same file in place: it holds the file's lock while it writes
// its own text in two halves, a moment apart.
class AnotherInstanceSaving {
public:
    // 6000 bytes of one letter that is not the list's beginning, so whatever remains of them in
    // the file makes snapshot() report "other".
    static QByteArray text() { return QByteArray(6000, 'o'); }

    // Returns with the lock held and the first half written, so the save that follows starts in
    // the middle of the other one. Closing the descriptor at the end of the thread gives the lock
    // back.
    explicit AnotherInstanceSaving(const QString& path) {
        std::promise<void> locked;
        std::future<void> holding = locked.get_future();
        m_thread = std::thread([path, &locked] {
            // Opened without O_TRUNC: the file is emptied only once the lock is held, as the lock
            // is what allows a change.
            const int fd = ::open(native(path).constData(), O_WRONLY | O_CLOEXEC);
            ::flock(fd, LOCK_EX);
            const QByteArray bytes = text();
            const qsizetype half = bytes.size() / 2;
            // The first 3000 bytes. The descriptor's position then stands at 3000, so a save that
            // did not wait for the lock would have the second half written into the middle of its
            // text.
            const bool firstHalf =
                ::ftruncate(fd, 0) == 0 && ::write(fd, bytes.constData(), half) == half;
            // Signalled whether or not the half was written, so that the constructor does not
            // hang.
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            if (firstHalf && ::write(fd, bytes.constData() + half, bytes.size() - half) < 0)
                qWarning("the other instance could not write its second half");
            ::close(fd);
        });
        holding.wait();
    }
    // Waits until the second half is written and the lock is released, so the checks after the
    // save see a file nobody is still writing to.
    ~AnotherInstanceSaving() { m_thread.join(); }

private:
    std::thread m_thread;
};

// Saves on a thread of its own, so that a save that would wait for ever fails the test instead
// of hanging it: after a while a reader opens the chosen name, which lets a save that waits for
// a pipe's reader go on. Gives nothing when it had to.
std::optional<SaveOutcome> saveWithoutHanging(const ResultDocument& document, const QString& path) {
    // The document is taken by reference: the thread has ended on each way out of this function,
    // as both wait for it.
    std::future<SaveOutcome> saving = std::async(
        std::launch::async, [&document, path] { return resultlist::saveDocument(document, path); });
    // Far longer than the 300 ms the other instance holds its lock, so waiting for that lock does
    // not count as hanging.
    if (saving.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        return saving.get();
    PipeReader reader(path);
    // The save has to end before finish() is called, so that the reader is there for as long as
    // the save writes.
    saving.wait();
    reader.finish();
    // The save did end, but only with help, so its outcome is withheld and save() fails with its
    // message about the pipe.
    return std::nullopt;
}

// Gives every folder below `top` its owner's write permission back, so that it can be removed.
void unlock(const QString& top) {
    // Listing a folder takes read and search permission, which mode 0555 leaves; it is removing
    // the entries that needs the write permission given back here.
    QDirIterator it(top, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QFile::setPermissions(top, QFile::permissions(top) | QFile::WriteOwner);
    while (it.hasNext()) {
        const QString dir = it.next();
        // Changing a link's permissions would change those of the folder it leads to, which may
        // lie elsewhere.
        if (!QFileInfo(dir).isSymLink())
            QFile::setPermissions(dir, QFile::permissions(dir) | QFile::WriteOwner);
    }
}

} // namespace

// Lets addColumn() and QFETCH carry these types through a test's table. The macro has to stand
// outside any namespace and after the types are complete.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(SaveOutcome::Cause)

// The list's text with its size known before it is written, as a plan's CSV has it.
class KnownSizeText : public resultlist::SavedText {
public:
    // The count is given by the caller and not checked here; failuresSayWhatHappened() passes the
    // size of the expected bytes. The document is held by reference and has to outlive this
    // object.
    KnownSizeText(const ResultDocument& document, quint64 bytes)
        : m_document(document), m_bytes(bytes) {}
    qint64 textSizeEstimate() const override { return m_document.textSizeEstimate(); }
    bool writeText(QIODevice& device) const override { return m_document.writeText(device); }
    // The one answer that differs from the plain document's behaviour in the rows: with it a full
    // disk is expected to give NoRoom, without it a write error.
    std::optional<quint64> exactBytes() const override { return m_bytes; }

private:
    const ResultDocument& m_document;
    quint64 m_bytes;
};

// Qt Test runs initTestCase() first, then each private slot once for each row that the slot of the
// same name with _data has filled in. The list and its expected bytes are made once and shared by
// the tests, which only read them, so no test depends on another's files. Each test makes its own
// temporary folder.
class ResultFileTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void save_data();
    void save();
    void failuresSayWhatHappened_data();
    void failuresSayWhatHappened();
    void bytes_data();
    void bytes();
    void wholeBasicPlane();
    void keptContent_data();
    void keptContent();
    void folderNamedInAnotherEncoding_data();
    void folderNamedInAnotherEncoding();
    // The save of systems without the POSIX calls, run here through its own entry.
    void qtFileSave_data();
    void qtFileSave();

private:
    ResultDocument m_document;
    // The list's text as Qt's own GBK encoder writes it, a measure that does not come from the
    // save being tested.
    QByteArray m_saved;
};

// If a check fails here, Qt Test skips the remaining tests, as their comparisons would rest on a
// wrong expectation.
void ResultFileTest::initTestCase() {
    fillDocument(m_document);
    m_saved = QStringEncoder("GBK").encode(m_document.text());
    // The list must overflow the 4096-byte limit. It is also more than a Linux pipe holds by
    // default, so the pipe row needs a reader that drains the pipe while the save writes.
    QVERIFY(m_saved.size() > 64 * 1024);
    // Makes sure the encoder really wrote the Chinese. With replacement characters on both sides
    // the later comparisons could agree and prove nothing.
    const QByteArray chinese = QStringEncoder("GBK").encode(QStringLiteral("是 A 类"));
    QVERIFY(m_saved.contains(chinese));
}

// Each row names a situation and everything expected after it. The entries in "after" must be in
// snapshot()'s order and wording, and %1 in them stands for the test's folder, whose path is not
// known until save() runs.
void ResultFileTest::save_data() {
    QTest::addColumn<Setup>("setup");
    // The name chosen in the dialog, below the test's folder.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<Kind>("outcome");
    // The system's reason, when the file cannot be created.
    QTest::addColumn<QString>("reason");
    // Everything in the test's folder afterwards.
    QTest::addColumn<QStringList>("after");
    // The file that holds the text (the chosen name, or where its links lead) and its link
    // count afterwards (0: there is none).
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("links");

    // The reasons are taken from strerror() and not spelled out, so the rows hold whatever
    // language the system's messages are in.
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    const QString r = QStringLiteral("Result.txt");

    QTest::newRow("new file") << Setup::NewFile << r << Kind::Saved << QString()
                              << QStringList{"Result.txt: saved"} << r << 1;
    QTest::newRow("existing file") << Setup::ExistingFile << r << Kind::Saved << QString()
                                   << QStringList{"Result.txt: saved"} << r << 1;
    // Nothing can be created in or renamed into a folder of mode 0555, so the text can reach the
    // file only by being written into it.
    QTest::newRow("read-only folder, writable file")
        << Setup::ReadOnlyFolder << "locked/Result.txt" << Kind::Saved << QString()
        << QStringList{"locked/", "locked/Result.txt: saved"} << "locked/Result.txt" << 1;
    // Neither way is open here: the folder takes no new file and the file takes no writing.
    QTest::newRow("read-only folder, read-only file")
        << Setup::ReadOnlyFolderReadOnlyFile << "locked/Result.txt" << Kind::CannotCreate << denied
        << QStringList{"locked/", "locked/Result.txt: old"} << "locked/Result.txt" << 1;
    QTest::newRow("read-only folder, new file")
        << Setup::NewFileInReadOnlyFolder << "locked/Result.txt" << Kind::CannotCreate << denied
        << QStringList{"locked/"} << "locked/Result.txt" << 0;
    // The folder would allow the file to be replaced by a new one. The row expects the file's own
    // read-only mode to be respected all the same.
    QTest::newRow("read-only file in a writable folder")
        << Setup::ReadOnlyFile << r << Kind::CannotCreate << denied
        << QStringList{"Result.txt: old"} << r << 1;
    // Putting a new file in the name's place would leave the old text under Other.txt and a count
    // of 1. Both names saved and a count of 2 show that the shared file itself was written.
    QTest::newRow("second hard link")
        << Setup::HardLink << r << Kind::Saved << QString()
        << QStringList{"Other.txt: saved", "Result.txt: saved"} << r << 2;
    // A replacement made by the user would belong to the user; save() checks that the owner is
    // still the one from before.
    QTest::newRow("other owner, writable") << Setup::OtherOwner << r << Kind::Saved << QString()
                                           << QStringList{"Result.txt: saved"} << r << 1;
    QTest::newRow("other owner, read-only") << Setup::OtherOwnerReadOnly << r << Kind::CannotCreate
                                            << denied << QStringList{"Result.txt: old"} << r << 1;
    // An ordinary user cannot give a new file to a group they do not belong to, so keeping the
    // group rules out a replacement.
    QTest::newRow("group the user is not in") << Setup::OtherGroup << r << Kind::Saved << QString()
                                              << QStringList{"Result.txt: saved"} << r << 1;
    // The link has to survive and its target take the text, so owner, group, mode and link count
    // are looked up on the target.
    QTest::newRow("symbolic link")
        << Setup::Symlink << r << Kind::Saved << QString()
        << QStringList{"Result.txt -> %1/files/target.txt", "files/", "files/target.txt: saved"}
        << "files/target.txt" << 1;
    // The file is created where the link leads. As it was not there before, save() checks it as a
    // new file.
    QTest::newRow("dangling symbolic link")
        << Setup::DanglingSymlink << r << Kind::Saved << QString()
        << QStringList{"Result.txt -> %1/target.txt", "target.txt: saved"} << "target.txt" << 1;
    QTest::newRow("mode 600") << Setup::Mode600 << r << Kind::Saved << QString()
                              << QStringList{"Result.txt: saved"} << r << 1;
    // The entry must still read "device" afterwards: a save that put a file in its place would
    // show as "saved".
    QTest::newRow("device that takes everything")
        << Setup::NullDevice << "null" << Kind::Saved << QString() << QStringList{"null: device"}
        << "null" << 1;
    QTest::newRow("device that is always full")
        << Setup::FullDevice << "full" << Kind::WriteError << QString()
        << QStringList{"full: device"} << "full" << 1;
    QTest::newRow("named pipe") << Setup::Pipe << "pipe" << Kind::Saved << QString()
                                << QStringList{"pipe: pipe"} << "pipe" << 1;
    // ENXIO is what a writer that will not wait gets from a pipe nobody reads. A save that waited
    // instead would be caught by saveWithoutHanging().
    QTest::newRow("named pipe without a reader")
        << Setup::PipeWithoutReader << "pipe" << Kind::CannotCreate
        << QString::fromLocal8Bit(std::strerror(ENXIO)) << QStringList{"pipe: pipe"} << "pipe" << 1;
    // No file can be reached, so the count is that of the link itself, which statOf() does not
    // follow.
    QTest::newRow("symbolic links in a loop")
        << Setup::SymlinkLoop << r << Kind::CannotCreate
        << QString::fromLocal8Bit(std::strerror(ELOOP))
        << QStringList{"Loop.txt -> %1/Result.txt", "Result.txt -> %1/Loop.txt"} << r << 1;
    // The empty list also says that the missing folder was not created on the way.
    QTest::newRow("missing folder")
        << Setup::MissingFolder << "missing/Result.txt" << Kind::CannotCreate
        << QString::fromLocal8Bit(std::strerror(ENOENT)) << QStringList{} << "missing/Result.txt"
        << 0;
    // The file inside is the one looked at, to show that the folder and its content were left
    // alone.
    QTest::newRow("folder chosen as the file")
        << Setup::FolderAsFile << r << Kind::CannotCreate
        << QString::fromLocal8Bit(std::strerror(EISDIR))
        << QStringList{"Result.txt/", "Result.txt/inside.txt: old"} << "Result.txt/inside.txt" << 1;
    // 304 characters, above the 255 bytes that the usual Linux file systems allow for a name.
    const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".txt");
    QTest::newRow("name longer than the system allows")
        << Setup::LongName << longName << Kind::CannotCreate
        << QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)) << QStringList{} << longName << 0;
    // The old text is still there and no partial or temporary file stands beside it. The outcome
    // is the plain write error; the old text being put back is reported by a kind of its own, in
    // the next row.
    QTest::newRow("full disk") << Setup::FullDisk << "disk/Result.txt" << Kind::WriteError
                               << QString()
                               << QStringList{"disk/", "disk/Result.txt: old",
                                              "disk/filler: filler"}
                               << "disk/Result.txt" << 1;
    // Written in place: a text that cannot fit is not begun, and one that fails all the same
    // makes way for the old text again.
    QTest::newRow("full disk, second hard link")
        << Setup::FullDiskHardLink << "disk/Result.txt" << Kind::WriteErrorOldTextKept << QString()
        << QStringList{"disk/", "disk/Other.txt: old", "disk/Result.txt: old",
                       "disk/filler: filler"}
        << "disk/Result.txt" << 2;
    // The limit of 4096 bytes has room for the 21 old bytes but not for the list, so the writing
    // breaks off partway while the old text can still be put back.
    QTest::newRow("file size limit reached, second hard link")
        << Setup::FileSizeLimitHardLink << r << Kind::WriteErrorOldTextKept << QString()
        << QStringList{"Other.txt: old", "Result.txt: old"} << r << 2;
    // The user's list has to win whole under both names: any 'o' left over means that the two
    // saves ran into each other.
    QTest::newRow("second hard link saved by another instance at the same time")
        << Setup::HardLinkSavedByAnotherInstance << r << Kind::Saved << QString()
        << QStringList{"Other.txt: saved", "Result.txt: saved"} << r << 2;
}

// Builds the situation with the rights the test was started with, saves as an ordinary user, then
// goes back to those rights to compare the folder and the file with the row.
void ResultFileTest::save() {
    QFETCH(Setup, setup);
    QFETCH(QString, chosen);
    QFETCH(Kind, outcome);
    QFETCH(QString, reason);
    QFETCH(QStringList, after);
    QFETCH(QString, file);
    QFETCH(int, links);

    const bool root = OrdinaryUser::rootBehind();
    const uid_t user = OrdinaryUser::uid();
    const gid_t group = OrdinaryUser::gid();
    // Giving a file to owner or group 0 and making device nodes are reserved to root; the other
    // rows run without it.
    const bool needsRoot = setup == Setup::OtherOwner || setup == Setup::OtherOwnerReadOnly ||
                           setup == Setup::OtherGroup || setup == Setup::NullDevice ||
                           setup == Setup::FullDevice;
    if (needsRoot && !root)
        QSKIP("needs root to make a file of another owner or group, or a device node");

    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString dir = top.path();
    auto at = [&](const QString& name) { return dir + QLatin1Char('/') + name; };
    // The folder was made by whoever runs the test. The ordinary user has to own it to create
    // files in it.
    own(dir, user, group);
    // Declared after the folder, so that on an early return both are destroyed before the folder
    // is removed.
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<PipeReader> reader;

    switch (setup) {
    case Setup::NewFile:
    case Setup::MissingFolder:
    case Setup::LongName:
        break;
    case Setup::ExistingFile:
        writeFile(at(chosen), oldText, 0640);
        own(at(chosen), user, group);
        break;
    case Setup::ReadOnlyFolder:
    case Setup::ReadOnlyFolderReadOnlyFile:
    case Setup::NewFileInReadOnlyFolder:
        QVERIFY(QDir(dir).mkdir(QStringLiteral("locked")));
        // The file goes in, and everything gets its owner, before the folder loses its write
        // permission; afterwards an ordinary user could no longer create it.
        if (setup != Setup::NewFileInReadOnlyFolder) {
            writeFile(at(chosen), oldText,
                      setup == Setup::ReadOnlyFolder ? mode_t(0644) : mode_t(0444));
            own(at(chosen), user, group);
        }
        own(at(QStringLiteral("locked")), user, group);
        QVERIFY(::chmod(native(at(QStringLiteral("locked"))).constData(), 0555) == 0);
        break;
    case Setup::ReadOnlyFile:
        writeFile(at(chosen), oldText, 0444);
        own(at(chosen), user, group);
        break;
    case Setup::HardLink:
    case Setup::FileSizeLimitHardLink:
    case Setup::HardLinkSavedByAnotherInstance:
    case Setup::FullDiskHardLink:
    case Setup::FullDisk:
        // The order below matters: mount, old text, second name, filler. Each step needs room that
        // the filler takes away.
        if (setup == Setup::FullDisk || setup == Setup::FullDiskHardLink) {
            disk = std::make_unique<SmallDisk>(at(QStringLiteral("disk")));
            if (!disk->mounted())
                QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") +
                                 disk->error()));
            // Done after the mount, so that it applies to the mounted folder and not to the one
            // hidden beneath it.
            own(at(QStringLiteral("disk")), user, group);
        }
        writeFile(at(chosen), oldText);
        own(at(chosen), user, group);
        if (setup != Setup::FullDisk)
            QVERIFY(
                ::link(native(at(chosen)).constData(),
                       native(QFileInfo(at(chosen)).absolutePath() + QStringLiteral("/Other.txt"))
                           .constData()) == 0);
        // Last, when the old text and its second name are in place.
        if (disk)
            disk->fill(QStringLiteral("filler"));
        break;
    case Setup::OtherOwner:
    case Setup::OtherOwnerReadOnly:
        // In the user's group, so that only the owner differs.
        writeFile(at(chosen), oldText, setup == Setup::OtherOwner ? 0666 : 0644);
        // Root owns the file, so the user's access comes from the group and other bits: 0666 lets
        // them write, 0644 only read.
        own(at(chosen), 0, group);
        break;
    case Setup::OtherGroup:
        writeFile(at(chosen), oldText, 0664);
        // The user still owns the file and may write to it; only the group is foreign.
        own(at(chosen), user, 0);
        break;
    case Setup::Symlink:
        QVERIFY(QDir(dir).mkdir(QStringLiteral("files")));
        own(at(QStringLiteral("files")), user, group);
        writeFile(at(file), oldText);
        own(at(file), user, group);
        // A relative target is resolved from the link's own folder, so it leads to the file
        // written just before.
        QVERIFY(::symlink("files/target.txt", native(at(chosen)).constData()) == 0);
        own(at(chosen), user, group);
        break;
    case Setup::DanglingSymlink:
        // No target.txt is made, so the count taken before the save is 0.
        QVERIFY(::symlink("target.txt", native(at(chosen)).constData()) == 0);
        own(at(chosen), user, group);
        break;
    case Setup::Mode600:
        writeFile(at(chosen), oldText, 0600);
        own(at(chosen), user, group);
        break;
    case Setup::NullDevice:
    case Setup::FullDevice:
        // Nodes of our own stand in for the system's null and full devices.
        QVERIFY(::mknod(native(at(chosen)).constData(), S_IFCHR | 0666,
                        makedev(1, setup == Setup::NullDevice ? 3 : 7)) == 0);
        // mknod() trims the mode by the umask. The node belongs to root, so without this the
        // ordinary user might not be allowed to write to it.
        QVERIFY(::chmod(native(at(chosen)).constData(), 0666) == 0);
        break;
    case Setup::Pipe:
        QVERIFY(::mkfifo(native(at(chosen)).constData(), 0666) == 0);
        own(at(chosen), user, group);
        // Has to be there before the save: a save that does not wait for a reader would otherwise
        // meet the next row's situation.
        reader = std::make_unique<PipeReader>(at(chosen));
        break;
    case Setup::PipeWithoutReader:
        QVERIFY(::mkfifo(native(at(chosen)).constData(), 0666) == 0);
        own(at(chosen), user, group);
        break;
    case Setup::SymlinkLoop:
        // Each link names the other, so following either never arrives at a file.
        QVERIFY(::symlink("Loop.txt", native(at(chosen)).constData()) == 0);
        QVERIFY(::symlink("Result.txt", native(at(QStringLiteral("Loop.txt"))).constData()) == 0);
        own(at(chosen), user, group);
        own(at(QStringLiteral("Loop.txt")), user, group);
        break;
    case Setup::FolderAsFile:
        QVERIFY(QDir(dir).mkdir(chosen));
        writeFile(at(chosen) + QStringLiteral("/inside.txt"), oldText);
        break;
    }
    // Taken when the setup is finished and from the file that will hold the text, not from a link
    // to it.
    const struct stat before = statOf(at(file));

    std::optional<SaveOutcome> saved;
    {
        // The objects in this block go in reverse order: the size limit first, then the other
        // instance, which is waited for, and last the ordinary user. What follows the block runs
        // with the test's own rights again.
        OrdinaryUser ordinary;
        std::unique_ptr<AnotherInstanceSaving> another;
        if (setup == Setup::HardLinkSavedByAnotherInstance)
            another = std::make_unique<AnotherInstanceSaving>(at(chosen));
        // Room for the old text, not for the list.
        std::unique_ptr<FileSizeLimit> limit;
        // Set up last and gone with the block, so that it covers the save and not the checks.
        if (setup == Setup::FileSizeLimitHardLink)
            limit = std::make_unique<FileSizeLimit>(4096);
        saved = saveWithoutHanging(m_document, at(chosen));
    }
    QVERIFY2(saved, "the save waited for a reader of the pipe");
    const SaveOutcome result = *saved;

    // The reason is shown when the kinds differ, as a bare number would not say what went wrong.
    QVERIFY2(result.kind == outcome, qPrintable(result.reason));
    QCOMPARE(result.reason, reason);
    // The bytes that went through the pipe are held by the reader alone; the snapshot can say no
    // more than that the pipe is still a pipe.
    if (reader)
        QCOMPARE(reader->finish(), m_saved);
    for (QString& entry : after)
        entry.replace(QStringLiteral("%1"), dir);
    QCOMPARE(snapshot(dir, m_saved), after);

    // Three cases follow: a file there before and after must be the same in owner, group and mode;
    // one that is there only now must belong to the user; with no links expected there is nothing
    // to compare.
    const struct stat now = statOf(at(file));
    QCOMPARE(int(now.st_nlink), links);
    if (links > 0 && before.st_nlink > 0) {
        // The file keeps its owner, group and mode.
        QCOMPARE(now.st_uid, before.st_uid);
        QCOMPARE(now.st_gid, before.st_gid);
        // The mode includes the kind of node, so a pipe or device turned into a plain file would
        // fail here as well.
        QCOMPARE(now.st_mode, before.st_mode);
    } else if (links > 0) {
        QCOMPARE(now.st_uid, user); // a new file
    }

    // The disk goes first, since a folder with something mounted in it cannot be removed. Then the
    // read-only folder is made writable so that the temporary folder can empty it.
    disk.reset();
    unlock(dir);
}

// "before" says what the chosen name holds at the start: "nothing", "file", "hard link" (with
// Other.txt as the second name) or "pipe".
void ResultFileTest::failuresSayWhatHappened_data() {
    QTest::addColumn<QString>("before");
    // The save on a small disk that a file has filled.
    QTest::addColumn<bool>("fullDisk");
    // The text's size known before it is written.
    QTest::addColumn<bool>("knownSize");
    QTest::addColumn<Kind>("outcome");
    QTest::addColumn<SaveOutcome::Cause>("cause");
    // Whether the chosen name existed when the save began, and whether it still holds what it held
    // then. With no file before, "unchanged" means that there is still none.
    QTest::addColumn<bool>("existed");
    QTest::addColumn<bool>("unchanged");

    using Cause = SaveOutcome::Cause;
    QTest::newRow("full disk, new file")
        << "nothing" << true << false << Kind::WriteError << Cause::DiskFull << false << true;
    QTest::newRow("full disk, the file kept")
        << "file" << true << false << Kind::WriteError << Cause::DiskFull << true << true;
    // A file that was written to and then restored counts as unchanged, because what matters is
    // what it holds in the end.
    QTest::newRow("full disk, written in place and put back")
        << "hard link" << true << false << Kind::WriteErrorOldTextKept << Cause::DiskFull << true
        << true;
    // Differs from the first row in the known size alone, and that turns the write error into
    // NoRoom.
    QTest::newRow("no room for a text of known size, new file")
        << "nothing" << true << true << Kind::NoRoom << Cause::DiskFull << false << true;
    QTest::newRow("no room for a text of known size, the file kept")
        << "file" << true << true << Kind::NoRoom << Cause::DiskFull << true << true;
    // Here too the known size settles it before the file is touched, so no old text has to be put
    // back.
    QTest::newRow("no room for a text of known size, in place")
        << "hard link" << true << true << Kind::NoRoom << Cause::DiskFull << true << true;
    // The last two values are not looked at, as the test ends early when the save succeeds.
    QTest::newRow("room enough for a text of known size")
        << "file" << false << true << Kind::Saved << Cause::Other << false << true;
    QTest::newRow("named pipe without a reader")
        << "pipe" << false << false << Kind::CannotCreate << Cause::PipeUnread << true << true;
}

// What a failed save tells beyond its kind: why, and what the chosen name holds now.
void ResultFileTest::failuresSayWhatHappened() {
    QFETCH(QString, before);
    QFETCH(bool, fullDisk);
    QFETCH(bool, knownSize);
    QFETCH(Kind, outcome);
    QFETCH(SaveOutcome::Cause, cause);
    QFETCH(bool, existed);
    QFETCH(bool, unchanged);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    // The folder exists in each row; with fullDisk the small disk is mounted on it, so the paths
    // are the same either way.
    const QString folder = top.path() + QStringLiteral("/disk");
    QVERIFY(QDir().mkpath(folder));
    std::unique_ptr<SmallDisk> disk;
    if (fullDisk) {
        disk = std::make_unique<SmallDisk>(folder);
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") +
                             disk->error()));
    }
    const QString path = folder + QStringLiteral("/Result.txt");
    if (before == QLatin1String("file") || before == QLatin1String("hard link"))
        writeFile(path, oldText);
    if (before == QLatin1String("hard link"))
        QVERIFY(::link(native(path).constData(), native(folder + "/Other.txt").constData()) == 0);
    if (before == QLatin1String("pipe"))
        QVERIFY(::mkfifo(native(path).constData(), 0666) == 0);
    // After the old text and its second name, which need the room.
    if (disk)
        disk->fill(QStringLiteral("filler"));

    // The exact number of bytes the save writes, so that needing more than there is room for is a
    // true statement.
    const KnownSizeText known(m_document, quint64(m_saved.size()));
    const SaveOutcome saved = knownSize ? resultlist::saveDocument(known, path)
                                        : resultlist::saveDocument(m_document, path);
    QCOMPARE(saved.kind, outcome);
    QCOMPARE(saved.cause, cause);
    // What comes after this concerns failures only.
    if (outcome == Kind::Saved) {
        QCOMPARE(readFile(path), m_saved);
        return;
    }
    QCOMPARE(saved.targetExisted, existed);
    QCOMPARE(saved.targetUnchanged, unchanged);
    // The pipe is not read back: with no writer, opening it would block the test.
    if (before == QLatin1String("nothing"))
        QVERIFY(!QFileInfo::exists(path));
    else if (before != QLatin1String("pipe"))
        QCOMPARE(readFile(path), oldText);
    // The two numbers let a message say how much is missing, so they have to bear out the refusal.
    if (outcome == Kind::NoRoom) {
        QCOMPARE(saved.neededBytes, quint64(m_saved.size()));
        QVERIFY(saved.roomBytes < saved.neededBytes);
    }
    // No temporary file is left behind.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // With the names the test made itself taken out, anything left was left by the save.
    names.removeAll(QStringLiteral("filler"));
    names.removeAll(QStringLiteral("Other.txt"));
    names.removeAll(QStringLiteral("Result.txt"));
    QCOMPARE(names, QStringList());
}

// The expected bytes are those of the line alone; bytes() adds the line end.
void ResultFileTest::bytes_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("saved");

    // The ideographs take two bytes each, cac7 and c0e0; the spaces and the A stay single ASCII
    // bytes, 20 41 20.
    QTest::newRow("GBK text") << QStringLiteral("是 A 类") << QByteArray::fromHex("cac7204120c0e0");
    // GB18030 would write the euro sign as a2e3, so this row shows that GBK's form goes first.
    QTest::newRow("euro sign, GBK's own byte") << QStringLiteral("€") << QByteArray::fromHex("80");
    // In 9439fc36 the four bytes count as 4 × 12600 + 9 × 1260 + 123 × 10 + 6 = 62976, or F600 in
    // hexadecimal; added to 10000 that is U+1F600. The two-byte characters on either side stay as
    // they are.
    QTest::newRow("emoji between GBK characters")
        << QStringLiteral("是\U0001F600类") << QByteArray::fromHex("cac79439fc36c0e0");
    QTest::newRow("CJK Extension B ideographs")
        << QStringLiteral("\U00020000\U0002A6D6") << QByteArray::fromHex("953282369835f336");
    // The four-byte form also serves characters below U+10000: 8136b530 stands between the plain
    // bytes of a and b.
    QTest::newRow("character outside GBK on the basic plane")
        << QStringLiteral("a\u20BFb") << QByteArray::fromHex("618136b53062");
    // The character cannot be seen in the list, yet it must not be dropped or turned into a
    // question mark.
    QTest::newRow("invisible formatting character")
        << QStringLiteral("1\u200B2") << QByteArray::fromHex("318136a43732");
    // Written in slices of 262,144 characters; the emoji's two halves lie either side of the
    // first cut.
    QTest::newRow("line longer than a write, an emoji across a slice's end")
        << QString(262143, QLatin1Char('a')) + QStringLiteral("\U0001F600是")
        << QByteArray(262143, 'a') + QByteArray::fromHex("9439fc36cac7");
}

// Every character GBK has keeps GBK's bytes; any other is saved in GB18030's form, not lost.
void ResultFileTest::bytes() {
    QFETCH(QString, line);
    QFETCH(QByteArray, saved);

    ResultDocument document;
    document.appendLine(line);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Result.txt"));
    QCOMPARE(resultlist::saveDocument(document, path).kind, Kind::Saved);
    // Compared as hexadecimal, so that a failure shows readable bytes. The line end is CR LF
    // whatever the system.
    QCOMPARE(readFile(path).toHex(), (saved + "\r\n").toHex());
}

// Each character of the basic plane on a line of its own: those the system's GBK codec encodes
// are written exactly as it writes them, as every save did before; each of the others is
// written so that a GB18030 reader gets it back.
void ResultFileTest::wholeBasicPlane() {
    QString characters;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from FFFF to 0 and the
    // loop would not end.
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        // CR and LF would break the one-line-per-character layout, and surrogates are no
        // characters on their own. That leaves 65535 - 2 - 2048 = 63485 lines.
        if (c != '\r' && c != '\n' && (c < 0xD800 || c > 0xDFFF))
            characters += QChar(char16_t(c));
    }
    ResultDocument document;
    for (QChar c : characters)
        document.appendLine(QString(c));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Result.txt"));
    QCOMPARE(resultlist::saveDocument(document, path).kind, Kind::Saved);
    QByteArray bytes = readFile(path);
    // The last line end goes, so that the split does not yield an empty piece after it.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    // Splitting at the byte is sound because neither GBK nor GB18030 uses 0a inside a longer
    // character. The count has to match before line i can be taken for character i.
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), characters.size());

    QStringEncoder gbk("GBK");
    // Counts the characters checked against GBK. Without the check at the end, an encoder that
    // refused everything would send each character to the other branch and the comparison with GBK
    // would prove nothing.
    int inGbk = 0;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QChar c = characters.at(i);
        // Each piece but the last still ends in the CR of its line end; the last one lost both
        // bytes above.
        const QByteArray line = i + 1 < lines.size() ? lines.at(i).chopped(1) : lines.at(i);
        const QByteArray before = gbk.encode(QString(c));
        // An empty result or a question mark means that GBK lacks the character, except for the
        // question mark itself, which is encoded as just that.
        if (!before.isEmpty() && (before != "?" || c == QLatin1Char('?'))) {
            ++inGbk;
            QVERIFY2(line == before, qPrintable(QStringLiteral("U+%1: %2 instead of %3")
                                                    .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                                    .arg(QString::fromLatin1(line.toHex()),
                                                         QString::fromLatin1(before.toHex()))));
        } else {
            // A new decoder for each character, so that a broken sequence cannot carry over into
            // the next line.
            QStringDecoder gb18030("GB18030");
            QVERIFY2(QString(gb18030.decode(line)) == QString(c),
                     qPrintable(QStringLiteral("U+%1 saved as %2")
                                    .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                    .arg(QString::fromLatin1(line.toHex()))));
        }
    }
    // ASCII and the GBK ideographs, symbols and user-defined areas.
    QVERIFY2(inGbk > 23000, qPrintable(QString::number(inGbk)));
}

void ResultFileTest::keptContent_data() {
    QTest::addColumn<qint64>("memoryBound");
    QTest::newRow("in memory") << resultlist::KeptContent::DefaultMemoryBound;
    // 16 bytes against a content of 2100, so it cannot stay in memory.
    QTest::newRow("larger than memory allows: in a temporary file") << qint64(16);
}

// The old bytes of a file written in place go back whole, however large.
void ResultFileTest::keptContent() {
    QFETCH(qint64, memoryBound);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Result.txt"));
    // 21 × 100 = 2100 bytes.
    const QByteArray longer = oldText.repeated(100);
    writeFile(path, longer);
    // One descriptor for both directions: the old bytes are read from it and later written back
    // through it.
    const int fd = ::open(native(path).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(fd >= 0);

    resultlist::KeptContent kept(memoryBound);
    // Has to come before the truncation, after which there would be nothing left to keep.
    QVERIFY(kept.keep(fd, longer.size()));
    QVERIFY(::ftruncate(fd, 0) == 0);
    // 18 bytes, as a save that broke off early would leave them. The old text must replace them
    // from the start and have its full length again.
    QVERIFY(::write(fd, "part of a new text", 18) == 18);
    QVERIFY(kept.putBack(fd));
    ::close(fd);
    QCOMPARE(readFile(path), longer);
}

void ResultFileTest::folderNamedInAnotherEncoding_data() {
    QTest::addColumn<Setup>("setup");
    QTest::newRow("new file") << Setup::NewFile;
    QTest::newRow("existing file") << Setup::ExistingFile;
    QTest::newRow("second hard link") << Setup::HardLink;
    QTest::newRow("symbolic link") << Setup::Symlink;
}

// The dialog offers Result.txt in the current folder. A folder named in another encoding than
// UTF-8 cannot be spelled as text and back, yet the name saves there.
void ResultFileTest::folderNamedInAnotherEncoding() {
    QFETCH(Setup, setup);
    // Paths in this test stay bytes throughout; a QString on the way could not give the folder's
    // name back.
    ByteNamedFolder folder;
    QVERIFY(folder.isValid());
    const QByteArray file("Result.txt");
    // The second name to check after the save: the other hard link or the link's target. With
    // neither it is the chosen name itself.
    QByteArray target = file;
    const auto at = [&](const QByteArray& name) { return folder.path() + '/' + name; };
    switch (setup) {
    case Setup::ExistingFile:
        QVERIFY(folder.write(file, oldText));
        break;
    case Setup::HardLink:
        QVERIFY(folder.write(file, oldText));
        target = "Other.txt";
        QVERIFY(::link(at(file).constData(), at(target).constData()) == 0);
        break;
    case Setup::Symlink:
        target = "target.txt";
        QVERIFY(folder.write(target, oldText));
        QVERIFY(::symlink(target.constData(), at(file).constData()) == 0);
        break;
    default:
        break;
    }
    // Makes the folder the current one, which the bare file name in the save below relies on.
    QVERIFY(folder.enter());
    const SaveOutcome result = resultlist::saveDocument(m_document, QString::fromLatin1(file));

    QVERIFY2(result.kind == Kind::Saved, qPrintable(result.reason));
    QCOMPARE(folder.read(file), m_saved);
    // For the hard link and the symbolic link this shows that the text went into the file both
    // names lead to.
    QCOMPARE(folder.read(target), m_saved);
    // No temporary file stays behind.
    QList<QByteArray> names{file};
    // Listed once when both are the same name, as the folder then holds a single entry.
    if (target != file)
        names << target;
    std::sort(names.begin(), names.end());
    QCOMPARE(folder.names(), names);
}

void ResultFileTest::qtFileSave_data() {
    QTest::addColumn<QString>("chosen");
    // What is there before the save: "nothing", "file" (the old text) or "folder".
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<Kind>("outcome");
    // What the chosen name holds afterwards: "saved", "old" or "nothing" (no file).
    QTest::addColumn<QString>("after");

    QTest::newRow("new file") << "Result.txt"
                              << "nothing" << false << Kind::Saved << "saved";
    QTest::newRow("existing file") << "Result.txt"
                                   << "file" << false << Kind::Saved << "saved";
    QTest::newRow("missing folder") << "missing/Result.txt"
                                    << "nothing" << false << Kind::CannotCreate << "nothing";
    // "nothing" here means no plain file: the folder is still in the way.
    QTest::newRow("folder as target") << "Result.txt"
                                      << "folder" << false << Kind::CannotCreate << "nothing";
    // The old file has to come through a write that ran out of room.
    QTest::newRow("full disk, existing file") << "disk/Result.txt"
                                              << "file" << true << Kind::WriteError << "old";
}

// Calls the Qt-only save directly with the rights of the test itself, then checks the outcome, the
// file and that nothing was left behind.
void ResultFileTest::qtFileSave() {
    QFETCH(QString, chosen);
    QFETCH(QString, before);
    QFETCH(bool, fullDisk);
    QFETCH(Kind, outcome);
    QFETCH(QString, after);

    QTemporaryDir top;
    QVERIFY(top.isValid());
    const QString path = top.path() + QLatin1Char('/') + chosen;
    std::unique_ptr<SmallDisk> disk;
    if (fullDisk) {
        disk = std::make_unique<SmallDisk>(top.path() + QStringLiteral("/disk"));
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") +
                             disk->error()));
    }
    if (before == QLatin1String("file"))
        writeFile(path, oldText);
    else if (before == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    // Filled after the old text is in place, so the room runs out during the save and not during
    // the setup.
    if (disk)
        disk->fill(QStringLiteral("filler"));

    const SaveOutcome saved = resultlist::saveWithQtFiles(m_document, path);
    QCOMPARE(saved.kind, outcome);
    // A reason is given for a file that cannot be created and for no other outcome, the same rule
    // that the rows of save_data() follow.
    QCOMPARE(saved.reason.isEmpty(), outcome != Kind::CannotCreate);
    if (after == QLatin1String("saved"))
        QCOMPARE(readFile(path), m_saved);
    else if (after == QLatin1String("old"))
        QCOMPARE(readFile(path), oldText);
    else
        QVERIFY(!QFileInfo(path).isFile());
    // No temporary file is left anywhere in the test's folder.
    QDirIterator it(top.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The last part of the path alone, as the search goes down into subfolders, the small disk
        // among them.
        const QString name = it.next().section(QLatin1Char('/'), -1);
        QVERIFY2(name == QLatin1String("Result.txt") || name == QLatin1String("filler"),
                 qPrintable(name));
    }
}

// Needs no display, since nothing here shows a window. The .moc file has to be included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ResultFileTest)
#include "tst_resultfile.moc"
