#include "SingleInstance.h"

#include "DebugLog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

SingleInstance::SingleInstance(const QString& lockPath)
    : path(lockPath)
    , lock(lockPath)
{
    // A lock is never stale while its owner lives, however long it runs.
    lock.setStaleLockTime(0);
}

QString SingleInstance::defaultLockPath()
{
    // Qt gives no temporary folder when TMPDIR names one that does not exist;
    // the lock then goes nowhere rather than into the current folder.
    const auto temp = QDir::tempPath();
#ifdef Q_OS_WIN
    // The temporary folder is the user's own.
    return temp.isEmpty() ? QString() : QDir(temp).filePath("brenk_discover.lock");
#else
    const auto runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath("brenk_discover.lock");
    // All users share the temporary folder: one user's lock must not refuse
    // another user.
    return temp.isEmpty() ? QString() : QDir(temp).filePath(QString("brenk_discover-%1.lock").arg(getuid()));
#endif
}

bool SingleInstance::claim()
{
    if (path.isEmpty())
        return startWithoutLock();
    if (lock.tryLock(0) || takeOverUnheldLock())
        return true;
    // A lock that cannot be removed from a folder that can be written is held.
    if (lock.error() != QLockFile::LockFailedError || !QFileInfo(QFileInfo(path).absolutePath()).isWritable())
        return startWithoutLock();
    debugLine("already running\r\n");
    QMessageBox::information(nullptr, "Brenk Discover", tr("Brenk Discover is already running."));
    return false;
}

// Qt's own check takes over the lock of a process that has ended. A lock file
// that it leaves is held for real only while its owner keeps it locked (open,
// on Windows), and then it cannot be removed. One that can be removed is left
// over, whatever it holds: nothing or a torn record after a crash or a full
// disk, or the process id that this start got again. Removal is guarded as in
// Qt's own check, so that two starts at one moment cannot remove each other's
// fresh lock.
bool SingleInstance::takeOverUnheldLock()
{
    if (lock.error() != QLockFile::LockFailedError)
        return false;
    QLockFile removal(path + ".rmlock");
    return removal.tryLock(0) && lock.removeStaleLockFile() && lock.tryLock(0);
}

// Better a start that might share the port than no start at all.
bool SingleInstance::startWithoutLock() const
{
    QString why;
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (path.isEmpty())
        why = "no temporary folder";
    else if (!folder.isDir())
        why = "folder " + folder.filePath() + " missing";
    else if (!folder.isWritable())
        why = "folder " + folder.filePath() + " not writable";
    else
        why = "cannot write " + path;
    debugLine("starting without the one-instance lock: %s\r\n", why.toUtf8().constData());
    return true;
}
