/*
 * Chooses between two candidate folders by asking the file system who owns them and who can write
 * there. The runtime folder is only inspected; the fallback is created first and then put through
 * the same check. The result carries either a path or a problem.
 */
#include "LockPlaceUnix.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char lockName[] = "brenk_discover.lock";

// Empty when the folder is the user's alone.
QString problemWithFolder(const QString& folder, uid_t user)
{
    // lstat looks at the entry itself; stat would follow a link and judge its target instead.
    struct stat status;
    if (lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return "cannot make folder " + folder + ": " + QString::fromLocal8Bit(strerror(errno));
    if (S_ISLNK(status.st_mode))
        return folder + " is a symbolic link";
    if (!S_ISDIR(status.st_mode))
        return folder + " is not a folder";
    if (status.st_uid != user)
        return "folder " + folder + " belongs to another user";
    // Mode 0755 passes, 0775 and 0777 do not.
    if (status.st_mode & (S_IWGRP | S_IWOTH))
        return "other users can write into folder " + folder;
    return QString();
}

} // namespace

LockPlace unixLockPlace(const QString& runtimeRoot, const QString& sharedRoot, uid_t user)
{
    const auto runtime = QDir(runtimeRoot).filePath(QString::number(user));
    if (problemWithFolder(runtime, user).isEmpty())
        return {QDir(runtime).filePath(lockName), QString()};

    const auto own = QDir(sharedRoot).filePath(QString("brenk_discover-%1").arg(user));
    // Never follows a symbolic link, and fails where anything is in the way.
    mkdir(QFile::encodeName(own).constData(), 0700);
    // The result of mkdir is not needed: a folder from an earlier start makes it fail with EEXIST,
    // and this check judges old and new folders alike.
    const auto problem = problemWithFolder(own, user);
    if (!problem.isEmpty())
        return {QString(), problem};
    return {QDir(own).filePath(lockName), QString()};
}

LockPlace LockPlace::forThisUser()
{
    return unixLockPlace("/run/user", "/tmp", getuid());
}
