#include "ClaimGuard.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ClaimGuard::ClaimGuard(const QString& path)
    : handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
{
    if (handle < 0)
        return;
    while (::flock(int(handle), LOCK_EX) != 0 && errno == EINTR) {
    }
}

ClaimGuard::~ClaimGuard()
{
    if (handle >= 0)
        ::close(int(handle));
}
