#include "LockPlace.h"

#include <QDir>

#include <windows.h>

#include <shlobj.h>

// The user's local application data folder, as the user's profile names it:
// the same for every session and every start of the user, elevated or not.
LockPlace LockPlace::forThisUser()
{
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {QString(), "no local application data folder"};
    const QDir own(QDir::fromNativeSeparators(QString::fromWCharArray(folder)) + "/Brenk Discover");
    if (!own.mkpath("."))
        return {QString(), "cannot make folder " + own.path()};
    return {own.filePath("brenk_discover.lock"), QString()};
}
