// Not a test: another program that holds UDP port 50502 on one address for
// exclusive use, as a careless program would, until it is ended.
//   windows_port_holder ADDRESS
#include <winsock2.h>

#include <cstdio>

int main(int argc, char** argv)
{
    WSADATA data;
    if (argc != 2 || WSAStartup(0x0202, &data) != 0)
        return 2;
    const SOCKET held = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    const int on = 1;
    setsockopt(held, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&on), sizeof on);
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(50502);
    local.sin_addr.s_addr = inet_addr(argv[1]);
    if (bind(held, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return 1;
    std::printf("holding\n");
    std::fflush(stdout);
    Sleep(INFINITE);
}
