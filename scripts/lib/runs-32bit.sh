# Whether this machine runs 32-bit x86 programs: some kernels are built or
# booted without 32-bit emulation ("Exec format error" for every i386
# program, Wine's 32-bit loader included). Asked by starting one: a minimal
# static i386 program that only exits with status 42, so that no 32-bit
# library needs to be installed for the answer. BRENK_ASSUME_NO_32BIT=1
# forces "no", to try the other path on a machine that has 32-bit.
#
# A folder mounted noexec refuses every program, so the probe runs only where
# a native program ran first: the temporary folder, else the checkout. On
# "no", runs_32bit_why says which it was.
runs_32bit_places=("${TMPDIR:-/tmp}" "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)")

runs_32bit() {
    runs_32bit_why=""
    if [ "${BRENK_ASSUME_NO_32BIT:-}" = 1 ]; then
        runs_32bit_why="BRENK_ASSUME_NO_32BIT=1 says this machine cannot run 32-bit programs"
        return 1
    fi
    local place dir status
    for place in "${runs_32bit_places[@]}"; do
        dir=$(mktemp -d "$place/.runs-32bit.XXXXXX" 2> /dev/null) || continue
        cp "$(type -P true)" "$dir/native"
        if ! "$dir/native" 2> /dev/null; then
            rm -rf "$dir"
            continue
        fi
        runs_32bit_write_probe "$dir/probe"
        status=0
        "$dir/probe" 2> /dev/null || status=$?
        rm -rf "$dir"
        [ "$status" -eq 42 ] && return 0
        runs_32bit_why="this machine cannot run 32-bit programs (its kernel refuses a minimal i386 program that ran from the same folder as a native one)"
        return 1
    done
    runs_32bit_why="no program can be executed here (not even a native one, from ${runs_32bit_places[*]}: mounted noexec?), so whether this machine runs 32-bit programs is unknown"
    return 1
}

runs_32bit_write_probe() {
    python3 - "$1" <<'PY'
import os, struct, sys
base = 0x08048000
code = bytes.fromhex("b801000000" "bb2a000000" "cd80")  # exit(42) through int 0x80
size = 52 + 32 + len(code)
header = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
segment = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
with open(sys.argv[1], "wb") as out:
    out.write(header + segment + code)
os.chmod(sys.argv[1], 0o755)
PY
}
