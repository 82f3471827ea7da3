# Sourced by the tgtd benchmark scripts: the median and spread of the
# ratios their rounds gave.
#   ratio_summary WHAT GOAL FILE   FILE holds one ratio a line
ratio_summary() {
    sort -g "$3" | awk -v what="$1" -v goal="$2" '
        { value[NR] = $1 }
        END {
            if (NR == 0) { printf "%s: no rounds\n", what; exit 1 }
            median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
            printf "%s: ratio %.3f (spread %.3f-%.3f over %d rounds; %s)\n", what, median, value[1], value[NR], NR, goal
        }'
}

# ratio_add FILE A B: appends A / B to the file.
ratio_add() { awk -v a="$2" -v b="$3" 'BEGIN { print a / b }' >>"$1"; }

# The "iops average" of an iscsi-perf run's output.
perf_iops() { tr '\r' '\n' | sed -n 's/.*iops average \([0-9][0-9]*\).*/\1/p' | tail -n 1; }
