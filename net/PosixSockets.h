#pragma once

#include "SocketPlatform.h"
#include "UdpOwnerTableLinux.h"

// The socket calls on POSIX sockets (Linux).
class PosixSockets : public SocketPlatform
{
public:
    // Room for a burst of replies from many devices, and for a flood of junk
    // while the window is busy for a moment.
    static constexpr int wantedReceiveBuffer = 1 << 20;

    explicit PosixSockets(int receiveBufferBytes = wantedReceiveBuffer);

    int lastError() override;
    bool create(SocketHandle* handle) override;
    bool allowAddressReuse(SocketHandle handle) override;
    bool allowBroadcast(SocketHandle handle) override;
    bool bind(SocketHandle handle, uint32_t address, uint16_t port) override;
    void close(SocketHandle handle) override;
    bool sendBroadcast(SocketHandle handle, const unsigned char* data, int len, uint16_t port) override;
    bool sendTo(SocketHandle handle, const unsigned char* data, int len, uint32_t address, uint16_t port) override;
    bool wait(const std::vector<SocketHandle>& handles, unsigned int timeoutMs, std::vector<char>* ready) override;
    const char* waitCallName() override;
    Received read(SocketHandle handle, unsigned char* buf, int capacity) override;
    int readMany(SocketHandle handle, unsigned char* bufs, int capacity, Received* received, int count,
                 bool* drained) override;
    bool dropCount(SocketHandle handle, uint32_t* drops) override;
    bool needsWildcardReceiver() override;
    std::string describeError(int code) override;
    int tooManySocketsCode() override;
    PortRefusal portRefusal(int code) override;
    bool listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* sockets) override;
    std::string programName(unsigned long pid) override;
    unsigned long processId() override;

private:
    void askForReceiveBuffer(int socket);

    int receiveBufferBytes;
    UdpOwnerTableLinux owners;
};
