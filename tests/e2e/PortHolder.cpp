// Not a test: another program that holds UDP port 50502 on one address
// without address reuse, as a careless program would, until its standard
// input ends.
//   e2e_port_holder ADDRESS
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(50502);
    if (argc != 2 || inet_pton(AF_INET, argv[1], &local.sin_addr) != 1)
        return 2;
    const int held = socket(AF_INET, SOCK_DGRAM, 0);
    if (held < 0 || bind(held, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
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
