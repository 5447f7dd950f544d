#pragma once

#include "LockPlace.h"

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
    explicit SingleInstance(const LockPlace& place = LockPlace::forThisUser());

    // False for a second instance, after telling the user so. Where no lock
    // can be kept, true without one, after a debug line that says why.
    bool claim();

private:
    bool takeOverUnheldLock();
    bool startWithoutLock() const;

    LockPlace place;
    QLockFile lock;
};
