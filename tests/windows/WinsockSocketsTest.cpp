#include "WinsockSockets.h"

#include "WinsockTestSupport.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text as the system gives it in UTF-16, read back from the UTF-8.
std::wstring fromUtf8(const std::string& text)
{
    const auto length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, &wide[0], size);
    return wide;
}

} // namespace

// The system's error texts reach the window in the user's language as UTF-8,
// whatever the ANSI code page. Run with a German locale (see CMakeLists.txt),
// whose code page 1252 writes an umlaut as one byte that is no UTF-8. Wine's
// German text of WSAEACCES has no umlaut ("Zugriff verweigert"); those of
// WSAEINVAL and WSAEMFILE have.
TEST(WinsockSocketsTest, ErrorTextIsUtf8InTheUsersLanguage)
{
    ASSERT_EQ(PRIMARYLANGID(GetUserDefaultUILanguage()), LANG_GERMAN) << "needs a German locale, as ctest sets it";
    WinsockSockets sockets;
    int beyondAscii = 0;
    for (const int code : {WSAEACCES, WSAEINVAL, WSAEMFILE}) {
        const auto text = sockets.describeError(code);
        const auto wide = fromUtf8(text);
        ASSERT_FALSE(wide.empty()) << code << " gives no valid UTF-8: " << text;
        wchar_t system[256] = {};
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(code), 0,
                       system, 256, nullptr);
        EXPECT_EQ(std::wstring(system).find(wide), 0u) << code << ": " << text;
        for (const auto c : wide)
            beyondAscii += c > 0x7f ? 1 : 0;
    }
    EXPECT_GT(beyondAscii, 0) << "no umlaut in any text: the test would not see them garbled";
}

namespace {

constexpr uint16_t port = 50502;
constexpr int devicePort = 50600;

} // namespace

// The unicast send of scan targets and of set-IP for a device behind a
// router leaves from the socket bound to the wildcard address and the
// discovery port: the datagram reaches the one address and port given, from
// that port, so that the device's reply to its sender comes back, and the
// read names who sent that reply. No route to an address fails that send
// alone; the socket sends on.
TEST(WinsockSocketsTest, SendToReachesOneAddressAndTheReplyNamesItsSender)
{
    REQUIRE_TEST_NETWORKS();
    WinsockSockets sockets;
    SocketHandle handle = 0;
    ASSERT_TRUE(sockets.create(&handle));
    ASSERT_TRUE(sockets.allowAddressReuse(handle) && sockets.allowBroadcast(handle));
    ASSERT_TRUE(sockets.bind(handle, 0, port));
    Peer device("127.0.0.1", devicePort);
    ASSERT_TRUE(device.isBound());
    const std::string request = "set-ip request";
    const auto sendTo = [&](const char* address, int to) {
        return sockets.sendTo(handle, reinterpret_cast<const unsigned char*>(request.data()),
                              static_cast<int>(request.size()), ipv4(address), static_cast<uint16_t>(to));
    };

    ASSERT_TRUE(sendTo("127.0.0.1", devicePort));
    const auto datagrams = device.receiveAll();
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_EQ(datagrams[0].bytes, request);
    EXPECT_EQ(datagrams[0].sender, "127.0.0.1");
    EXPECT_EQ(datagrams[0].senderPort, port);

    Peer remote("10.77.2.1", devicePort);
    ASSERT_TRUE(remote.sendTo("10.77.2.1", port, "report"));
    std::vector<char> ready(1);
    ASSERT_TRUE(sockets.wait({handle}, 5000, &ready));
    ASSERT_TRUE(ready[0]);
    unsigned char buffer[64] = {};
    const auto received = sockets.read(handle, buffer, sizeof buffer);
    EXPECT_EQ(received.outcome, SocketPlatform::Received::Datagram);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(received.length)), "report");
    EXPECT_EQ(dottedText(received.sender), "10.77.2.1");

    runIp("route add unreachable 10.99.0.0/16");
    EXPECT_TRUE(waitFor([&] { return !sendTo("10.99.0.7", port); })) << "a send without a route succeeded";
    EXPECT_EQ(sockets.lastError(), WSAEHOSTUNREACH);
    EXPECT_TRUE(sendTo("127.0.0.1", devicePort));
    EXPECT_EQ(device.receiveAll().size(), 1u) << "the socket no longer sends after a failed send";
    runIp("route del unreachable 10.99.0.0/16");
    EXPECT_TRUE(waitFor([&] { return sendTo("10.99.0.7", port); }));
    sockets.close(handle);
}

namespace {

// The port the system gave a socket bound to port 0.
int portOf(SocketHandle handle)
{
    sockaddr_in local = {};
    int length = sizeof local;
    getsockname(static_cast<SOCKET>(handle), reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

} // namespace

// One select() watches FD_SETSIZE sockets. The wait sees a datagram on the
// last of that many, and refuses more rather than leave the last ones out.
TEST(WinsockSocketsTest, WaitWatchesFdSetSizeSocketsAndRefusesMore)
{
    WinsockSockets sockets;
    std::vector<SocketHandle> handles(FD_SETSIZE + 1);
    for (auto& handle : handles)
        ASSERT_TRUE(sockets.create(&handle) && sockets.bind(handle, ipv4("127.0.0.1"), 0)) << sockets.lastError();
    // The sender takes a port of the system's choosing too: a fixed one lies
    // in the range the sockets above were given theirs from.
    Peer device("127.0.0.1", 0);
    ASSERT_TRUE(device.isBound());

    const std::vector<SocketHandle> most(handles.begin(), handles.begin() + FD_SETSIZE);
    ASSERT_TRUE(device.sendTo("127.0.0.1", portOf(most.back()), "report"));
    std::vector<char> ready(most.size());
    ASSERT_TRUE(sockets.wait(most, 5000, &ready));
    EXPECT_TRUE(ready.back()) << "the last of FD_SETSIZE sockets was not watched";

    ASSERT_TRUE(device.sendTo("127.0.0.1", portOf(handles.back()), "report"));
    ready.assign(handles.size(), 0);
    EXPECT_FALSE(sockets.wait(handles, 5000, &ready)) << "a wait left out " << (ready.back() ? "no" : "the last")
                                                      << " socket beyond FD_SETSIZE";
    EXPECT_EQ(sockets.lastError(), WSAEINVAL);
    for (auto handle : handles)
        sockets.close(handle);
}
