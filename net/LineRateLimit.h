#pragma once

#include <chrono>

// Lets at most a number of debug lines through per window of time, so that a
// flood cannot fill the log; counts the lines it held back.
class LineRateLimit
{
public:
    using Clock = std::chrono::steady_clock;

    LineRateLimit(int linesPerWindow, Clock::duration window);

    // True if a line may be printed at `now`. The first line of a new window
    // also gets, in *heldBack, how many lines were held back before it.
    bool allow(Clock::time_point now, unsigned long* heldBack);

private:
    int linesPerWindow;
    Clock::duration window;
    bool started = false;
    Clock::time_point windowStart;
    int used = 0;
    unsigned long held = 0;
};
