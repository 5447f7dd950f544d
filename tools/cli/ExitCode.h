#pragma once

// What the command line tells a calling script.
enum ExitCode : int {
    exitSuccess = 0,        // a device answered; the device confirmed
    exitNoAnswer = 1,       // no device answered; no confirmation in time
    exitUsageOrNetwork = 2  // bad options, a refused request, a transport failure
};
