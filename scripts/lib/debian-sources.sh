# Debian's source packages, through a deb-src entry of the project's own for
# the suite this machine runs, for the parts that the Windows cross builds
# compile from Debian's sources (Qt, libcsv).
#   debian_sources_for PACKAGE    (fails with a message on standard error)
debian_sources_for() {
    local package=$1 sources_file=/etc/apt/sources.list.d/brenk-discover-src.sources suite sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # grep reads all of it: with -q, apt-cache could die of a closed pipe.
    apt-cache showsrc "$package" 2>/dev/null | grep '^Version:' > /dev/null && return 0
    if [ ! -f "$sources_file" ]; then
        suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
        [ -n "$suite" ] || { echo "cannot tell this machine's Debian suite from /etc/os-release" >&2; return 1; }
        echo "adding Debian's source packages ($sources_file)" >&2
        printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: $suite" \
            "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
            $sudo tee "$sources_file" > /dev/null
    fi
    $sudo apt-get update -qq ||
        { echo "apt-get update failed: Debian's source packages cannot be reached" >&2; return 1; }
    apt-cache showsrc "$package" 2>/dev/null | grep '^Version:' > /dev/null ||
        { echo "Debian's source package $package cannot be found" >&2; return 1; }
}
