#!/bin/bash
# Starts or stops a private tgtd for the tests: iSCSI portal and control
# port on free ports of 127.0.0.1, three targets with a file-backed LUN each
# (the third's LUN names itself as a drive of the model table: DBR-914S).
#   tgtd.sh start DIR   writes DIR/tgtd.env: "portal=", "pid=", "control="
#                       and the target names; or "skip=" with the reason
#                       (and exits 77) when tgtd cannot run here.
#   tgtd.sh stop DIR    stops it: its targets and then its system deleted
#                       through tgtadm (tgtd ignores SIGTERM), and the
#                       control sockets it leaves behind removed.
set -u
action="$1"
dir="$2"
env="$dir/tgtd.env"
lun_megabytes=64
target_ids=(1 2 3)

skip() {
    echo "skip=$1" >"$env"
    echo "tgtd tests skipped: $1"
    exit 77
}

port_in_use() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

admin() {
    tgtadm --control-port "$control" --lld iscsi "$@"
}

is_tgtd() { [ "$(cat "/proc/$1/comm" 2>/dev/null)" = tgtd ]; }

# Shuts a tgtd down the way it is meant to be: every target deleted, then
# the system; waits (at most 10 s) for it to exit. Only a tgtd that will not
# exit is killed. Its control sockets, which tgtd leaves, are removed.
shutdown_tgtd() {
    local pid="$1" port="$2" tid
    if is_tgtd "$pid"; then
        for tid in "${target_ids[@]}"; do
            tgtadm --control-port "$port" --lld iscsi --mode target --op delete --force --tid "$tid" >/dev/null 2>&1
        done
        tgtadm --control-port "$port" --mode system --op delete >/dev/null 2>&1
        for wait in $(seq 100); do
            is_tgtd "$pid" || break
            sleep 0.1
        done
        if is_tgtd "$pid"; then
            echo "tgtd $pid did not shut down; killed" >&2
            kill -9 "$pid" 2>/dev/null
        fi
    fi
    rm -f "/var/run/tgtd/socket.$port" "/var/run/tgtd/socket.$port.lock"
}

# The tgtd an earlier start left running in dir (a run that never stopped).
stop_left_over() {
    local old port
    old="$(sed -n 's/^pid=//p' "$env" 2>/dev/null)"
    port="$(sed -n 's/^control=//p' "$env" 2>/dev/null)"
    if [ -n "$old" ] && [ -n "$port" ]; then
        shutdown_tgtd "$old" "$port"
    fi
}

start() {
    mkdir -p "$dir"
    stop_left_over
    rm -f "$env"
    command -v tgtd >/dev/null && command -v tgtadm >/dev/null || skip "tgtd is not installed (Debian package tgt)"
    [ "$(id -u)" -eq 0 ] || skip "tgtd needs root (run the tests as root, as scripts/test.sh does in CI)"
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + RANDOM % 30000))
        control=$((1000 + RANDOM % 30000))
        port_in_use "$port" && continue
        [ -e "/var/run/tgtd/socket.$control" ] && continue
        setsid tgtd -f -C "$control" --iscsi "portal=127.0.0.1:$port" >"$dir/tgtd.log" 2>&1 </dev/null &
        pid=$!
        for wait in $(seq 50); do
            if ! kill -0 "$pid" 2>/dev/null; then
                break
            fi
            if port_in_use "$port" && admin --mode target --op show >/dev/null 2>&1; then
                configure && return 0
                shutdown_tgtd "$pid" "$control"
                skip "tgtadm could not configure the targets: $(tail -n 3 "$dir/tgtd.log" | tr '\n' ' ')"
            fi
            sleep 0.1
        done
        shutdown_tgtd "$pid" "$control"
    done
    skip "tgtd did not start: $(tail -n 3 "$dir/tgtd.log" | tr '\n' ' ')"
}

configure() {
    local tid names=()
    for tid in "${target_ids[@]}"; do
        local name="iqn.2026-12.org.zephalin.test:disk$tid"
        truncate -s "${lun_megabytes}M" "$dir/lun$tid.img" &&
            admin --mode target --op new --tid "$tid" --targetname "$name" &&
            admin --mode logicalunit --op new --tid "$tid" --lun 1 --backing-store "$dir/lun$tid.img" &&
            admin --mode target --op bind --tid "$tid" --initiator-address ALL || return 1
        names+=("target$tid=$name")
    done
    admin --mode logicalunit --op update --tid 3 --lun 1 --params product_id=DBR-914S || return 1
    {
        echo "portal=127.0.0.1:$port"
        echo "pid=$pid"
        echo "control=$control"
        echo "megabytes=$lun_megabytes"
        printf '%s\n' "${names[@]}"
    } >"$env"
}

stop() {
    [ -f "$env" ] || exit 0
    stop_left_over
    rm -f "$env" "$dir"/lun*.img
    exit 0
}

case "$action" in
start) start ;;
stop) stop ;;
*) echo "usage: tgtd.sh start|stop DIR" >&2; exit 2 ;;
esac
