#!/usr/bin/env bash
# Launch to first frame of the real program: `whiskerwell --headless` with a
# one-line script (one frame of 1/60 s), timed as a whole process, beside
# its peer `bare_launch` (bare_launch.cpp: the same SDL stack showing the
# same splash picture, with nothing of the game), and `whiskerwell --help`
# (process start and loading the game library only). The runs alternate,
# game, bare, game, bare..., so the machine's load falls on both alike.
#   bench/screens/launch.sh [BUILD_DIR] [RUNS]     (default build-perf, 30 runs)
# Prints the median of each, the spread, and game / bare.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build-perf}" && pwd)"   # absolute: runs start in a work folder
runs="${2:-30}"
game="$build/whiskerwell"
bare="$build/bench/screens/bare_launch"
[[ -x "$game" ]] || { echo "no $game: build the whiskerwell target first" >&2; exit 1; }
[[ -x "$bare" ]] || { echo "no $bare: build the bare_launch target first" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "wait 0.0167" > "$work/one-frame.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
launch=("$game" --headless --script "$work/one-frame.txt" --seed 1
        --data-dir "$work/data" --resources "$root/Resources")
peer=("$bare" "$root/Resources")
"${launch[@]}" > /dev/null 2> "$work/err.txt" || { cat "$work/err.txt" >&2; exit 1; }   # fails here, not inside the timing
"${peer[@]}" > /dev/null 2> "$work/err.txt" || { echo "bare_launch failed" >&2; cat "$work/err.txt" >&2; exit 1; }

us() {   # command...: wall time of one run in microseconds
    local t0 t1
    t0=$(date +%s%N)
    "$@" > /dev/null 2>&1
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000 ))
}
for ((i = 0; i < runs; ++i)); do
    echo "game $(us "${launch[@]}")"
    echo "bare $(us "${peer[@]}")"
    echo "help $(us "$game" --help)"
done > "$work/times.txt"
awk '
function stats(name,   a, n, k, t, x) {
    n = 0
    for (k = 1; k <= total; ++k) if (kind[k] == name) a[++n] = ms[k]
    for (k = 1; k <= n; ++k) for (t = k + 1; t <= n; ++t) if (a[t] < a[k]) { x = a[k]; a[k] = a[t]; a[t] = x }
    med[name] = a[int((n + 1) / 2)]
    return sprintf("%.1f ms (min %.1f, max %.1f, %d runs)", med[name], a[1], a[n], n)
}
{ kind[++total] = $1; ms[total] = $2 / 1000 }
END {
    print "launch to first frame:          " stats("game")
    print "bare SDL, same first frame:     " stats("bare")
    print "process start (--help):         " stats("help")
    printf "launch / bare (medians):        %.3f\n", med["game"] / med["bare"]
}' "$work/times.txt"
