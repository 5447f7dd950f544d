#include "UdpOwnerTableLinux.h"

#include "DottedQuad.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A /proc of its own in a temporary folder: the UDP table as the kernel
// writes it, and processes whose open files are links to "socket:[INODE]".
class FakeProc
{
public:
    FakeProc()
    {
        char pattern[] = "/tmp/brenk-proc-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "net");
    }
    ~FakeProc() { fs::remove_all(root); }

    void udpTable(const std::string& rows)
    {
        std::ofstream(root / "net" / "udp")
            << "   sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ref "
               "pointer drops\n"
            << rows;
    }
    void udp6Table(const std::string& rows)
    {
        std::ofstream(root / "net" / "udp6")
            << "  sl  local_address                         remote_address                        st tx_queue rx_queue "
               "tr tm->when retrnsmt   uid  timeout inode ref pointer drops\n"
            << rows;
    }
    void process(const std::string& pid, const std::vector<std::string>& fds, const std::string& exe,
                 const std::string& comm)
    {
        const auto dir = root / pid;
        fs::create_directories(dir / "fd");
        int fd = 3;
        for (const auto& target : fds)
            fs::create_symlink(target, dir / "fd" / std::to_string(fd++));
        if (!exe.empty())
            fs::create_symlink(exe, dir / "exe");
        std::ofstream(dir / "comm") << comm << "\n";
    }

    fs::path root;
};

std::string row(const char* slot, const char* local, unsigned long inode)
{
    return std::string("  ") + slot + ": " + local +
           " 00000000:0000 07 00000000:00000000 00:00000000 00000000     0        0 " + std::to_string(inode) +
           " 2 0000000000000000 0\n";
}

std::string describe(const std::vector<UdpSocketOwner>& sockets)
{
    std::string text;
    for (const auto& s : sockets)
        text += dottedQuad(s.address) + ":" + std::to_string(s.port) + " " + std::to_string(s.pid) + "; ";
    return text;
}

} // namespace

// Each socket of the table on the port with its address as it lies in
// memory and the process that has it open; a socket no readable process has
// open gets 0. Rows that are no socket's are passed over.
TEST(UdpOwnerTableLinux, EverySocketWithTheProcessThatHoldsIt)
{
    FakeProc proc;
    proc.udpTable(row("12", "01014D0A:C546", 5001) +   // 10.77.1.1:50502
                  row("13", "00000000:C546", 5002) +   // 0.0.0.0:50502
                  row("14", "0100007F:0035", 5003) +   // 127.0.0.1:53
                  row("15", "0200A8C0:C546", 5004) +   // 192.168.0.2:50502, no process in sight
                  "  16: garbage\n");
    proc.process("1234", {"/dev/null", "socket:[5001]", "pipe:[77]"}, "/usr/bin/nc.openbsd", "nc");
    proc.process("88", {"socket:[5002]", "socket:[5003]"}, "", "held-by-88");
    proc.process("self", {"socket:[5004]"}, "/usr/bin/ignored", "ignored");

    UdpOwnerTableLinux table(proc.root.string());
    std::vector<UdpSocketOwner> sockets;
    ASSERT_TRUE(table.list(50502, &sockets));
    EXPECT_EQ(describe(sockets), "10.77.1.1:50502 1234; 0.0.0.0:50502 88; 192.168.0.2:50502 0; ");
    sockets.clear();
    ASSERT_TRUE(table.list(53, &sockets));
    EXPECT_EQ(describe(sockets), "127.0.0.1:53 88; ");
    EXPECT_EQ(table.programName(1234), "nc.openbsd");
    EXPECT_EQ(table.programName(88), "held-by-88");
    EXPECT_EQ(table.programName(99), "");
}

// A socket on [::] takes the port on every IPv4 address too (dual-stack),
// one on ::ffff:a.b.c.d on that address; others take nothing from IPv4.
TEST(UdpOwnerTableLinux, IPv6SocketsCountWhereTheyTakeTheIPv4Port)
{
    FakeProc proc;
    proc.udpTable(row("12", "01014D0A:C546", 5001));
    proc.udp6Table(row("20", "00000000000000000000000000000000:C546", 6001) +  // [::]:50502
                   row("21", "0000000000000000FFFF00000201A8C0:C546", 6002) +  // [::ffff:192.168.1.2]:50502
                   row("22", "00000000000000000000000001000000:C546", 6003) +  // [::1]:50502
                   row("23", "000080FE00000000FF005002FE0A0B0C:C546", 6004) +  // fe80::...:50502
                   row("24", "00000000000000000000000000000000:0035", 6005));  // [::]:53
    proc.process("1234", {"socket:[5001]"}, "/usr/bin/nc.openbsd", "nc");
    proc.process("4321", {"socket:[6001]", "socket:[6002]", "socket:[6003]"}, "/usr/bin/socat", "socat");

    UdpOwnerTableLinux table(proc.root.string());
    std::vector<UdpSocketOwner> sockets;
    ASSERT_TRUE(table.list(50502, &sockets));
    EXPECT_EQ(describe(sockets), "10.77.1.1:50502 1234; 0.0.0.0:50502 4321; 192.168.1.2:50502 4321; ");
}

TEST(UdpOwnerTableLinux, NoTableNoList)
{
    UdpOwnerTableLinux table("/nonexistent-proc");
    std::vector<UdpSocketOwner> sockets;
    EXPECT_FALSE(table.list(50502, &sockets));
    EXPECT_TRUE(sockets.empty());
}
