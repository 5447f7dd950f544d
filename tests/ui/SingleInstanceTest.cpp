#include "LockPlaceUnix.h"
#include "SingleInstance.h"
#include "UiTestSupport.h"

#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Set by the test of many starts at once: each start that has just made its
// lock file (opened for reading and writing) waits before locking it, as a
// start that the system suspends at that moment does. Others then find the
// file made and not yet locked, as they rarely do by chance.
std::atomic<bool> lockLate{false};

bool madeLockFileJustNow(int fd)
{
    char target[4096];
    const auto link = "/proc/self/fd/" + std::to_string(fd);
    const auto length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0)
        return false;
    target[length] = 0;
    const std::string name(target);
    const std::string lockName = "/brenk_discover.lock";
    return name.size() > lockName.size() && name.compare(name.size() - lockName.size(), lockName.size(), lockName) == 0 &&
           (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR;
}

} // namespace

// Qt's lock file calls this flock, the test's own, in place of the system's.
extern "C" int flock(int fd, int operation)
{
    if (lockLate && madeLockFileJustNow(fd)) {
        const timespec pause = {0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return int(syscall(SYS_flock, fd, operation));
}

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// The first instances here run no event loop and never answer a second
// start: it need not wait for them.
const int noAnswerWait = 0;

LockPlace at(const QString& path)
{
    return {path, QString()};
}

// Claims for a second instance, answering its message box; returns the
// claim's result, the box's text and the debug lines written meanwhile (they
// end in CR LF, unlike the test framework's own messages).
bool claimAnsweringTheMessage(SingleInstance& instance, QString* message, QByteArray* logged = nullptr)
{
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            *message = box->text();
            box->accept();
        }
    });
    answer.start(10);
    StdoutCapture log;
    const auto claimed = instance.claim();
    if (logged) {
        logged->clear();
        for (const auto& line : log.text().split('\n'))
            if (line.endsWith('\r'))
                *logged += line + '\n';
    }
    return claimed;
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceIsToldAndRefused_data();
    void secondInstanceIsToldAndRefused();
    void secondStartBringsTheFirstForward_data();
    void secondStartBringsTheFirstForward();
    void lockIsFreedWhenTheFirstInstanceDies();
    void lockLeftUnderThisProcessIdIsTakenOver();
    void manyStartsAtOnceLeaveOneRunning_data();
    void manyStartsAtOnceLeaveOneRunning();
    void onlyALockThatALiveProcessHoldsRefusesAStart_data();
    void onlyALockThatALiveProcessHoldsRefusesAStart();
    void lockFileThatThisUserCannotOpenDoesNotRefuseAStart();
    void anotherUsersInstanceDoesNotRefuseThisOne();
    void lockPlaceIsTheSameWhateverTheEnvironment();
    void lockPlaceIsAFolderOfTheUsersOwn_data();
    void lockPlaceIsAFolderOfTheUsersOwn();
};

void SingleInstanceTest::secondInstanceIsToldAndRefused_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << "en_US" << "Brenk Discover is already running.";
    QTest::newRow("German") << "de_DE" << QString::fromUtf8("Brenk Discover l\xc3\xa4uft bereits.");
}

void SingleInstanceTest::secondInstanceIsToldAndRefused()
{
    QFETCH(QString, locale);
    QFETCH(QString, message);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    SingleInstance first(at(path), noAnswerWait);
    QVERIFY(first.claim());

    SingleInstance second(at(path), noAnswerWait);
    QString shown;
    QByteArray logged;
    QVERIFY(!claimAnsweringTheMessage(second, &shown, &logged));
    QCOMPARE(shown, message);
    QCOMPARE(logged, QByteArray("already running\r\n"));
    QCoreApplication::removeTranslator(&translator);
}

namespace {

// A process that holds the lock until it is killed; killed at the latest
// when the test leaves, whatever the test's outcome. Given a user id, it runs
// as that user.
class LockHolder
{
public:
    explicit LockHolder(const LockPlace& place, uid_t user = 0)
    {
        int ready[2];
        if (pipe(ready) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            if (user != 0 && (setgid(user) != 0 || setuid(user) != 0))
                _exit(1);
            SingleInstance first(place, noAnswerWait);
            const char claimed = first.claim() ? '1' : '0';
            (void)!write(ready[1], &claimed, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char claimed = 0;
        holds = pid > 0 && read(ready[0], &claimed, 1) == 1 && claimed == '1';
        close(ready[0]);
    }
    ~LockHolder() { kill(); }

    void kill()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    bool holds = false;

private:
    pid_t pid = -1;
};

} // namespace

void SingleInstanceTest::secondStartBringsTheFirstForward_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("English") << "en_US" << QByteArray("Brenk Discover is already running; its window has been brought forward.\n");
    QTest::newRow("German") << "de_DE" << QByteArray("Brenk Discover l\xc3\xa4uft bereits; sein Fenster wurde nach vorn geholt.\n");
}

// The first instance answers from its event loop; the second start, another
// process, ends refused but content, and says why on standard error.
void SingleInstanceTest::secondStartBringsTheFirstForward()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, said);

    QTranslator translator;
    loadTranslationQuietly(translator, QLocale(locale));
    const auto untranslate = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    SingleInstance first(at(path));
    QVERIFY(first.claim());
    int asked = 0;
    QObject::connect(&first.forwardRequests(), &InstanceChannel::comeForwardAsked, [&] { ++asked; });

    int errors[2];
    QVERIFY(pipe(errors) == 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errors[1], 2);
        SingleInstance second(at(path), 60000);
        _exit(!second.claim() && second.broughtRunningForward() ? 0 : 1);
    }
    close(errors[1]);
    int status = -1;
    const auto reap = qScopeGuard([&] {
        if (status == -1) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    });
    // Qt's QTRY macros evaluate the condition once more at the end.
    bool ended = false;
    QTRY_VERIFY(ended || (ended = waitpid(child, &status, WNOHANG) == child));
    QByteArray written(256, 0);
    written.resize(int(std::max<ssize_t>(0, read(errors[0], written.data(), size_t(written.size())))));
    close(errors[0]);
    QCOMPARE(asked, 1);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(written, said);
}

// However the first instance ends, even killed, the next start runs.
void SingleInstanceTest::lockIsFreedWhenTheFirstInstanceDies()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    LockHolder first(at(path));
    QVERIFY(first.holds);

    SingleInstance whileAlive(at(path), noAnswerWait);
    QString shown;
    QVERIFY(!claimAnsweringTheMessage(whileAlive, &shown));
    QCOMPARE(shown, QString("Brenk Discover is already running."));

    first.kill();
    SingleInstance next(at(path), noAnswerWait);
    QVERIFY(next.claim());
}

// An instance that died left its lock, and this start got its process id:
// the lock names a live Brenk Discover, this one, yet no one holds it.
void SingleInstanceTest::lockLeftUnderThisProcessIdIsTakenOver()
{
    QTemporaryDir dir;
    const auto path = dir.filePath("brenk_discover.lock");
    QFile left(path);
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
               QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
    left.close();

    SingleInstance next(at(path), noAnswerWait);
    QString shown;
    QVERIFY(claimAnsweringTheMessage(next, &shown));
    QVERIFY(shown.isEmpty());

    // Held for real, the lock still refuses a second claim in this process.
    SingleInstance second(at(path), noAnswerWait);
    QVERIFY(!claimAnsweringTheMessage(second, &shown));
}

namespace {

// Starts that wait on one signal and then claim at once; each reports whether
// it runs and, if so, holds the lock until the test kills it.
class SimultaneousStarts
{
public:
    SimultaneousStarts(const LockPlace& place, int count)
    {
        if (pipe(go) != 0 || pipe(results) != 0)
            return;
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0)
                claimOnSignal(place);
            if (child > 0)
                children.push_back(child);
        }
        close(go[0]);
        close(results[1]);
    }
    ~SimultaneousStarts()
    {
        for (const auto child : children)
            kill(child, SIGKILL);
        for (const auto child : children)
            waitpid(child, nullptr, 0);
        close(results[0]);
    }

    // Lets every start go; gives how many run.
    int running()
    {
        close(go[1]);
        int runs = 0;
        char claimed;
        for (size_t i = 0; i < children.size() && read(results[0], &claimed, 1) == 1; ++i)
            runs += claimed == '1';
        return runs;
    }

    size_t started() const { return children.size(); }

private:
    [[noreturn]] void claimOnSignal(const LockPlace& place)
    {
        close(go[1]);
        close(results[0]);
        char nothing;
        (void)!read(go[0], &nothing, 1);
        SingleInstance instance(place, noAnswerWait);
        QString shown;
        const char claimed = claimAnsweringTheMessage(instance, &shown) ? '1' : '0';
        (void)!write(results[1], &claimed, 1);
        pause();
        _exit(0);
    }

    int go[2] = {-1, -1};
    int results[2] = {-1, -1};
    std::vector<pid_t> children;
};

} // namespace

void SingleInstanceTest::manyStartsAtOnceLeaveOneRunning_data()
{
    QTest::addColumn<bool>("leftOver");
    QTest::newRow("no lock file") << false;
    QTest::newRow("lock file left by a crash") << true;
}

// A user who double-clicks twice, or a desktop that restores a session,
// starts the program several times at one moment: exactly one runs, however
// the starts interleave.
void SingleInstanceTest::manyStartsAtOnceLeaveOneRunning()
{
    QFETCH(bool, leftOver);
    lockLate = true;
    const auto lockOnTime = qScopeGuard([] { lockLate = false; });
    for (int round = 0; round < 3; ++round) {
        QTemporaryDir dir;
        const auto path = dir.filePath("brenk_discover.lock");
        if (leftOver)
            writeFile(path, "");
        SimultaneousStarts starts(at(path), 40);
        QCOMPARE(starts.started(), size_t(40));
        QCOMPARE(starts.running(), 1);
    }
}

namespace {

// Sets environment variables for a test and puts them back afterwards.
class EnvironmentGuard
{
public:
    ~EnvironmentGuard()
    {
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key());
            else
                qputenv(it.key(), it.value());
        }
    }
    void set(const char* name, const QString& value)
    {
        save(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char* name)
    {
        if (!saved.contains(name))
            saved.insert(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    QMap<QByteArray, QByteArray> saved;
};

// A folder that not even root can write: the folder mounted read-only onto
// itself. Root ignores permission bits, but not a read-only mount. The mount
// lies in a mount namespace of this thread's own, private, so nothing of it
// reaches the rest of the machine, and it goes when the test leaves.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString& path)
        : folder(QFile::encodeName(path))
    {
        if (unshare(CLONE_NEWNS) != 0) {
            problem = "no mount namespace of its own (needs root)";
            return;
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) != 0) {
            problem = "cannot bind-mount the folder";
            return;
        }
        mounted = true;
        if (mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            problem = "cannot make the folder read-only";
    }
    ~ReadOnlyFolder()
    {
        if (mounted)
            umount2(folder.constData(), MNT_DETACH);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    QString problem;

private:
    QByteArray folder;
    bool mounted = false;
};

// The id of a process that has ended.
qint64 deadProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// What a start finds where its lock belongs.
enum class Found {
    EmptyFile,
    Garbage,
    RecordOfEndedProcess,
    LockOfLiveProcess,
    ReadOnlyFolder,
    LeftInReadOnlyFolder,
    NoPlace
};

} // namespace

Q_DECLARE_METATYPE(Found)

void SingleInstanceTest::onlyALockThatALiveProcessHoldsRefusesAStart_data()
{
    QTest::addColumn<Found>("found");
    QTest::addColumn<bool>("starts");
    // Whether a second start is refused afterwards: the first holds the lock.
    QTest::addColumn<bool>("guarded");
    // <folder> stands for the lock's folder.
    QTest::addColumn<QString>("logged");
    const QString unguarded = "starting without the one-instance lock: %1\r\n";
    QTest::newRow("empty file") << Found::EmptyFile << true << true << "";
    QTest::newRow("garbage") << Found::Garbage << true << true << "";
    QTest::newRow("record of a process that has ended") << Found::RecordOfEndedProcess << true << true << "";
    QTest::newRow("lock of a live process") << Found::LockOfLiveProcess << false << true << "already running\r\n";
    QTest::newRow("folder that cannot be written")
        << Found::ReadOnlyFolder << true << false << unguarded.arg("folder <folder> not writable");
    QTest::newRow("empty file in a folder that cannot be written")
        << Found::LeftInReadOnlyFolder << true << false << unguarded.arg("folder <folder> not writable");
    QTest::newRow("no place for a lock")
        << Found::NoPlace << true << false << unguarded.arg("folder <folder> belongs to another user");
}

// A lock file left by a crash, a power loss or a full disk must not refuse
// every start; where no lock can be kept, the program starts without one.
void SingleInstanceTest::onlyALockThatALiveProcessHoldsRefusesAStart()
{
    QFETCH(Found, found);
    QFETCH(bool, starts);
    QFETCH(bool, guarded);
    QFETCH(QString, logged);

    QTemporaryDir dir;
    LockPlace place = at(dir.filePath("brenk_discover.lock"));
    const auto& path = place.path;
    const auto workingFolder = QDir::currentPath();
    std::unique_ptr<LockHolder> holder;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    switch (found) {
    case Found::EmptyFile:
        writeFile(path, "");
        break;
    case Found::Garbage:
        writeFile(path, "\x01\x02 not a lock\n\xff\n");
        break;
    case Found::RecordOfEndedProcess:
        writeFile(path, QByteArray::number(deadProcessId()) + '\n' + QCoreApplication::applicationName().toUtf8() +
                            '\n' + QSysInfo::machineHostName().toUtf8() + '\n');
        break;
    case Found::LockOfLiveProcess:
        holder = std::make_unique<LockHolder>(at(path));
        QVERIFY(holder->holds);
        break;
    case Found::LeftInReadOnlyFolder:
        writeFile(path, "");
        // fall through
    case Found::ReadOnlyFolder:
        readOnly = std::make_unique<ReadOnlyFolder>(dir.path());
        if (!readOnly->problem.isEmpty())
            QSKIP(qPrintable(readOnly->problem));
        break;
    case Found::NoPlace:
        place = {QString(), "folder " + dir.path() + " belongs to another user"};
        QDir::setCurrent(dir.path());
        break;
    }

    SingleInstance first(place, noAnswerWait);
    QString shown;
    QByteArray log;
    const auto claimed = claimAnsweringTheMessage(first, &shown, &log);
    SingleInstance second(place, noAnswerWait);
    QString shownToSecond;
    const auto secondClaimed = starts && claimAnsweringTheMessage(second, &shownToSecond);
    QDir::setCurrent(workingFolder);

    QCOMPARE(claimed, starts);
    QCOMPARE(shown.isEmpty(), starts);
    QCOMPARE(QString::fromUtf8(log), logged.replace("<folder>", dir.path()));
    if (starts)
        QCOMPARE(secondClaimed, !guarded);
    if (found == Found::ReadOnlyFolder || found == Found::NoPlace)
        QCOMPARE(entries(dir.path()), QStringList());
    if (found == Found::LeftInReadOnlyFolder)
        QCOMPARE(entries(dir.path()), QStringList{"brenk_discover.lock"});
}

namespace {

// Claims in a child process, as another user where this test runs as root;
// gives the claim's result and what it wrote.
bool claimInChild(const LockPlace& place, uid_t user, QByteArray* logged)
{
    int output[2];
    if (pipe(output) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        if (user != geteuid() && (setgid(user) != 0 || setuid(user) != 0))
            _exit(2);
        SingleInstance instance(place, noAnswerWait);
        QString shown;
        QByteArray log;
        const auto claimed = claimAnsweringTheMessage(instance, &shown, &log);
        (void)!write(output[1], log.constData(), size_t(log.size()));
        _exit(claimed ? 0 : 1);
    }
    close(output[1]);
    char buffer[512];
    ssize_t got;
    while ((got = read(output[0], buffer, sizeof buffer)) > 0)
        logged->append(buffer, int(got));
    close(output[0]);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// A lock file that this user cannot open, another user's in this user's
// folder (one left by `sudo -E`, say), is no instance of this user's: the
// start goes on without the lock and says why.
void SingleInstanceTest::lockFileThatThisUserCannotOpenDoesNotRefuseAStart()
{
    const uid_t user = geteuid() == 0 ? 65534 : geteuid();
    QTemporaryDir dir;
    const auto folder = QFile::encodeName(dir.path());
    QVERIFY(chown(folder.constData(), user, user) == 0);
    const auto path = dir.filePath("brenk_discover.lock");
    writeFile(path, QByteArray::number(deadProcessId()) + "\nbrenk_discover\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    QVERIFY(chmod(QFile::encodeName(path).constData(), 0444) == 0);

    QByteArray logged;
    QVERIFY(claimInChild(at(path), user, &logged));
    QCOMPARE(QString::fromUtf8(logged), "starting without the one-instance lock: cannot open " + path + ", owned by " +
                                            QFileInfo(path).owner() + "\r\n");
}

// Users share the temporary folder: another user's running instance does not
// refuse this user's start.
void SingleInstanceTest::anotherUsersInstanceDoesNotRefuseThisOne()
{
    if (geteuid() != 0)
        QSKIP("needs root to start a process as another user");
    QTemporaryDir runtime;
    QTemporaryDir shared;
    QVERIFY(chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const uid_t nobody = 65534;
    const auto othersFolder = QFile::encodeName(shared.filePath("brenk_discover-65534"));
    QVERIFY(mkdir(othersFolder.constData(), 0700) == 0 && chown(othersFolder.constData(), nobody, nobody) == 0);
    const auto others = unixLockPlace(runtime.path(), shared.path(), nobody);
    LockHolder other(others, nobody);
    QVERIFY(other.holds);
    QVERIFY(QFileInfo::exists(others.path));

    SingleInstance mine(unixLockPlace(runtime.path(), shared.path(), geteuid()), noAnswerWait);
    QString shown;
    QVERIFY(claimAnsweringTheMessage(mine, &shown));
    QVERIFY(shown.isEmpty());
}

// su, ssh, cron and `env -u` start the program with other variables than the
// desktop does; every start of one user must find the same lock.
void SingleInstanceTest::lockPlaceIsTheSameWhateverTheEnvironment()
{
    QTemporaryDir runtime;
    QTemporaryDir temp;
    const auto desktop = LockPlace::forThisUser();
    QVERIFY2(!desktop.path.isEmpty(), qPrintable(desktop.problem));

    EnvironmentGuard environment;
    environment.set("XDG_RUNTIME_DIR", runtime.path());
    environment.set("TMPDIR", temp.path());
    environment.set("HOME", temp.path());
    QCOMPARE(LockPlace::forThisUser().path, desktop.path);
    environment.unset("XDG_RUNTIME_DIR");
    environment.unset("TMPDIR");
    environment.unset("HOME");
    QCOMPARE(LockPlace::forThisUser().path, desktop.path);
    QCOMPARE(entries(runtime.path()), QStringList());
    QCOMPARE(entries(temp.path()), QStringList());
}

namespace {

// What lies where a user's lock folders belong.
enum class Folder { Missing, Own, OtherUsers, SymbolicLink, WritableByOthers, File };

} // namespace

Q_DECLARE_METATYPE(Folder)

void SingleInstanceTest::lockPlaceIsAFolderOfTheUsersOwn_data()
{
    QTest::addColumn<Folder>("runtime");
    QTest::addColumn<Folder>("own");
    // "runtime" or "own" for the folder that holds the lock, else the problem.
    QTest::addColumn<QString>("place");
    QTest::newRow("runtime folder") << Folder::Own << Folder::Missing << "runtime";
    QTest::newRow("no runtime folder: own folder made") << Folder::Missing << Folder::Missing << "own";
    QTest::newRow("no runtime folder: own folder there") << Folder::Missing << Folder::Own << "own";
    QTest::newRow("runtime folder of another user") << Folder::OtherUsers << Folder::Missing << "own";
    QTest::newRow("runtime folder a symbolic link") << Folder::SymbolicLink << Folder::Missing << "own";
    QTest::newRow("runtime folder writable by others") << Folder::WritableByOthers << Folder::Missing << "own";
    QTest::newRow("own folder of another user")
        << Folder::Missing << Folder::OtherUsers << "folder <own> belongs to another user";
    QTest::newRow("own folder a symbolic link") << Folder::Missing << Folder::SymbolicLink << "<own> is a symbolic link";
    QTest::newRow("own folder writable by others")
        << Folder::Missing << Folder::WritableByOthers << "other users can write into folder <own>";
    QTest::newRow("own folder a file") << Folder::Missing << Folder::File << "<own> is not a folder";
}

// Another user may have made the user's folder in the shared temporary
// folder first, or made it a link to a folder of theirs: such a folder never
// holds the lock.
void SingleInstanceTest::lockPlaceIsAFolderOfTheUsersOwn()
{
    QFETCH(Folder, runtime);
    QFETCH(Folder, own);
    QFETCH(QString, place);

    const uid_t user = geteuid();
    if ((runtime == Folder::OtherUsers || own == Folder::OtherUsers) && user != 0)
        QSKIP("needs root to give a folder to another user");
    QTemporaryDir roots;
    QTemporaryDir elsewhere;
    const auto runtimeRoot = roots.filePath("run");
    const auto sharedRoot = roots.filePath("tmp");
    QVERIFY(QDir().mkpath(runtimeRoot) && QDir().mkpath(sharedRoot));
    const auto runtimeFolder = QDir(runtimeRoot).filePath(QString::number(user));
    const auto ownFolder = QDir(sharedRoot).filePath(QString("brenk_discover-%1").arg(user));
    const auto make = [&](Folder what, const QString& path) {
        const auto name = QFile::encodeName(path);
        switch (what) {
        case Folder::Missing:
            return true;
        case Folder::Own:
            return QDir().mkdir(path) && chmod(name.constData(), 0700) == 0;
        case Folder::OtherUsers:
            return QDir().mkdir(path) && chmod(name.constData(), 0700) == 0 && chown(name.constData(), 65534, 65534) == 0;
        case Folder::SymbolicLink:
            return QFile::link(elsewhere.path(), path);
        case Folder::WritableByOthers:
            return QDir().mkdir(path) && chmod(name.constData(), 0777) == 0;
        case Folder::File:
            writeFile(path, "");
            return true;
        }
        return false;
    };
    QVERIFY(make(runtime, runtimeFolder));
    QVERIFY(make(own, ownFolder));

    const auto found = unixLockPlace(runtimeRoot, sharedRoot, user);
    if (place == "runtime" || place == "own") {
        const QFileInfo folder(place == "runtime" ? runtimeFolder : ownFolder);
        QCOMPARE(found.problem, QString());
        QCOMPARE(found.path, QDir(folder.filePath()).filePath("brenk_discover.lock"));
        QVERIFY(folder.isDir() && !folder.isSymLink());
        QCOMPARE(folder.ownerId(), user);
        QVERIFY(!(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther)));
    } else {
        QCOMPARE(found.path, QString());
        QCOMPARE(found.problem, QString(place).replace("<own>", ownFolder));
    }
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
