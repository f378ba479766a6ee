#!/usr/bin/env bash
# Peak memory (maximum resident set size) of the real program over the
# headless tour, beside the same for a launch of one frame, so the
# difference is what the screens of the tour add; and the most memory
# resident on a settled screen, from the program's own samples (the `scene`
# lines of its --progress file), which leave out what lives only within a
# frame (the driver's screenshots among it). The peak moves from run to
# run (the software GPU's threads and buffers): each is run RUNS times and
# the median shown, with the spread.
#   bench/screens/memory.sh [BUILD_DIR] [RUNS] [SCRIPT] [SEED]
#   (default build-perf, 5 runs, tests/tour.txt, seed 1 as its test plays it; bench/screens/revisit.txt
#   visits the bath twice; an activity's play-through wants the seed its
#   test plays it with, as listed in frames.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build-perf}" && pwd)"   # absolute: runs start in a work folder
runs="${2:-5}"
seed="${4:-1}"
script="$(cd "$(dirname "${3:-$root/tests/tour.txt}")" && pwd)/$(basename "${3:-$root/tests/tour.txt}")"
game="$build/whiskerwell"
[[ -x "$game" ]] || { echo "no $game: build the whiskerwell target first" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "wait 0.0167" > "$work/one-frame.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

peaks() {   # script: "maximum-resident settled-peak" of one run, in KiB
    # HOME: the tour's dress-up photos stay in the work folder.
    rm -f "$work/progress.txt"
    (cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/.config" /usr/bin/time -v "$game" --headless --script "$1" --seed "$seed" \
        --data-dir "$work/data" --resources "$root/Resources" --progress "$work/progress.txt" > /dev/null 2> "$work/time.txt") ||
        { cat "$work/time.txt" >&2; exit 1; }
    echo "$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")" \
         "$(awk '$1 == "scene" && $7 / 1024 > m {m = $7 / 1024} END {printf "%d", m}' "$work/progress.txt")"
}
spread() {   # file column: "median min max" of that column
    awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)], a[1], a[NR]}'
}
for ((i = 0; i < runs; ++i)); do peaks "$script"; done > "$work/tour.txt"
for ((i = 0; i < runs; ++i)); do peaks "$work/one-frame.txt"; done > "$work/one.txt"
read -r tour tmin tmax < <(spread "$work/tour.txt" 1)
read -r settled smin smax < <(spread "$work/tour.txt" 2)
read -r one omin omax < <(spread "$work/one.txt" 1)
awk -v t="$tour" -v t0="$tmin" -v t1="$tmax" -v o="$one" -v o0="$omin" -v o1="$omax" -v n="$runs" \
    -v s="$settled" -v s0="$smin" -v s1="$smax" 'BEGIN {
    printf "peak memory over the tour:     %.1f MiB (median of %d; %.1f to %.1f)\n", t / 1024, n, t0 / 1024, t1 / 1024
    printf "most on a settled screen:      %.1f MiB (median of %d; %.1f to %.1f)\n", s / 1024, n, s0 / 1024, s1 / 1024
    printf "peak memory, one-frame launch: %.1f MiB (median of %d; %.1f to %.1f)\n", o / 1024, n, o0 / 1024, o1 / 1024
    printf "the tour adds %.1f MiB\n", (t - o) / 1024 }'
