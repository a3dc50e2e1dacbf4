#!/usr/bin/env bash
# Launch-to-first-frame of the game, timed from outside: each run starts the binary, draws
# (or, headless, steps) the first frame of the first scene and exits. Prints the least and the
# median wall time of RUNS runs per driver, in milliseconds: to the exit, and for the window
# also to the first line its script prints, which comes right after the first frame (work that
# goes on beside the first frames, such as opening the audio device, is waited for at the exit).
# The window runs on a virtual X server when there is no display.
#   bench/startup.sh [BINARY] [RUNS]     (default build/release/plankfall, 20)
set -euo pipefail
if [[ -z "${DISPLAY:-}" ]]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
binary=${1:-build/release/plankfall}
runs=${2:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

summary() {
    sort -n | awk -v label="$1" \
        '{ t[NR] = $1 } END { printf "%-18s least %6.1f ms  median %6.1f ms  (%d runs)\n", label, t[1] / 1000, t[int((NR + 1) / 2)] / 1000, NR }'
}

# Microseconds from the start to the exit of each run, one run per line.
exit_runs() {
    for ((i = 0; i < runs; i++)); do
        rm -rf "$data/run"
        local start end
        start=$(date +%s%N)
        "$@" --quiet --data-dir "$data/run" > /dev/null 2>&1
        end=$(date +%s%N)
        echo $(((end - start) / 1000))
    done
}

# Microseconds from the start to the first line the window's script prints, one run per line.
first_frame_runs() {
    for ((i = 0; i < runs; i++)); do
        rm -rf "$data/run"
        local start end line
        start=$(date +%s%N)
        {
            read -r line
            end=$(date +%s%N)
            cat > /dev/null
        } < <(printf 'state\nquit\n' | "$binary" --window --script - --quiet --data-dir "$data/run" 2> /dev/null)
        echo $(((end - start) / 1000))
    done
}

exit_runs "$binary" --headless --frames 1 | summary headless
exit_runs "$binary" --window --script /dev/null | summary window
first_frame_runs | summary "window first frame"
