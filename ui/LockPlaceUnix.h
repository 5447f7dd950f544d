#pragma once

#include "LockPlace.h"

#include <sys/types.h>

// The user's runtime folder, runtimeRoot/<uid>, where the system made one for
// the user alone; else the user's own folder sharedRoot/brenk_discover-<uid>,
// made here. A folder that another user could have made or can write into is
// never used: another user could hold the lock or swap it.
LockPlace unixLockPlace(const QString& runtimeRoot, const QString& sharedRoot, uid_t user);
