# Sourced by tests that need a desktop: an X server of the test's own with a
# window manager, for windows that are minimised, covered, moved and closed.
# Call fresh_tmp_and_run_user first where the test runs in a mount namespace
# of its own. Needs $work, a folder for the logs, and a pids array that the
# test's cleanup kills.

# Waits, up to 10 s, until a command succeeds.
await() {
    for _ in $(seq 1 100); do
        "$@" > /dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

window_manager_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; }

# Starts Xvfb on display :77 and openbox on it; exports DISPLAY.
start_x_desktop() {
    command -v openbox > /dev/null || { echo "openbox missing (scripts/install-deps)"; return 1; }
    export DISPLAY=:77
    # 96 DPI: the window's own pixels are the screen's (Xvfb's own default is 100).
    Xvfb :77 -screen 0 1024x768x24 -dpi 96 -nolisten tcp > "$work/xvfb.log" 2>&1 &
    pids+=($!)
    await xdpyinfo || { echo "the X server did not start: $(cat "$work/xvfb.log")"; return 1; }
    openbox --sm-disable > "$work/openbox.log" 2>&1 &
    pids+=($!)
    await window_manager_up || { echo "the window manager did not start: $(cat "$work/openbox.log")"; return 1; }
}

# The visible window of a program titled "Brenk Discover ...", once it shows;
# fails when the program ends first, after its log.
window_of() {
    local pid=$1 log=$2 found
    while kill -0 "$pid" 2> /dev/null; do
        found=$(xdotool search --onlyvisible --pid "$pid" --name "^Brenk Discover" 2> /dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    echo "the program ended before its window showed: $(cat "$log")" >&2
    return 1
}
