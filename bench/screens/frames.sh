#!/usr/bin/env bash
# Frame times over the whole game: tour_frames (see README.md here) over the
# tour, the bath visited twice, the home screen's share picture, and the
# play-through of every activity, RUNS times each. Per script and screen:
# the worst frame, the 99th percentile and the frames over 33 ms, each as
# min / median / max of the runs; the same for each frame's CPU time on the
# game's thread, and the most memory resident on each screen.
#   bench/screens/frames.sh [BUILD_DIR] [RUNS] [NAME...]   (default build-perf, 3 runs, all)
# NAME picks scripts by their name below (tour, revisit, share, feeding, ...);
# "activities" stands for the seven activities' own play-throughs.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build-perf}" && pwd)"
runs="${2:-3}"
shift $(( $# > 2 ? 2 : $# ))
picked=" $* "
picked="${picked/ activities / bath feeding treadmill dressup nose health trampoline }"
frames="$build/bench/screens/tour_frames"
[[ -x "$frames" ]] || { echo "no $frames: build the tour_frames target first" >&2; exit 1; }

# name, script, seed: the seeds the tests play them with.
all=(
    "tour tests/tour.txt 1"
    "revisit bench/screens/revisit.txt 7"
    "share bench/screens/share.txt 1"
    "bath tests/activities/bath/playthrough.txt 8"
    "feeding tests/activities/feeding/playthrough.txt 3"
    "treadmill tests/activities/treadmill/playthrough.txt 5"
    "dressup tests/activities/dressup/session.txt 16"
    "nose tests/activities/nose/playthrough.txt 5"
    "health tests/activities/health/playthrough.txt 1"
    "trampoline tests/activities/trampoline/playthrough.txt 6"
)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"   # the software rasteriser's threads: a shared machine

for entry in "${all[@]}"; do
    read -r name script seed <<< "$entry"
    if (( $# > 0 )) && [[ "$picked" != *" $name "* ]]; then continue; fi
    for ((i = 1; i <= runs; ++i)); do
        run="$work/$name-$i"
        mkdir -p "$run"
        (cd "$run" && HOME="$run" XDG_CONFIG_HOME="$run/.config" "$frames" --headless \
            --script "$root/$script" --seed "$seed" --data-dir "$run/data" \
            --resources "$root/Resources" > /dev/null 2> "$run/err.txt") ||
            { echo "$name run $i failed:" >&2; tail -5 "$run/err.txt" >&2; exit 1; }
        # The table tour_frames prints at exit: screen frames worst p99 median >33.
        awk -v n="$name" -v r="$i" '/^screen +frames/ {on = 1; next} on && NF == 9 {print n, r, $0}' \
            "$run/err.txt" >> "$work/rows.txt"
    done
done

awk '
function spread(list,   a, k, n, t) {   # "min / median / max" of a space-separated list
    n = split(list, a, " ")
    for (k = 1; k <= n; ++k) for (t = k + 1; t <= n; ++t) if (a[t] + 0 < a[k] + 0) { x = a[k]; a[k] = a[t]; a[t] = x }
    return a[1] " / " a[int((n + 1) / 2)] " / " a[n]
}
{
    key = $1 " " $3
    if (!(key in seen)) { seen[key] = 1; order[++count] = key }
    worst[key] = worst[key] " " $5; p99[key] = p99[key] " " $6; over[key] = over[key] " " $8
    cpu[key] = cpu[key] " " $9; cpuOver[key] = cpuOver[key] " " $10; mem[key] = mem[key] " " $11
    frames[key] = $4
}
END {
    printf "%-11s %-20s %6s  %-21s %-19s %-13s %-19s %-10s %s\n", "script", "screen", "frames", "worst ms",
           "p99 ms", ">33 ms", "cpu worst ms", "cpu >33", "peak MiB"
    for (k = 1; k <= count; ++k) {
        split(order[k], part, " ")
        printf "%-11s %-20s %6s  %-21s %-19s %-13s %-19s %-10s %s\n", part[1], part[2], frames[order[k]],
               spread(worst[order[k]]), spread(p99[order[k]]), spread(over[order[k]]),
               spread(cpu[order[k]]), spread(cpuOver[order[k]]), spread(mem[order[k]])
    }
}' "$work/rows.txt"
