// Not a test: another program that holds UDP port 50502 on one address
// without address reuse, as a careless program would, until its standard
// input ends. An IPv6 address such as :: gets a dual-stack socket, which
// takes the IPv4 port too.
//   e2e_port_holder ADDRESS
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(50502);
    sockaddr_in6 local6{};
    local6.sin6_family = AF_INET6;
    local6.sin6_port = htons(50502);
    const bool ipv6 = inet_pton(AF_INET, argv[1], &local.sin_addr) != 1;
    if (ipv6 && inet_pton(AF_INET6, argv[1], &local6.sin6_addr) != 1)
        return 2;
    const int held = socket(ipv6 ? AF_INET6 : AF_INET, SOCK_DGRAM, 0);
    const int dualStack = 0;
    if (held < 0 || (ipv6 && setsockopt(held, IPPROTO_IPV6, IPV6_V6ONLY, &dualStack, sizeof dualStack) != 0) ||
        (ipv6 ? bind(held, reinterpret_cast<sockaddr*>(&local6), sizeof local6)
              : bind(held, reinterpret_cast<sockaddr*>(&local), sizeof local)) != 0) {
        std::perror("e2e_port_holder");
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    char rest[64];
    while (read(STDIN_FILENO, rest, sizeof rest) > 0) {
    }
    return 0;
}
