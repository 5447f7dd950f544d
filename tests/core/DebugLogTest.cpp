#include "DebugLog.h"
#include "StandardOutput.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (auto end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));  // a torn last line shows up as such
    return lines;
}

} // namespace

// Written at once while the output has room: a reader sees each line as soon
// as the call returns, formatted exactly, however long.
TEST(DebugLog, LinesReachAnOutputWithRoomAtOnce)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);

    const std::string longText(600, 'x');
    debugLine("received msg from %i.%i.%i.%i\r\n", 10, 77, 1, 2);
    struct stat written {};
    fstat(fileno(file), &written);
    debugLine("%s\r\n", longText.c_str());

    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::rewind(file);
    const auto text = readAll(fileno(file));
    std::fclose(file);
    EXPECT_EQ(written.st_size, static_cast<off_t>(std::string("received msg from 10.77.1.2\r\n").size()));
    EXPECT_EQ(text, "received msg from 10.77.1.2\r\n" + longText + "\r\n");
}

// What reads the log's pipe while the child writes.
enum class Reader { Parent, LeftBeforeTheFirstLine };

// A child process that prepares its standard output as the program does at
// start-up, writes numbered debug lines into a pipe, then tells through a
// second pipe that every call has returned, and ends.
struct LoggingChild
{
    pid_t pid = -1;
    int log = -1;
    int done = -1;

    explicit LoggingChild(int lines, Reader reader = Reader::Parent)
    {
        int logPipe[2];
        int donePipe[2];
        if (pipe(logPipe) != 0 || pipe(donePipe) != 0)
            return;
        if (reader == Reader::LeftBeforeTheFirstLine) {
            close(logPipe[0]);
            logPipe[0] = -1;
        }
        std::fflush(stdout);  // or the child would write the test's own output too
        pid = fork();
        if (pid == 0) {
            if (logPipe[0] >= 0)
                close(logPipe[0]);
            dup2(logPipe[1], STDOUT_FILENO);
            prepareStandardOutput();
            for (int i = 0; i < lines; ++i)
                debugLine("line %d\r\n", i);
            const char byte = 1;
            if (write(donePipe[1], &byte, 1) != 1)
                std::_Exit(2);
            std::exit(0);  // the end of the program gives a reader a moment
        }
        close(logPipe[1]);
        close(donePipe[1]);
        log = logPipe[0];
        done = donePipe[0];
    }

    // True once every call has returned; false if they are still stuck after
    // a generous while, and then the child is stopped.
    bool callsReturned()
    {
        pollfd finished{done, POLLIN, 0};
        if (poll(&finished, 1, 30000) == 1)
            return true;
        kill(pid, SIGKILL);
        return false;
    }

    bool exitedCleanly()
    {
        int status = 0;
        waitpid(pid, &status, 0);
        close(log);
        close(done);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The child's wait status once it has ended, or -1 if it is still there
    // after a generous while, and then it is stopped. Meanwhile nothing is
    // read from the log.
    int statusOnceEnded()
    {
        for (int waited = 0; waited < 20000; waited += 10) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return status;
            usleep(10000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
};

// Whole lines in their order, each gap announced by a notice of exactly the
// lines that are missing there. Counts the lines accounted for and the notices.
void checkOrder(const std::vector<std::string>& lines, int total, int& notices)
{
    int next = 0;
    notices = 0;
    for (const auto& line : lines) {
        if (line == "line " + std::to_string(next)) {
            ++next;
            continue;
        }
        std::istringstream notice(line);
        int dropped = 0;
        std::string rest;
        notice >> dropped;
        std::getline(notice, rest);
        ASSERT_EQ(rest, " debug lines dropped") << "line out of place: " << line << ", expected line " << next;
        ASSERT_GT(dropped, 0);
        next += dropped;
        ++notices;
    }
    EXPECT_EQ(next, total);
}

// A pipe that nobody reads: every call returns, and a reader who comes later
// gets the lines that fitted, in order, and how many were dropped.
TEST(DebugLog, PipeNobodyReadsNeverHoldsUpTheCaller)
{
    constexpr int total = 20000;  // far beyond a pipe's and the queue's capacity
    LoggingChild child(total);
    ASSERT_GE(child.pid, 0);
    const bool returned = child.callsReturned();  // nothing has read the log yet
    const auto lines = splitLines(readAll(child.log));
    EXPECT_TRUE(child.exitedCleanly());
    ASSERT_TRUE(returned) << "debugLine waited for a reader";
    int notices = 0;
    checkOrder(lines, total, notices);
    EXPECT_GE(notices, 1);
}

// A reader that keeps reading, slower than the lines come: whatever is lost
// on the way is announced where it is missing, and nothing is out of order.
TEST(DebugLog, SlowReaderGetsLinesInOrderAndEveryGapCounted)
{
    constexpr int total = 50000;
    LoggingChild child(total);
    ASSERT_GE(child.pid, 0);
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(child.log, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(n));
        usleep(50);
    }
    EXPECT_TRUE(child.exitedCleanly());
    int notices = 0;
    checkOrder(splitLines(text), total, notices);
}

// The end of the program never waits for the log: neither for a pipe that
// nobody reads, where the writer thread sits in a write that fills it, nor
// for one whose reader has left, where a write fails and must not end the
// program by a signal.
TEST(DebugLog, ProgramEndsWhateverBecameOfItsReader)
{
    const struct
    {
        const char* name;
        Reader reader;
    } cases[] = {
        {"pipe that nobody reads", Reader::Parent},
        {"pipe whose reader has left", Reader::LeftBeforeTheFirstLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingChild child(20000, c.reader);
        ASSERT_GE(child.pid, 0);
        const int status = child.statusOnceEnded();
        if (child.log >= 0)
            close(child.log);
        close(child.done);
        ASSERT_NE(status, -1) << "still running long after its last line";
        EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}
