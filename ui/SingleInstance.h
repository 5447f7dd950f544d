#pragma once

#include "InstanceChannel.h"
#include "LockPlace.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

// Two instances on one computer would share the discovery port, and the newer
// one would take the replies meant for the older. The first instance holds a
// lock file; the system frees it when that process ends, however it ends.
// A second start asks the first to bring its window forward, through a
// channel that the first opens beside its lock.
class SingleInstance
{
    Q_DECLARE_TR_FUNCTIONS(SingleInstance)

public:
    // A second start waits answerWaitMs for the first to answer.
    explicit SingleInstance(const LockPlace& place = LockPlace::forThisUser(), int answerWaitMs = 3000);

    // False for a second instance, after the first has brought its window
    // forward (said on standard error), or else after telling the user that
    // it runs. Where no lock can be kept, true without one, after a debug
    // line that says why.
    bool claim();
    // After a refused claim: whether the first instance came forward.
    bool broughtRunningForward() const;
    // The holder's channel: asks for the window to come forward.
    InstanceChannel& forwardRequests() { return channel; }

private:
    bool takeOverUnheldLock();
    bool startWithoutLock() const;

    LockPlace place;
    QLockFile lock;
    InstanceChannel channel;
    int answerWaitMs;
    bool broughtForward = false;
};
