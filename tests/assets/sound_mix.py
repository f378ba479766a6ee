#!/usr/bin/env python3
"""Is the mix in the sound files? The game plays every sound at full volume
(the sound switches are its only volumes), so each file must carry its own
level: the tunes well under the voice, effects near it, and nothing clipping.
Measured by EBU R 128 with ffmpeg's ebur128 meter, on the files as delivered.

  sound_mix.py RESOURCES_DIR MANIFEST [--jobs N]

Fails when a true peak passes -1 dBTP, when a tune is not 8 to 10 LU under
the voice lines' median, or when the effects' median is more than 3 LU away
from it. Exits 77 (skipped) when ffmpeg is not installed.
"""
import argparse
import concurrent.futures
import os
import shutil
import statistics
import subprocess
import sys

SKIP = 77
TRUE_PEAK = -1.0                 # dBTP
MUSIC_UNDER_VOICE = (8.0, 10.0)  # LU
EFFECTS_NEAR_VOICE = 3.0         # LU either way
MEASURABLE = 1.0                 # s; shorter effects are measured looped


def measure(path, looped=False):
    """Integrated loudness (LUFS, None when too short to gate), true peak (dBTP)
    and length (s). Looped: the sound played over and over for 3 s, which is
    how loud a short sound is while it sounds."""
    repeat = ["-stream_loop", "-1", "-t", "3"] if looped else []
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats"] + repeat + ["-i", path, "-af", "ebur128=peak=true",
                        "-f", "null", "-"], capture_output=True, text=True)
    summary = r.stderr[r.stderr.rfind("Summary:"):]
    lufs = peak = None
    for line in summary.splitlines():
        words = line.split()
        if words[:1] == ["I:"] and words[1] not in ("-inf", "-70.0"):
            lufs = float(words[1])
        elif words[:1] == ["Peak:"]:
            peak = float(words[1]) if words[1] != "-inf" else -99.0
    length = 0.0
    t = r.stderr.rfind("time=")
    if t >= 0:
        h, m, s = r.stderr[t + 5:].split()[0].split(":")
        length = int(h) * 3600 + int(m) * 60 + float(s)
    if peak is None:
        raise RuntimeError("%s: ffmpeg measured nothing:\n%s" % (path, r.stderr[-600:]))
    return lufs, peak, length


def read_sounds(manifest):
    sounds = []
    with open(manifest) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            name, kind = line.rstrip("\n").split("\t")[:2]
            if kind in ("voice", "effect", "music"):
                sounds.append((name, kind))
    return sounds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("resources")
    ap.add_argument("manifest")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    if not shutil.which("ffmpeg"):
        print("ffmpeg is not installed: skipped")
        return SKIP

    sounds = read_sounds(args.manifest)
    def figures_of(sound):
        path = os.path.join(args.resources, sound[0])
        lufs, peak, length = measure(path)
        if sound[1] == "effect" and length < MEASURABLE:
            lufs = measure(path, looped=True)[0]
        return lufs, peak, length

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        figures = list(pool.map(figures_of, sounds))

    faults = []
    by_kind = {"voice": [], "effect": [], "music": []}
    for (name, kind), (lufs, peak, length) in zip(sounds, figures):
        if peak > TRUE_PEAK:
            faults.append("%s: true peak %+.1f dBTP (at most %.0f)" % (name, peak, TRUE_PEAK))
        if lufs is not None:
            by_kind[kind].append((lufs, name))
        elif kind == "music":
            faults.append("%s: no loudness measured" % name)

    voice = statistics.median(l for l, _ in by_kind["voice"])
    effects = statistics.median(l for l, _ in by_kind["effect"])
    print("voice median %.1f LUFS (%d lines), effects median %.1f LUFS (%d effects), "
          "highest true peak %+.1f dBTP" % (voice, len(by_kind["voice"]), effects, len(by_kind["effect"]),
                                            max(p for _, p, _ in figures)))
    for lufs, name in by_kind["music"]:
        under = voice - lufs
        print("music %s: %.1f LUFS, %.1f LU under the voice" % (name, lufs, under))
        if not MUSIC_UNDER_VOICE[0] <= under <= MUSIC_UNDER_VOICE[1]:
            faults.append("%s: %.1f LU under the voice (wanted %.0f to %.0f)" % ((name, under) + MUSIC_UNDER_VOICE))
    if abs(effects - voice) > EFFECTS_NEAR_VOICE:
        faults.append("effects' median %.1f LUFS is %.1f LU from the voice's" % (effects, effects - voice))
    for f in faults:
        print("FAULT " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
