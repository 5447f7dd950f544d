#pragma once

#include "FirewallState.h"

// Whether the firewall keeps the devices' replies from this program.
struct FirewallVerdict
{
    enum Kind {
        // The state could not be read, or a rule that reaches only some of
        // the replies decides: nothing can be said.
        unknown,
        // Off, or a rule lets the replies through in every current profile.
        open,
        // On, and no rule lets the replies through in a current profile.
        noAllowRule,
        // A rule blocks them, which beats every allow rule.
        blockRule,
    };
    Kind kind = unknown;
    // A network marked Public is among those where the replies are kept out.
    bool publicNetwork = false;

    // Rules apply to UDP port 50502, where devices send their replies.
    static FirewallVerdict of(const FirewallState& state);
};
