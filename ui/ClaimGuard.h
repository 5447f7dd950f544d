#pragma once

#include <QString>
#include <QtGlobal>

// Held by a start while it takes, or takes over, the one-instance lock. On
// Unix a lock file is made first and locked a moment later: a start that
// found it in between could take it for one left over and remove it, and
// both starts would run. Every start takes and takes over the lock only while
// holding this guard, which the system frees when its holder ends, however it
// ends. Its file is never removed: a removed guard file would open the same gap.
class ClaimGuard
{
public:
    // Waits until no other start holds the guard. Where its file cannot be
    // made, guards nothing; the lock cannot be made there either.
    explicit ClaimGuard(const QString& path);
    ~ClaimGuard();
    ClaimGuard(const ClaimGuard&) = delete;
    ClaimGuard& operator=(const ClaimGuard&) = delete;

private:
    qintptr handle;
};
