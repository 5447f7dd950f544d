#pragma once

#include <QString>

// Where this user's one-instance lock lies. Found from who the user is, never
// from environment variables, so that every start of one user, from a desktop,
// su, ssh or cron alike, finds the same place. Without a path, problem says
// why there is none.
struct LockPlace
{
    QString path;
    QString problem;

    static LockPlace forThisUser();
};
