#pragma once

#include "FirewallState.h"

// How Windows names files: environment strings filled in from this
// process's environment, long and short forms from the file system, and
// names compared with the system's own table of upper case letters, as the
// file system compares them, not only for ASCII.
PathNaming windowsPathNaming();
