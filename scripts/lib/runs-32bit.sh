# Whether this machine runs 32-bit x86 programs: some kernels are built or
# booted without 32-bit emulation ("Exec format error" for every i386
# program, Wine's 32-bit loader included). Asked by starting one: a minimal
# static i386 program that only exits with status 42, so that no 32-bit
# library needs to be installed for the answer. BRENK_ASSUME_NO_32BIT=1
# forces "no", to try the other path on a machine that has 32-bit.
runs_32bit() {
    [ "${BRENK_ASSUME_NO_32BIT:-}" = 1 ] && return 1
    local probe status=0
    probe=$(mktemp)
    python3 - "$probe" <<'PY'
import struct, sys
base = 0x08048000
code = bytes.fromhex("b801000000" "bb2a000000" "cd80")  # exit(42) through int 0x80
size = 52 + 32 + len(code)
header = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
segment = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
with open(sys.argv[1], "wb") as out:
    out.write(header + segment + code)
PY
    chmod +x "$probe"
    "$probe" 2> /dev/null || status=$?
    rm -f "$probe"
    [ "$status" -eq 42 ]
}
