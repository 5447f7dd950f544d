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

# Starts Xvfb on display :77 and openbox on it; exports DISPLAY. The screen
# is 1024x768 unless a size is given.
#   start_x_desktop [WIDTHxHEIGHT]
start_x_desktop() {
    command -v openbox > /dev/null || { echo "openbox missing (scripts/install-deps)"; return 1; }
    export DISPLAY=:77
    # 96 DPI: the window's own pixels are the screen's (Xvfb's own default is 100).
    Xvfb :77 -screen 0 "${1:-1024x768}x24" -dpi 96 -nolisten tcp > "$work/xvfb.log" 2>&1 &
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

# The visible window titled exactly so, of the program PID.
window_titled() {
    xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2> /dev/null | head -n 1 | grep .
}

# The context menu that the program PID shows.
popup_menu_of() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2> /dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && { echo "$id"; return 0; }
    done
    return 1
}

# Read when this file is sourced: a test may then mount a fresh /tmp over a
# checkout that lies below it.
x_desktop_ocr_lines=$(cat "$(dirname "${BASH_SOURCE[0]}")/ocr-lines")

# Screenshot of a window ($work/NAME.png) and the lines of text that OCR
# reads in it, as ocr-lines gives them ($work/NAME.lines). Read as one block
# of text, so that a row of a table is one line.
read_lines() {
    local id=$1 name=$2
    import -window "$id" "$work/$name.png"
    convert "$work/$name.png" -resize 300% "$work/$name-large.png"
    tesseract "$work/$name-large.png" "$work/$name" -l eng --psm 6 tsv > /dev/null 2>&1
    bash -c "$x_desktop_ocr_lines" ocr-lines "$work/$name.tsv" 300 > "$work/$name.lines"
}

# Centre "x y" of the first line that holds the text, from read_lines.
line_at() {
    awk -v text="$2" 'index($0, text) { printf "%d %d\n", ($1 + $3) / 2, ($2 + $4) / 2; exit }' "$work/$1.lines" | grep .
}

# Centre "x y" of the first word read as exactly WORD, from read_lines.
word_at() {
    awk -F'\t' -v word="$2" 'NR > 1 && $1 == 5 && $12 == word {
        printf "%d %d\n", ($7 + $9 / 2) / 3, ($8 + $10 / 2) / 3; exit }' "$work/$1.tsv" | grep .
}

# Reads a window with read_lines until every text given is in what OCR read
# (its lines joined, so that a wrapped sentence counts): a window just shown
# or changed may not be painted yet. Tries $tries times (default 20), $pause
# seconds apart (default 0.5); says what is missing and fails after that.
read_lines_until() {
    local id=$1 name=$2 text missing
    for _ in $(seq 1 "${tries:-20}"); do
        read_lines "$id" "$name"
        text=$(cut -d' ' -f5- "$work/$name.lines" | tr '\n' ' ' | tr -s ' ')
        missing=""
        for wanted in "${@:3}"; do
            [[ "$text" == *"$wanted"* ]] || missing+=" '$wanted'"
        done
        [ -z "$missing" ] && return 0
        sleep "${pause:-0.5}"
    done
    echo "not in $name:$missing (OCR: $text)"
    return 1
}
