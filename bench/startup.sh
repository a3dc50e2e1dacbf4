#!/usr/bin/env bash
# Launch-to-first-frame of the game, timed from outside: each run starts the binary, draws
# (or, headless, steps) the first frame of the first scene and exits. Prints the least and the
# median wall time of RUNS runs per driver, in milliseconds. The window runs on a virtual X
# server when there is no display.
#   bench/startup.sh [BINARY] [RUNS]     (default build/release/plankfall, 20)
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
binary=${1:-build/release/plankfall}
runs=${2:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

time_runs() {
    local label=$1
    shift
    local times=()
    for ((i = 0; i < runs; i++)); do
        rm -rf "$data/run"
        local start end
        start=$(date +%s%N)
        "$@" --quiet --data-dir "$data/run" > /dev/null 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" \
        '{ t[NR] = $1 } END { printf "%-9s least %6.1f ms  median %6.1f ms  (%d runs)\n", label, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, NR }'
}

time_runs headless "$binary" --headless --frames 1
time_runs window "$binary" --window --script /dev/null
