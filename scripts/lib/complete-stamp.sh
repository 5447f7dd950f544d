# A directory that a long build fills is taken as finished only by its stamp,
# .complete, written last: a checksum of every file it held when it was done.
# A build that stopped half-way has no stamp; a file changed or removed later
# no longer matches it.

stamp_write() {
    (cd "$1" && find . -type f ! -name '.complete*' -print0 | sort -z | xargs -0 -r sha256sum > .complete.tmp &&
        mv .complete.tmp .complete)
}

stamp_holds() {
    [ -s "$1/.complete" ] && (cd "$1" && sha256sum --quiet --strict -c .complete) > /dev/null 2>&1
}
