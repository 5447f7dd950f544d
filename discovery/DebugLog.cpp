#include "DebugLog.h"

#include "StandardOutput.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// About 150 KB of typical lines.
constexpr size_t maxWaitingLines = 4096;
// How long the end of the program waits for a reader to take the last lines.
constexpr auto exitGrace = std::chrono::seconds(1);
// How long a caller waits for the writer thread where the output cannot tell
// its room: long enough for a reader that reads, short enough not to be seen.
constexpr auto writerPatience = std::chrono::milliseconds(100);

std::string format(const char* format, va_list args)
{
    char buffer[256];
    va_list again;
    va_copy(again, args);
    const auto length = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string line;
    if (length < 0) {
        va_end(again);
        return line;
    }
    if (static_cast<size_t>(length) < sizeof buffer) {
        line.assign(buffer, static_cast<size_t>(length));
    } else {
        line.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&line[0], line.size(), format, again);
        line.resize(static_cast<size_t>(length));
    }
    va_end(again);
    return line;
}

// Lines that found the output full, in order, for a thread that may wait.
class LineQueue
{
public:
    static LineQueue& instance()
    {
        // Never destroyed: the writer thread may still wait for a reader when
        // the program ends.
        static auto* queue = new LineQueue;
        return *queue;
    }

    void write(std::string line)
    {
        std::unique_lock<std::mutex> lock(mutex);
        const auto room = standardOutputRoom();
        if (lines.empty() && !writing && dropped == 0 && room == OutputRoom::Room) {
            writeStandardOutput(line.data(), line.size());
            return;
        }
        // One place stays free for the notice of dropped lines.
        if (lines.size() + 1 >= maxWaitingLines || !startWriter()) {
            ++dropped;
            return;
        }
        noteDropped();
        lines.push_back(std::move(line));
        changed.notify_all();
        // Where the room is unknown, the caller waits a moment for its line, so
        // that a reader sees it before whatever the caller does next. A reader
        // that stalls costs one such wait, not one for every line.
        if (room == OutputRoom::Unknown && !stalled && !refused &&
            !changed.wait_for(lock, writerPatience, [this] { return lines.empty() && !writing; }))
            stalled = true;
    }

    // Gives a reader a moment to take what is still waiting. Then the program
    // ends, and a writer that still waits for the reader ends with it.
    void finish()
    {
        std::unique_lock<std::mutex> lock(mutex);
        noteDropped();
        changed.notify_all();
        changed.wait_for(lock, exitGrace, [this] { return lines.empty() && !writing; });
    }

private:
    bool startWriter()
    {
        if (writer.joinable())
            return true;
        try {
            writer = std::thread(&LineQueue::drain, this);
        } catch (const std::system_error&) {
            return false;
        }
        std::atexit([] { instance().finish(); });
        return true;
    }

    void noteDropped()
    {
        if (dropped == 0 || !writer.joinable())
            return;
        char notice[64];
        std::snprintf(notice, sizeof notice, "%lu debug lines dropped\r\n", dropped);
        lines.emplace_back(notice);
        dropped = 0;
    }

    void drain()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return !lines.empty(); });
            const auto line = std::move(lines.front());
            lines.pop_front();
            writing = true;
            lock.unlock();
            const bool written = writeStandardOutput(line.data(), line.size());
            lock.lock();
            writing = false;
            refused = !written;
            if (lines.empty())
                stalled = false;
            changed.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> lines;
    bool writing = false;
    // A wait for the writer ran out; no caller waits again until it catches up.
    bool stalled = false;
    // The output refused the last line, as a pipe does whose reader has left:
    // no caller waits for lines that go nowhere.
    bool refused = false;
    unsigned long dropped = 0;
    std::thread writer;
};

std::atomic<bool> debugLinesOn{true};

} // namespace

void debugLine(const char* format, ...)
{
    if (!debugLinesOn)
        return;
    va_list args;
    va_start(args, format);
    auto line = ::format(format, args);
    va_end(args);
    LineQueue::instance().write(std::move(line));
}

void setDebugLinesOn(bool on)
{
    debugLinesOn = on;
}
