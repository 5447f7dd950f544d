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
    if (lock.tryLock(0) || claimLockOfDeadNamesake())
        return true;
    debugLine("already running\r\n");
    QMessageBox::information(nullptr, "Brenk Discover", tr("Brenk Discover is already running."));
    return false;
}

bool SingleInstance::claimLockOfDeadNamesake()
{
    // An instance that died may have had the very process id this one got
    // (Wine, containers and Windows reuse them soon). Its lock then looks held
    // by a live Brenk Discover, which is this process, and would refuse every
    // start. Removing it succeeds only when no one holds it.
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) && pid == QCoreApplication::applicationPid() &&
           lock.removeStaleLockFile() && lock.tryLock(0);
}
