#!/usr/bin/env python3
"""Hard kills: the program is killed (SIGKILL) at random moments while it
writes its files, and no file it leaves behind may be half-written.

  hard_kills.py --program P [--resources DIR] [--kills N] [--seed S] [--work DIR]

Each round plays a script that keeps the game writing: the settings file
(the music and voice switches flush it), the home screen's shared picture
and, once it opens, the dress-up photo and its copy in the Pictures folder.
The program is killed at a random moment of the run. Afterwards:
- the settings file, if there, is a whole JSON object of flat values;
- every PNG in the data folder and the Pictures folder is whole (signature,
  every chunk's checksum, the end chunk last);
- the game, started again on the same folder, keeps the settings (nothing is
  set aside as broken) and exits cleanly.
Leftover temporary files are allowed; a half-written file under its real name
is not.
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

# Home: the share button, then the music and voice switches (each flushes the
# settings), in main-layer points. Then into the dress-up for photos.
HOME_ROUND = ["tap 54 889", "wait 0.4", "tap 54 1099", "wait 0.2", "tap 54 994", "wait 0.2",
              "tap 54 1099", "wait 0.2", "tap 54 994", "wait 2.8"]
TO_DRESS_UP = ["tap 600 520", "wait 3", "tap 535 263", "wait 4"]
# The camera, the frame open past the gallery copy, its close button.
PHOTO_ROUND = ["tap 698 1090", "wait 2.5", "tap 708 950", "wait 1.2"]


def script_text(rounds):
    lines = ["wait 4", "space layer"]
    for _ in range(rounds):
        lines += HOME_ROUND
    lines += TO_DRESS_UP
    for _ in range(rounds):
        lines += PHOTO_ROUND
    return "\n".join(lines) + "\n"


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


def settings_problem(path):
    try:
        with open(path, encoding="utf-8") as f:
            value = json.load(f)
    except (ValueError, UnicodeDecodeError) as e:
        return f"not whole JSON ({e})"
    if not isinstance(value, dict):
        return "not a JSON object"
    odd = [k for k, v in value.items() if not isinstance(v, (bool, int, str))]
    return f"odd values {odd}" if odd else None


def files_problem(data, pictures):
    settings = os.path.join(data, "UserDefault.json")
    if os.path.exists(settings):
        problem = settings_problem(settings)
        if problem:
            return f"UserDefault.json: {problem}"
    for folder in (data, pictures):
        if not os.path.isdir(folder):
            continue
        for name in os.listdir(folder):
            if name.endswith(".png"):
                problem = png_problem(os.path.join(folder, name))
                if problem:
                    return f"{name}: {problem}"
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True)
    ap.add_argument("--resources")
    ap.add_argument("--kills", type=int, default=20)
    ap.add_argument("--rounds", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--work", default="hard-kills-work")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    os.makedirs(a.work, exist_ok=True)
    script = os.path.join(a.work, "writes.txt")
    with open(script, "w", encoding="utf-8") as f:
        f.write(script_text(a.rounds))
    home = os.path.join(a.work, "home")
    pictures = os.path.join(home, "Pictures")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")

    def command(data, script_path):
        cmd = [a.program, "--headless", "--script", script_path, "--seed", str(a.seed), "--data-dir", data]
        return cmd + (["--resources", a.resources] if a.resources else [])

    # One whole run first: how long the writing takes, and that it is clean.
    data = os.path.join(a.work, "data")
    shutil.rmtree(home, ignore_errors=True)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(pictures)
    start = time.monotonic()
    whole = subprocess.run(command(data, script), env=env, capture_output=True, text=True)
    span = time.monotonic() - start
    if whole.returncode != 0:
        print(f"the run without kills failed ({whole.returncode}):\n{whole.stdout}{whole.stderr}")
        return 1
    written = sorted(os.listdir(data)) + sorted(os.listdir(pictures))
    print(f"a whole run takes {span:.1f} s and writes {written}")

    check = os.path.join(a.work, "check.txt")
    with open(check, "w", encoding="utf-8") as f:
        f.write("wait 1\n")
    failures = 0
    for k in range(a.kills):
        shutil.rmtree(home, ignore_errors=True)
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(pictures)
        at = rng.uniform(0.2, span)
        p = subprocess.Popen(command(data, script), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            p.wait(timeout=at)
        except subprocess.TimeoutExpired:
            p.send_signal(signal.SIGKILL)
            p.wait()
        problem = files_problem(data, pictures)
        if not problem:
            before = open(os.path.join(data, "UserDefault.json")).read() if os.path.exists(
                os.path.join(data, "UserDefault.json")) else None
            again = subprocess.run(command(data, check), env=env, capture_output=True, text=True)
            if again.returncode != 0:
                problem = f"the next launch failed ({again.returncode})"
            elif os.path.exists(os.path.join(data, "UserDefault.json.bad")):
                problem = "the next launch set the settings aside as broken"
            elif before is not None and not os.path.exists(os.path.join(data, "UserDefault.json")):
                problem = "the next launch lost the settings"
        left = sorted(os.listdir(data)) if os.path.isdir(data) else []
        print(f"kill {k + 1} at {at:.2f} s: {'FAIL: ' + problem if problem else 'ok'} ({' '.join(left)})",
              flush=True)
        failures += bool(problem)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
