#include "SingleInstance.h"

#include "DebugLog.h"

#include <QDir>
#include <QMessageBox>

SingleInstance::SingleInstance(const QString& lockPath)
    : lock(lockPath)
{
    // A lock is never stale while its owner lives, however long it runs.
    lock.setStaleLockTime(0);
}

QString SingleInstance::defaultLockPath()
{
    return QDir::temp().filePath("brenk_discover.lock");
}

bool SingleInstance::claim()
{
    if (lock.tryLock(0))
        return true;
    debugLine("already running\r\n");
    QMessageBox::information(nullptr, "Brenk Discover", tr("Brenk Discover is already running."));
    return false;
}
