#pragma once

#include "SocketWatch.h"

#include <QObject>

#include <functional>
#include <map>

class QSocketNotifier;

// Has the event loop watch each socket the transport receives on and calls
// `readable` with its handle as soon as one has a datagram waiting. QSocketNotifier on every
// platform: on Windows it rests on WSAAsyncSelect, which takes any number of
// sockets, where waiting on Winsock events is capped at 64 handles per wait;
// either way the socket becomes non-blocking, which its reads expect.
class SocketNotifiers : public QObject, public SocketWatch
{
public:
    explicit SocketNotifiers(std::function<void(SocketHandle)> readable);
    ~SocketNotifiers() override;

    void opened(SocketHandle handle) override;
    void closing(SocketHandle handle) override;
    std::size_t count() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(SocketHandle)> readable;
    std::map<SocketHandle, QSocketNotifier*> notifiers;
};
