#include "InstanceChannel.h"

#include "DebugLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QWinEventNotifier>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

// Pipe names are one namespace for the whole computer; the user's lock path
// makes the name the user's own.
std::wstring pipeName(const QString& lockPath)
{
    const auto key = QDir::toNativeSeparators(lockPath).toLower().toUtf8();
    const auto hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
    return (QStringLiteral("\\\\.\\pipe\\BrenkDiscover-") + QString::fromLatin1(hash)).toStdWString();
}

// One overlapped read or write, waited for at most waitMs.
bool transfer(HANDLE pipe, bool reading, char* bytes, DWORD size, DWORD waitMs)
{
    OVERLAPPED pending = {};
    pending.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!pending.hEvent)
        return false;
    DWORD done = 0;
    const auto started = reading ? ReadFile(pipe, bytes, size, nullptr, &pending)
                                 : WriteFile(pipe, bytes, size, nullptr, &pending);
    bool finished = started || GetLastError() == ERROR_IO_PENDING;
    if (finished && !started && WaitForSingleObject(pending.hEvent, waitMs) != WAIT_OBJECT_0) {
        // The buffer and the event stay in use until the cancel is through.
        CancelIo(pipe);
        GetOverlappedResult(pipe, &pending, &done, TRUE);
        finished = false;
    }
    finished = finished && GetOverlappedResult(pipe, &pending, &done, TRUE) && done == size;
    CloseHandle(pending.hEvent);
    return finished;
}

} // namespace

struct InstanceChannel::Listener
{
    HANDLE pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED connecting = {};
    std::unique_ptr<QWinEventNotifier> notifier;

    ~Listener()
    {
        notifier.reset();
        if (pipe != INVALID_HANDLE_VALUE) {
            CancelIo(pipe);
            CloseHandle(pipe);
        }
        if (connecting.hEvent)
            CloseHandle(connecting.hEvent);
    }

    // Waits for the next asker; the event is set once one has connected.
    void awaitAsker()
    {
        ResetEvent(connecting.hEvent);
        if (!ConnectNamedPipe(pipe, &connecting) && GetLastError() == ERROR_PIPE_CONNECTED)
            SetEvent(connecting.hEvent);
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
    // The first instance of the name only: a pipe that another program made
    // under it first is never shared.
    opened->pipe = CreateNamedPipeW(pipeName(lockPath).c_str(),
                                    PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                    PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64,
                                    64, 0, nullptr);
    opened->connecting.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (opened->pipe == INVALID_HANDLE_VALUE || !opened->connecting.hEvent) {
        debugLine("no channel for a second start: error %lu\r\n", static_cast<unsigned long>(GetLastError()));
        return false;
    }
    opened->notifier = std::make_unique<QWinEventNotifier>(opened->connecting.hEvent);
    connect(opened->notifier.get(), &QWinEventNotifier::activated, this, &InstanceChannel::answer);
    listener = std::move(opened);
    listener->awaitAsker();
    return true;
}

void InstanceChannel::answer()
{
    DWORD ignored = 0;
    if (GetOverlappedResult(listener->pipe, &listener->connecting, &ignored, FALSE)) {
        // The asker writes at once; one that does not is not waited for long.
        char got[sizeof request] = {};
        if (transfer(listener->pipe, true, got, sizeof request - 1, 1000) &&
            std::memcmp(got, request, sizeof request - 1) == 0) {
            emit comeForwardAsked();
            char reply[sizeof answered];
            std::memcpy(reply, answered, sizeof answered);
            if (transfer(listener->pipe, false, reply, sizeof answered - 1, 1000))
                FlushFileBuffers(listener->pipe);
        }
    }
    DisconnectNamedPipe(listener->pipe);
    listener->awaitAsker();
}

bool InstanceChannel::askToComeForward(int waitMs) const
{
    const auto name = pipeName(lockPath);
    HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
    // The one pipe instance is busy with another asker for a moment.
    if (pipe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_PIPE_BUSY && WaitNamedPipeW(name.c_str(), DWORD(waitMs)))
        pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED,
                           nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return false;
    // Windows gives the foreground only to the program the user started
    // last; the running instance may take it once this start allows it.
    ULONG running = 0;
    if (GetNamedPipeServerProcessId(pipe, &running))
        AllowSetForegroundWindow(running);
    char asked[sizeof request];
    std::memcpy(asked, request, sizeof request);
    char got[sizeof answered] = {};
    const auto done = transfer(pipe, false, asked, sizeof request - 1, DWORD(waitMs)) &&
                      transfer(pipe, true, got, sizeof answered - 1, DWORD(waitMs)) &&
                      std::memcmp(got, answered, sizeof answered - 1) == 0;
    CloseHandle(pipe);
    return done;
}
