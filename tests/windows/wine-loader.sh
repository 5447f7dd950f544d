# The Wine loader for a Windows program, by the machine its PE header names.
# A 64-bit program goes straight to the 64-bit loader: Debian's `wine`
# starts the 32-bit one whenever wine32 is installed, also for 64-bit
# programs and for making a prefix, and that one cannot run where the kernel
# has no 32-bit support.
wine_loader() {
    local offset machine
    offset=$(od -An -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    machine=$(od -An -t x2 -j $((offset + 4)) -N 2 "$1" | tr -d ' ')
    case "$machine" in
        8664) echo /usr/lib/wine/wine64 ;;
        014c) echo wine ;;
        *) echo "wine_loader: $1 is no x86 Windows program (machine '$machine')" >&2; return 1 ;;
    esac
}

# Sets WINELOADER for that loader, so that Wine's own helpers (wineboot,
# the programs a program starts) take the same one.
use_wine_loader() {
    loader=$(wine_loader "$1") || return 1
    if [ "$loader" = wine ]; then
        unset WINELOADER
    else
        export WINELOADER=$loader
    fi
}

# Fixes the font that the dialog font "MS Shell Dlg 2" stands for in a lab
# prefix. Wine maps it to Tahoma, which Debian's Wine does not load, and Qt
# then takes the first family the system lists: a serif on machines with
# Ghostscript's fonts, which OCR reads badly. DejaVu Sans, which every
# machine of the project installs, keeps the OCR's words the same everywhere.
use_lab_dialog_font() {
    local name
    for name in "MS Shell Dlg" "MS Shell Dlg 2"; do
        "$loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
            /v "$name" /d "DejaVu Sans" /f > /dev/null 2>&1
    done
    wineserver -w
}

# Waits until every program of the prefix has ended. On a loaded machine
# Wine's own programs (services.exe, winedevice.exe, explorer.exe /desktop)
# sometimes outlive every other program of the prefix and keep its server up
# for good: after a minute they are ended, and the server then ends as it
# should, saving the registry.
wait_prefix_idle() {
    timeout 60 wineserver -w && return 0
    local pid
    for pid in $(pgrep -f '^C:\\windows\\system32\\'); do
        if tr '\0' '\n' < "/proc/$pid/environ" 2> /dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            kill "$pid" 2> /dev/null || true
        fi
    done
    wineserver -w
}

# Waits until a command succeeds, as long as the process PID that brings it
# about runs: on a loaded machine a start under Wine takes what it takes.
# Ten minutes only guard against a process that hangs.
#   while_running PID COMMAND [ARGUMENTS...]
while_running() {
    local pid=$1
    shift
    for _ in $(seq 1 6000); do
        "$@" && return 0
        kill -0 "$pid" 2> /dev/null || { "$@"; return; }
        sleep 0.1
    done
    return 1
}

# The id of the visible window with this exact title.
window_titled() { LC_ALL=C.UTF-8 xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1 | grep .; }

# A folder of X server sockets of this lab's own, in the mount namespace
# that tests/netns/run-in-netns made: labs side by side all start their X
# server as display :0, and one lab's programs must never reach another's
# server through the socket file that the last one started left there.
private_x_sockets() {
    mkdir -p /tmp/.X11-unix
    mount -t tmpfs -o size=1m,mode=1777 brenk-x11 /tmp/.X11-unix
}
