#include "ClaimGuard.h"

#include <QDir>

#include <windows.h>

ClaimGuard::ClaimGuard(const QString& path)
    : handle(-1)
{
    const auto native = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE file = CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    OVERLAPPED whole = {};
    LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole);
    handle = reinterpret_cast<qintptr>(file);
}

ClaimGuard::~ClaimGuard()
{
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle));
}
