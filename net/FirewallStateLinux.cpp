#include "FirewallState.h"

// Linux firewalls need root to read and name no programs.
FirewallState readFirewallState()
{
    return {};
}
