#pragma once

#include "SocketPlatform.h"
#include "UdpOwnerTableWindows.h"

// The socket calls on Winsock 2.
class WinsockSockets : public SocketPlatform
{
public:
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
    bool dropCount(SocketHandle handle, uint32_t* drops) override;
    bool needsWildcardReceiver() override;
    std::string describeError(int code) override;
    int tooManySocketsCode() override;
    PortRefusal portRefusal(int code) override;
    bool listUdpSockets(uint16_t port, std::vector<UdpSocketOwner>* sockets) override;
    std::string programName(unsigned long pid) override;
    unsigned long processId() override;

private:
    UdpOwnerTableWindows owners;
};
