#!/usr/bin/env bash
# Launch to first frame of the real program: `whiskerwell --headless` with a
# one-line script (one frame of 1/60 s), timed as a whole process, beside
# `whiskerwell --help` (process start and loading the game library only), so
# the difference is the game's own launch: video, renderer, audio, the
# splash scene and its first frame drawn.
#   bench/screens/launch.sh [BUILD_DIR] [RUNS]     (default build-perf, 30 runs)
# Uses hyperfine when it is installed (Debian package hyperfine), else
# repeated runs timed with date +%s%N (median printed).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build-perf}" && pwd)"   # absolute: runs start in a work folder
runs="${2:-30}"
game="$build/whiskerwell"
[[ -x "$game" ]] || { echo "no $game: build the whiskerwell target first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "wait 0.0167" > "$work/one-frame.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
launch=("$game" --headless --script "$work/one-frame.txt" --seed 1
        --data-dir "$work/data" --resources "$root/Resources")
"${launch[@]}" > /dev/null 2> "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }   # fails here, not inside the timing

if command -v hyperfine > /dev/null; then
    hyperfine --warmup 3 --runs "$runs" -N \
        -n "launch to first frame" "${launch[*]}" \
        -n "process start (--help)" "$game --help"
    exit 0
fi

median_ms() {   # command...: median wall time of $runs runs, in ms
    local times=()
    for ((i = 0; i < runs; ++i)); do
        local t0 t1
        t0=$(date +%s%N)
        "$@" > /dev/null
        t1=$(date +%s%N)
        times+=($(( (t1 - t0) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}
first=$(median_ms "${launch[@]}")
start=$(median_ms "$game" --help)
echo "launch to first frame:  $first ms (median of $runs)"
echo "process start (--help): $start ms (median of $runs)"
awk -v a="$first" -v b="$start" 'BEGIN {printf "launch / process start: %.2f\n", a / b}'
