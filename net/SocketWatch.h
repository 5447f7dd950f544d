#pragma once

#include "SocketHandle.h"

// Told of every socket of the transport that receives, from its opening to
// just before it closes, so that an event loop can wait until one is
// readable instead of asking at a fixed pace.
class SocketWatch
{
public:
    virtual ~SocketWatch() = default;
    virtual void opened(SocketHandle handle) = 0;
    // The socket is still open during the call and closed right after it.
    virtual void closing(SocketHandle handle) = 0;
};
