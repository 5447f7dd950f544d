# Private network lab, sourced by scripts and tests. Nothing here touches the
# machine's own interfaces: everything lives in namespaces created here.
#
#   host namespace ($LAB_HOST): lo, bdh1 10.77.1.1/24, bdh2 10.77.2.1/24,
#                               default route via 10.77.1.2
#   device namespace 1 ($LAB_DEV1): lo, bdd1 10.77.1.2/24
#   device namespace 2 ($LAB_DEV2): lo, bdd2 10.77.2.2/24
# (the networks as tests/support/two-networks builds them)
# and, after lab_router, a device network behind a router:
#   host namespace: bdh3 10.77.3.1/24, route to 10.50.0.0/24 via 10.77.3.2
#   router namespace ($LAB_ROUTER): bdr1 10.77.3.2/24, bdr2 10.50.0.1/24
#   remote namespace ($LAB_REMOTE): lo, bdd3 10.50.0.17/24, default via 10.50.0.1
# (tests/support/router-network)
#
# lab_up creates it and removes it again when the calling shell exits.

LAB_OUTER_NETNS=$(readlink /proc/self/ns/net)
LAB_SUPPORT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/support" && pwd)
LAB_HOST=""
LAB_DEV1=""
LAB_DEV2=""
LAB_ROUTER=""
LAB_REMOTE=""
LAB_HOST_INTERFACES="lo bdh1 bdh2"

lab_log() { echo "lab: $*" >&2; }

lab_up() {
    local tag=${1:-$$}
    LAB_HOST="bdlab-$tag-host"
    LAB_DEV1="bdlab-$tag-dev1"
    LAB_DEV2="bdlab-$tag-dev2"
    trap lab_down EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    lab_log "creating namespaces $LAB_HOST, $LAB_DEV1, $LAB_DEV2"
    ip netns add "$LAB_HOST"
    ip netns add "$LAB_DEV1"
    ip netns add "$LAB_DEV2"
    ip -n "$LAB_HOST" link set lo up
    lab_host "$LAB_SUPPORT/two-networks" bdh1 "$LAB_DEV1" bdd1 bdh2 "$LAB_DEV2" bdd2
    lab_check_host
    export LAB_HOST LAB_DEV1 LAB_DEV2 LAB_OUTER_NETNS LAB_HOST_INTERFACES
}

# Refuses a host namespace that holds anything besides lo and the lab's links,
# or that is the namespace the lab was started from.
lab_check_host() {
    local problem
    if ! problem=$(ip netns exec "$LAB_HOST" env LAB_OUTER_NETNS="$LAB_OUTER_NETNS" \
                   "$LAB_SUPPORT/check-isolation" bdh1 bdh2); then
        lab_log "refusing: $problem"
        return 1
    fi
}

lab_router() {
    local tag=${LAB_HOST%-host}
    LAB_ROUTER="$tag-router"
    LAB_REMOTE="$tag-remote"
    lab_log "adding a router $LAB_ROUTER and a network behind it, $LAB_REMOTE"
    ip netns add "$LAB_ROUTER"
    ip netns add "$LAB_REMOTE"
    lab_host "$LAB_SUPPORT/router-network" bdh3 "$LAB_ROUTER" "$LAB_REMOTE"
    LAB_HOST_INTERFACES="$LAB_HOST_INTERFACES bdh3"
    if ! problem=$(ip netns exec "$LAB_HOST" env LAB_OUTER_NETNS="$LAB_OUTER_NETNS" \
                   "$LAB_SUPPORT/check-isolation" bdh1 bdh2 bdh3); then
        lab_log "refusing: $problem"
        return 1
    fi
    export LAB_ROUTER LAB_REMOTE LAB_HOST_INTERFACES
}

lab_host() { ip netns exec "$LAB_HOST" "$@"; }
lab_dev1() { ip netns exec "$LAB_DEV1" "$@"; }
lab_dev2() { ip netns exec "$LAB_DEV2" "$@"; }

lab_down() {
    local ns pid
    for ns in "$LAB_HOST" "$LAB_DEV1" "$LAB_DEV2" "$LAB_ROUTER" "$LAB_REMOTE"; do
        [ -n "$ns" ] && [ -e "/var/run/netns/$ns" ] || continue
        # Only processes started inside this lab's own namespaces.
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill "$pid" 2>/dev/null || true
        done
    done
    sleep 0.3
    for ns in "$LAB_HOST" "$LAB_DEV1" "$LAB_DEV2" "$LAB_ROUTER" "$LAB_REMOTE"; do
        [ -n "$ns" ] && [ -e "/var/run/netns/$ns" ] || continue
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill -9 "$pid" 2>/dev/null || true
        done
        ip netns del "$ns" 2>/dev/null || true
    done
    [ -z "$LAB_HOST" ] || lab_log "removed"
    LAB_HOST=""
}
