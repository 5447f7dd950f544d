#pragma once

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

// Two instances on one computer would share the discovery port, and the newer
// one would take the replies meant for the older. The first instance holds a
// lock file; the system frees it when that process ends, however it ends.
class SingleInstance
{
    Q_DECLARE_TR_FUNCTIONS(SingleInstance)

public:
    // An empty path: there is no place for a lock.
    explicit SingleInstance(const QString& lockPath = defaultLockPath());

    // False for a second instance, after telling the user so. Where no lock
    // can be kept, true without one, after a debug line that says why.
    bool claim();

    // This user's own: in the runtime folder where the system gives one, else
    // in the temporary folder. Empty when there is neither.
    static QString defaultLockPath();

private:
    bool takeOverUnheldLock();
    bool startWithoutLock() const;

    QString path;
    QLockFile lock;
};
