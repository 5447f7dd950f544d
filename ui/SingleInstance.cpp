#include "SingleInstance.h"

#include "ClaimGuard.h"
#include "DebugLog.h"

#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

SingleInstance::SingleInstance(const LockPlace& place, int answerWaitMs)
    : place(place)
    , lock(place.path)
    , channel(place.path)
    , answerWaitMs(answerWaitMs)
{
    // A lock is never stale while its owner lives, however long it runs.
    lock.setStaleLockTime(0);
}

bool SingleInstance::claim()
{
    if (place.path.isEmpty())
        return startWithoutLock();
    {
        // The channel opens under the guard too: a start that finds the lock
        // held finds the channel open.
        const ClaimGuard guard(place.path + ".claim");
        if (lock.tryLock(0) || takeOverUnheldLock()) {
            channel.listen();
            return true;
        }
    }
    // A lock that this user can open, and cannot remove from a folder that
    // can be written, is held. One that this user cannot open, another user's
    // (left by `sudo -E`, say), is no instance of this user's.
    const QFileInfo file(place.path);
    if (lock.error() != QLockFile::LockFailedError || !QFileInfo(file.absolutePath()).isWritable() ||
        !file.isWritable())
        return startWithoutLock();
    debugLine("already running\r\n");
    if (channel.askToComeForward(answerWaitMs)) {
        broughtForward = true;
        const auto said = tr("Brenk Discover is already running; its window has been brought forward.").toLocal8Bit();
        std::fprintf(stderr, "%s\n", said.constData());
        std::fflush(stderr);
        return false;
    }
    // It did not answer: busy, or an older version.
    QMessageBox::information(nullptr, "Brenk Discover", tr("Brenk Discover is already running."));
    return false;
}

// Qt's own check takes over the lock of a process that has ended. A lock file
// that it leaves is held for real only while its owner keeps it locked (open,
// on Windows), and then it cannot be removed. One that can be removed is left
// over, whatever it holds: nothing or a torn record after a crash or a full
// disk, or the process id that this start got again. Only under the claim
// guard: a lock file that another start has made and not yet locked is never
// found unlocked.
bool SingleInstance::takeOverUnheldLock()
{
    return lock.error() == QLockFile::LockFailedError && lock.removeStaleLockFile() && lock.tryLock(0);
}

// Better a start that might share the port than no start at all.
bool SingleInstance::broughtRunningForward() const
{
    return broughtForward;
}

bool SingleInstance::startWithoutLock() const
{
    QString why;
    const QFileInfo file(place.path);
    const QFileInfo folder(file.absolutePath());
    if (place.path.isEmpty())
        why = place.problem;
    else if (!folder.isDir())
        why = "folder " + folder.filePath() + " missing";
    else if (!folder.isWritable())
        why = "folder " + folder.filePath() + " not writable";
    else if (file.exists() && !file.isWritable())
        why = "cannot open " + place.path + (file.owner().isEmpty() ? QString() : ", owned by " + file.owner());
    else
        why = "cannot write " + place.path;
    debugLine("starting without the one-instance lock: %s\r\n", why.toUtf8().constData());
    return true;
}
