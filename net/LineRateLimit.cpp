/*
 * Counts lines in windows that open with a line, not at fixed clock times, so held-back lines are
 * reported when the next line after the window arrives.
 */
#include "LineRateLimit.h"

LineRateLimit::LineRateLimit(int linesPerWindow, Clock::duration window)
    : linesPerWindow(linesPerWindow), window(window)
{
}

bool LineRateLimit::allow(Clock::time_point now, unsigned long* heldBack)
{
    *heldBack = 0;
    if (started && now - windowStart < window) {
        if (used < linesPerWindow) {
            ++used;
            return true;
        }
        ++held;
        return false;
    }
    started = true;
    windowStart = now;
    used = 1;
    *heldBack = held;
    held = 0;
    return true;
}
