#include "InstanceChannel.h"

#include "DebugLog.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool addressOf(const QString& lockPath, sockaddr_un* address)
{
    const auto path = QFile::encodeName(lockPath + ".sock");
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Reads up to `size` bytes, waiting at most waitMs for the first.
ssize_t readWithin(int fd, char* buffer, size_t size, int waitMs)
{
    pollfd ready = {fd, POLLIN, 0};
    if (poll(&ready, 1, waitMs) != 1)
        return -1;
    return read(fd, buffer, size);
}

} // namespace

struct InstanceChannel::Listener
{
    int fd = -1;
    sockaddr_un address;
    std::unique_ptr<QSocketNotifier> notifier;

    ~Listener()
    {
        notifier.reset();
        if (fd < 0)
            return;
        close(fd);
        unlink(address.sun_path);
    }
};

// Here, where the listener is whole.
InstanceChannel::InstanceChannel(const QString& lockPath, QObject* parent)
    : QObject(parent)
    , lockPath(lockPath)
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::listen()
{
    auto opened = std::make_unique<Listener>();
    if (!addressOf(lockPath, &opened->address)) {
        debugLine("no channel for a second start: path too long\r\n");
        return false;
    }
    // Left by an instance that ended without cleaning up; only the holder of
    // the lock gets here.
    unlink(opened->address.sun_path);
    opened->fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (opened->fd < 0 || bind(opened->fd, reinterpret_cast<sockaddr*>(&opened->address), sizeof opened->address) != 0 ||
        // Room for every start of a crowd that asks before this instance's
        // event loop runs.
        ::listen(opened->fd, SOMAXCONN) != 0) {
        debugLine("no channel for a second start: %s\r\n", strerror(errno));
        if (opened->fd >= 0)
            close(opened->fd);
        opened->fd = -1;
        return false;
    }
    opened->notifier = std::make_unique<QSocketNotifier>(opened->fd, QSocketNotifier::Read);
    connect(opened->notifier.get(), &QSocketNotifier::activated, this, &InstanceChannel::answer);
    listener = std::move(opened);
    return true;
}

void InstanceChannel::answer()
{
    const int connection = accept4(listener->fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    // The asker writes at once; one that does not is not waited for long.
    char got[sizeof request] = {};
    if (readWithin(connection, got, sizeof request - 1, 1000) == ssize_t(sizeof request - 1) &&
        std::memcmp(got, request, sizeof request - 1) == 0) {
        emit comeForwardAsked();
        (void)!send(connection, answered, sizeof answered - 1, MSG_NOSIGNAL);
    }
    close(connection);
}

bool InstanceChannel::askToComeForward(int waitMs) const
{
    sockaddr_un address;
    if (!addressOf(lockPath, &address))
        return false;
    // Not blocking: a full queue of an instance that answers no one refuses
    // at once rather than holding this start.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    char got[sizeof answered] = {};
    const auto asked = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       send(fd, request, sizeof request - 1, MSG_NOSIGNAL) == ssize_t(sizeof request - 1) &&
                       readWithin(fd, got, sizeof answered - 1, waitMs) == ssize_t(sizeof answered - 1) &&
                       std::memcmp(got, answered, sizeof answered - 1) == 0;
    close(fd);
    return asked;
}
