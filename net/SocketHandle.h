#pragma once

#include <cstdint>

// A socket of any platform: a file descriptor or a Winsock SOCKET.
using SocketHandle = std::uintptr_t;
