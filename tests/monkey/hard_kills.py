#!/usr/bin/env python3
"""Hard kills: the program is killed (SIGKILL) in the middle of its writes,
and no file it leaves behind may be half-written or lost.

  hard_kills.py --program P [--resources DIR] [--kills N] [--random-kills N]
                [--seed S] [--work DIR] [--pause SECONDS]

One script keeps the game writing each kind of file it writes: the settings
(going to the background and coming back flushes them), the home screen's
shared picture, the dress-up photo and its copy in the Pictures folder. A
first whole run and a second launch fill the data folder; every round starts
from a copy of it, so that the launch has nothing new to write and each write
comes mid-session.

The aimed rounds take the four kinds in turn. The program runs with the test
seam WHISKERWELL_TEST_WRITE_PAUSE, which stops the writes of that kind halfway
through their bytes for a moment; the round waits for the write's temporary
file to appear and kills the program there. The kill landed inside the write
when the temporary file is still there afterwards, cut off (the figures count
these per kind, and a round that missed fails). The random rounds kill at a
random moment of the run, with no pause. After every kill:
- the settings file is a whole JSON object of flat values;
- every PNG in the data folder and the Pictures folder is whole;
- the game, started again on the same folder, keeps every key of the
  settings (nothing set aside as broken), clears what the kill left (no
  temporary file stays) and exits cleanly.
"""

import argparse
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

# Home, in main-layer points: the share button, then to the background and
# back (each flushes the settings). Then into the dress-up for photos.
HOME_ROUND = ["tap 54 889", "wait 0.6", "background", "wait 0.2", "foreground", "wait 0.4",
              "background", "wait 0.2", "foreground", "wait 0.6"]
TO_DRESS_UP = ["tap 600 520", "wait 3", "tap 535 263", "wait 4"]
# The camera, the frame open past the gallery copy, its close button.
PHOTO_ROUND = ["tap 698 1090", "wait 2.5", "tap 708 950", "wait 1.2"]

# Each kind of write: its name, the folder it is made in ("data" or
# "pictures"), the temporary file it writes first, and how a whole one reads.
KINDS = [("settings", "data", "UserDefault.json.tmp", "json"),
         ("share picture", "data", "Image_Save.png.tmp", "png"),
         ("photo", "data", "MyImage.png.tmp", "png"),
         ("gallery copy", "pictures", ".whiskerwell-gallery-copy.tmp", "png")]
TEMPORARY = {temp for _, _, temp, _ in KINDS}


def script_text():
    return "\n".join(["wait 4", "space layer"] + HOME_ROUND * 2 + TO_DRESS_UP + PHOTO_ROUND * 2) + "\n"


def png_problem(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    at, last = 8, None
    while at + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        end = at + 12 + length
        if end > len(data):
            return f"chunk {kind!r} cut off"
        crc = struct.unpack(">I", data[end - 4:end])[0]
        if zlib.crc32(data[at + 4:end - 4]) & 0xFFFFFFFF != crc:
            return f"chunk {kind!r} checksum wrong"
        last, at = kind, end
    if last != b"IEND" or at != len(data):
        return "no end chunk"
    return None


def settings_of(path):
    """(the settings as a dict or None, what is wrong with them or None)."""
    try:
        with open(path, encoding="utf-8") as f:
            value = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        return None, f"not whole JSON ({e})"
    if not isinstance(value, dict):
        return None, "not a JSON object"
    odd = [k for k, v in value.items() if not isinstance(v, (bool, int, str))]
    return value, (f"odd values {odd}" if odd else None)


def whole_problem(path, form):
    return png_problem(path) if form == "png" else settings_of(path)[1]


def files_problem(data, pictures):
    settings = os.path.join(data, "UserDefault.json")
    if not os.path.exists(settings):
        return "UserDefault.json is gone"
    problem = settings_of(settings)[1]
    if problem:
        return f"UserDefault.json: {problem}"
    for folder in (data, pictures):
        for name in os.listdir(folder):
            if name.endswith(".png"):
                problem = png_problem(os.path.join(folder, name))
                if problem:
                    return f"{name}: {problem}"
    return None


def leftovers(data, pictures):
    return sorted(n for folder in (data, pictures) for n in os.listdir(folder) if n in TEMPORARY)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--resources")
    ap.add_argument("--kills", type=int, default=8, help="aimed kills, the four kinds in turn")
    ap.add_argument("--random-kills", type=int, default=4, help="kills at a random moment")
    ap.add_argument("--pause", type=float, default=1.0, help="seconds an aimed write stops halfway")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="hard-kills-work")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    os.makedirs(a.work, exist_ok=True)
    script = os.path.join(a.work, "writes.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text())
    check = os.path.join(a.work, "check.txt")
    with open(check, "w", encoding="utf-8") as f:
        f.write("wait 1\n")
    home = os.path.join(a.work, "home")
    pictures = os.path.join(home, "Pictures")
    data = os.path.join(a.work, "data")
    filled = os.path.join(a.work, "filled")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")

    def command(script_path):
        cmd = [a.program, "--headless", "--script", script_path, "--seed", str(a.seed), "--data-dir", data,
               "--draw-every", "10"]
        return cmd + (["--resources", a.resources] if a.resources else [])

    def fresh(from_filled=True):
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(pictures)
        if from_filled:
            shutil.copytree(filled, data)

    # One whole run first: it fills the data folder, tells how long the
    # writing takes, and must be clean.
    fresh(from_filled=False)
    start = time.monotonic()
    whole = subprocess.run(command(script), env=env, capture_output=True, text=True)
    span = time.monotonic() - start
    if whole.returncode != 0:
        print(f"the run without kills failed ({whole.returncode}):\n{whole.stdout}{whole.stderr}")
        return 1
    written = sorted(os.listdir(data)) + sorted(os.listdir(pictures))
    print(f"a whole run takes {span:.1f} s and writes {written}")
    # A second launch adds the key the first one named; after it a launch
    # writes nothing new.
    subprocess.run(command(check), env=env, capture_output=True, check=True)
    shutil.rmtree(filled, ignore_errors=True)
    shutil.copytree(data, filled)

    rounds = [KINDS[k % len(KINDS)] for k in range(a.kills)] + [None] * a.random_kills
    inside = {name: 0 for name, *_ in KINDS}
    aimed = {name: 0 for name, *_ in KINDS}
    random_inside = 0
    failures = 0
    for k, kind in enumerate(rounds):
        fresh()
        before = settings_of(os.path.join(data, "UserDefault.json"))[0] or {}
        round_env = dict(env)
        if kind:
            round_env["WHISKERWELL_TEST_WRITE_PAUSE"] = f"{a.pause}:{kind[2]}"
        p = subprocess.Popen(command(script), env=round_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        t0 = time.monotonic()
        problem = None
        if kind:
            aimed[kind[0]] += 1
            temp = os.path.join(data if kind[1] == "data" else pictures, kind[2])
            while p.poll() is None and not os.path.exists(temp):
                time.sleep(0.002)
        else:
            try:
                p.wait(timeout=rng.uniform(0.05, span))
            except subprocess.TimeoutExpired:
                pass
        at = time.monotonic() - t0
        ended_alone = p.poll() is not None
        p.send_signal(signal.SIGKILL)
        p.wait()
        left = leftovers(data, pictures)
        where = "ended before the kill" if ended_alone else "killed"
        if kind:
            if kind[2] in left and whole_problem(temp, kind[3]):
                inside[kind[0]] += 1
                where = f"killed inside a write of the {kind[0]}"
            else:
                problem = f"the kill missed the write of the {kind[0]}"
        elif left:
            random_inside += 1
            where = "killed inside a write"
        problem = problem or files_problem(data, pictures)
        if not problem:
            again = subprocess.run(command(check), env=env, capture_output=True, text=True)
            after = settings_of(os.path.join(data, "UserDefault.json"))[0] or {}
            if again.returncode != 0:
                problem = f"the next launch failed ({again.returncode})"
            elif os.path.exists(os.path.join(data, "UserDefault.json.bad")):
                problem = "the next launch set the settings aside as broken"
            elif set(before) - set(after):
                problem = f"the next launch lost the keys {sorted(set(before) - set(after))}"
            elif leftovers(data, pictures):
                problem = f"the next launch left {leftovers(data, pictures)} behind"
        print(f"kill {k + 1} at {at:.2f} s, {where} (left {' '.join(left) or 'nothing'}): "
              f"{'FAIL: ' + problem if problem else 'ok'}", flush=True)
        failures += bool(problem)
    figures = ", ".join(f"{name} {inside[name]} of {aimed[name]}" for name in inside)
    print(f"kills inside each kind of write: {figures}; random kills: {a.random_kills}, "
          f"{random_inside} of them inside a write; {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
