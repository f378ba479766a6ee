#!/usr/bin/env python3
"""The monkey: random fingers on the game, through the real program.

  monkey.py gen --seed N [--seconds S]          print a random script
  monkey.py run --program P [--seeds 1-20] [--seconds S] [--work DIR]
                [--resources DIR] [--findings DIR]
                                                 play one session per seed
  monkey.py replay --program P [--seed N] SCRIPT...
                                                 play kept scripts, each must end cleanly
  monkey.py shrink --program P --script FILE [--seed N] [--out FILE]
                                                 cut a failing script down

A session is a script of taps, drags, loose touch phases, waits, back keys
and trips to the background, drawn from one seed and leaning towards where
things are on each screen: the play sign and switches at home, the
vignettes, kittens and back button on the map, the tool panel, the kitten
and the popups in the bath, the foods, plate and matching card in the
kitchen, the tools of the clinic, the nose care's bar, the treadmill's
buttons, the trampoline and the dress-up's panel, tabs and camera. Every so
often it walks to one of the seven activities on purpose, so each gets its
share of the time.

A session fails when the program exits with anything but 0, prints a
sanitizer report, stops answering (a generous real-time guard: a hang),
grows past --max-memory (memory that mounts up frame after frame), or
leaves a state dump that breaks what must always hold (a known scene, no
lost numbers). Failing scripts are kept under --findings, named by seed.
"""

import argparse
import json
import math
import os
import random
import subprocess
import sys
import tempfile

FPS = 60.0

# Where things are, in main-layer points (the script runs in layer space).
HOME = [
    (600, 520, 60),    # the play sign
    (54, 1099, 25),    # music switch
    (54, 994, 25),     # voice switch
    (519, 167, 90),    # the kitten
    (322, 243, 100),   # the nurse
    (200, 262, 150),   # the title letters
]
MAP = [
    (70, 1080, 30),    # back button
    (215, 605, 50),    # bath
    (589, 535, 90),    # treadmill
    (541, 258, 120),   # dress-up
    (633, 766, 90),    # feeding
    (440, 905, 70),    # height and weight
    (166, 358, 100),   # trampoline
    (156, 804, 80),    # nose care
    (346, 814, 40), (586, 623, 40), (202, 572, 40),   # kittens
    (489, 460, 40), (228, 250, 40), (403, 115, 40),
]
BATH = [
    (79, 714, 40), (79, 499, 40), (79, 280, 40),      # the tool panel
    (77, 124, 30), (77, 845, 30),                     # its page buttons
    (450, 350, 180),                                  # the kitten
    (214, 686, 40), (376, 526, 40), (221, 325, 40),   # germs
    (576, 650, 40), (516, 312, 40),
    (664, 821, 40), (415, 482, 200),                  # popups and their close buttons
    (686, 520, 40),                                   # the duck
    (708, 180, 60),                                   # the checklist
    (57, 968, 30),                                    # the pause button
]
FEEDING = [
    (60, 686, 40), (60, 466, 40), (60, 257, 40),      # the foods in the panel
    (60, 97, 30), (60, 1040, 30),                     # its page buttons
    (457, 210, 60),                                   # the plate spot
    (422, 560, 60),                                   # her mouth
    (164, 260, 40), (324, 260, 40), (484, 260, 40),   # the card's pieces
    (644, 260, 40),
    (415, 650, 200),                                  # the card's shadows
    (690, 1019, 30),                                  # the card's close button
    (60, 1367, 30),                                   # the menu button
]
TREADMILL = [
    (172, 201, 90), (624, 201, 90),                   # the press buttons
    (421, 345, 80),                                   # the replay button
    (70, 1082, 30),                                   # the menu button
]
DRESSUP = [
    (84, 749, 60), (84, 516, 60), (84, 283, 60),      # the items
    (77, 135, 40), (77, 868, 40),                     # page buttons
    (260, -36, 50), (387, -36, 50), (515, -36, 50), (644, -36, 50),   # tabs
    (698, 1090, 40), (170, 1090, 40), (70, 1090, 30),  # camera, undress, menu
    (708, 950, 40),                                   # the photo frame's close button
    (470, 450, 180),                                  # the kitten
]
NOSE = [
    (397, 31, 50), (142, 10, 50), (373, 10, 40), (610, 76, 40),   # the tool bar
    (171, 86, 50), (393, 10, 50), (593, 40, 50),
    (725, 31, 30), (42, 31, 30),                      # its page buttons
    (406, 530, 150),                                  # the nose
    (410, 100, 60), (581, 808, 30),                   # the close-up's laser and close button
]
TRAMPOLINE = [
    (384, 365, 90),    # the retry button
    (70, 1082, 40),    # the menu button
    (389, 450, 150),   # the kitten (the start tap) and the taps on the lawn
]
CLINIC = [
    (389, 108, 60),                                   # the height board's stop button
    (663, 581, 40), (79, 512, 40),                    # the eye droppers at rest
    (550, 602, 60),                                   # where the board and the machine go up
    (497, 417, 40), (370, 147, 40),                   # the thermometer's and stethoscope's spots
]
SPOTS = HOME + MAP + BATH + FEEDING + NOSE + TRAMPOLINE + TREADMILL + DRESSUP + CLINIC
TOOLS = BATH[:3]
KITTEN = (450, 350, 180)
# Strokes that carry something somewhere: a bath tool over the kitten, a food
# onto the plate spot, a piece onto the card, the plate to her mouth.
STROKES = [(TOOLS, [KITTEN]), (FEEDING[:3], [FEEDING[5]]), (FEEDING[7:11], [FEEDING[11]]),
           ([FEEDING[5]], [FEEDING[6]])]

# The ways in from home: the play sign, then an activity's vignette on the map.
TO_ACTIVITIES = [["tap 600 520", "wait 3", f"tap {x} {y}", "wait 3"] for x, y, _ in MAP[1:8]]

HOME_SCENES = {"SplashScreen", "MainScreen"}
KNOWN_SCENES = {"SplashScreen", "MainScreen", "LevelScreen", "Phase1_CatCleanView", "Phase_3",
                "View4_Cat", "Phase6", "Phase_5", "Phase7_DressUp", "Phase2_CatWaight"}


def near(rng, spot):
    x, y, r = spot
    return round(x + rng.uniform(-r, r)), round(y + rng.uniform(-r, r))


def point(rng):
    roll = rng.random()
    if roll < 0.8:
        return near(rng, rng.choice(SPOTS))
    if roll < 0.97:
        return rng.randint(0, 768), rng.randint(0, 1280)
    # now and then a finger off the edge
    return rng.randint(-400, 1200), rng.randint(-400, 1700)


def pause(rng):
    roll = rng.random()
    if roll < 0.6:
        return round(rng.uniform(0.02, 0.6), 2)
    if roll < 0.93:
        return round(rng.uniform(0.6, 2.5), 2)
    if roll < 0.99:
        return round(rng.uniform(2.5, 8.0), 2)
    # long enough for the idle calls and reminders to come round
    return round(rng.uniform(10.0, 40.0), 2)


def generate(seed, seconds):
    """A script of about `seconds` of game time, the same for the same seed."""
    rng = random.Random(seed)
    lines = [f"# monkey seed {seed}, about {seconds} s of game time"]
    if rng.random() < 0.4:
        # fingers and the back key on the splash and the home screen's entrance
        for _ in range(rng.randint(1, 6)):
            lines.append(rng.choice(["key back", "background", "foreground", "wait 0.3"] +
                                    [f"tap {x} {y}" for x, y in [point(rng)]]))
        lines.append("foreground")
    lines += ["wait 3.5", "space layer"]
    t = 3.5
    next_look = 20.0
    walks = 0
    while t < seconds:
        if t >= next_look:
            lines.append("dump @LOOK@")
            next_look += 20.0
        roll = rng.random()
        if roll < 0.30:
            x, y = point(rng)
            lines.append(f"tap {x} {y}")
            t += 2 / FPS
        elif roll < 0.45:
            # something carried from where it rests to where it is used, in a few strokes
            starts, ends = rng.choice(STROKES)
            x, y = near(rng, rng.choice(starts))
            lines.append(f"down {x} {y}")
            for _ in range(rng.randint(1, 12)):
                x, y = near(rng, rng.choice(ends))
                lines.append(f"move {x} {y}")
                if rng.random() < 0.3:
                    lines.append(f"wait {pause(rng) / 4:.2f}")
            lines.append(f"up {x} {y}" if rng.random() < 0.9 else "wait 0.2")
            t += 0.5
        elif roll < 0.58:
            (x1, y1), (x2, y2) = point(rng), point(rng)
            s = round(rng.uniform(0.05, 2.0), 2)
            n = rng.choice(["", f" {rng.randint(1, 60)}"])
            lines.append(f"drag {x1} {y1} {x2} {y2} {s}{n}")
            t += s
        elif roll < 0.64:
            # loose phases: a move or an up with no down, a down left open
            x, y = point(rng)
            lines.append(f"{rng.choice(['down', 'move', 'up'])} {x} {y}")
            t += 1 / FPS
        elif roll < 0.84:
            w = pause(rng)
            lines.append(f"wait {w}")
            t += w
        elif roll < 0.90:
            lines.append("key back")
            t += 1 / FPS
        elif roll < 0.93:
            lines.append("background")
            if rng.random() < 0.8:
                w = pause(rng)
                lines += [f"wait {w}", "foreground"]
                t += w
        elif roll < 0.94:
            lines.append("foreground")
        elif roll < 0.95:
            lines.append(rng.choice(["space screen", "space layer"]))
        else:
            # walk home and into one of the seven activities on purpose
            lines += ["space layer", "key back", "wait 2", "key back", "wait 2"] + rng.choice(TO_ACTIVITIES)
            t += 10
    lines.append("wait 1")
    return "\n".join(lines) + "\n"


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "AddressSanitizer:DEADLYSIGNAL", "ERROR: UndefinedBehaviorSanitizer")


def bad_numbers(node, where="nodes"):
    """Paths in the dump where a number went missing (NaN or infinity become null)."""
    found = []
    if isinstance(node, dict):
        for k, v in node.items():
            if k in ("pos", "scale", "box", "anchor", "size", "rotation", "opacity"):
                vals = v if isinstance(v, list) else [v]
                if any(not isinstance(n, (int, float)) or not math.isfinite(n) for n in vals):
                    found.append(f"{where}.{k}={v}")
            elif k == "children":
                for i, c in enumerate(v):
                    found += bad_numbers(c, f"{where}/{c.get('class') or c.get('type')}[{i}]")
    return found


def check_dump(path):
    try:
        with open(path, encoding="utf-8") as f:
            state = json.load(f)
    except (OSError, ValueError) as e:
        return f"no readable state dump ({e})"
    if state.get("scene") not in KNOWN_SCENES:
        return f"running scene is {state.get('scene')!r}"
    missing = bad_numbers(state.get("nodes") or {})
    if missing:
        return "numbers lost in the scene: " + "; ".join(missing[:5])
    return None


def launch(cmd, cwd, env, guard):
    """Runs the program; returns (exit code, output, peak memory in MB, hung)."""
    import threading
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    chunks = []
    reader = threading.Thread(target=lambda: chunks.append(p.stdout.read()))
    reader.start()
    hung = []
    timer = threading.Timer(guard, lambda: (hung.append(True), p.kill())) if guard else None
    if timer:
        timer.start()
    _, status, usage = os.wait4(p.pid, 0)
    if timer:
        timer.cancel()
    p.returncode = os.waitstatus_to_exitcode(status)
    reader.join()
    out = b"".join(chunks).decode(errors="replace")
    return p.returncode, out, usage.ru_maxrss / 1024.0, bool(hung)


def play(program, script_text, seed, work, resources=None, guard=None, max_memory=None):
    """Runs one session; returns (problem or None, output)."""
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, "session.txt")
    dump = os.path.join(work, "end.json")
    # The "dump @LOOK@" lines of a generated script look at the state on the way.
    looks = []

    def look(_match=None):
        looks.append(os.path.join(work, f"look-{len(looks)}.json"))
        return "dump " + looks[-1]

    body = "\n".join(look() if l == "dump @LOOK@" else l for l in script_text.splitlines())
    with open(script, "w", encoding="utf-8") as f:
        f.write(body + f"\ndump {dump}\n")
    for old in looks + [dump]:
        if os.path.exists(old):
            os.remove(old)
    data = os.path.join(work, "data")
    cmd = [program, "--headless", "--script", script, "--seed", str(seed), "--data-dir", data]
    if resources:
        cmd += ["--resources", resources]
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    # The dress-up's photos go to the host's Pictures folder: keep them in the work folder.
    env["HOME"] = work
    env["XDG_CONFIG_HOME"] = os.path.join(work, ".config")
    code, out, peak_mb, hung = launch(cmd, work, env, guard)
    if hung:
        return "no answer (hang)", out
    for mark in SANITIZER_MARKS:
        if mark in out:
            line = next(l for l in out.splitlines() if mark in l)
            return f"sanitizer: {line.strip()}", out
    if code != 0:
        return f"exit status {code}", out
    if max_memory and peak_mb > max_memory:
        return f"peak memory {peak_mb:.0f} MB, above {max_memory} MB", out
    scenes = []
    for path in looks + [dump]:
        problem = check_dump(path)
        if problem:
            return problem, out
        with open(path, encoding="utf-8") as f:
            scenes.append(json.load(f).get("scene"))
    return None, out + f"\npeak {peak_mb:.0f} MB; scenes seen: " + " ".join(scenes)


def input_events(script_text):
    """The input events a script sends: touch phases, keys, trips to the background."""
    n = 0
    for line in script_text.splitlines():
        word = line.split()
        if not word:
            continue
        if word[0] == "tap":
            n += 2
        elif word[0] == "drag":
            n += 2 + (int(word[6]) if len(word) > 6 else 30)
        elif word[0] in ("down", "move", "up", "key", "background", "foreground"):
            n += 1
    return n


def seed_list(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            seeds += range(int(a), int(b) + 1)
        else:
            seeds.append(int(part))
    return seeds


def cmd_run(a):
    from concurrent.futures import ThreadPoolExecutor

    def one(seed):
        text = generate(seed, a.seconds)
        return seed, text, play(a.program, text, seed, os.path.join(a.work, f"seed-{seed}"), a.resources, a.guard,
                                  a.max_memory)

    failures = 0
    events = sessions = 0
    seen_all = set()
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for seed, text, (problem, out) in pool.map(one, seed_list(a.seeds)):
            sessions += 1
            events += input_events(text)
            seen_all |= set(out.splitlines()[-1].partition("scenes seen:")[2].split())
            if not problem and a.must_leave_home:
                seen = set(out.splitlines()[-1].partition("scenes seen:")[2].split())
                if seen <= HOME_SCENES:
                    problem = "never got past the home screen"
            if problem:
                failures += 1
                print(f"seed {seed}: FAIL: {problem}", flush=True)
                tail = out.strip().splitlines()[-30:]
                print("\n".join("    " + l for l in tail), flush=True)
                if a.findings:
                    os.makedirs(a.findings, exist_ok=True)
                    with open(os.path.join(a.findings, f"seed-{seed}.txt"), "w", encoding="utf-8") as f:
                        f.write(f"# {problem}\n" + "".join(l + "\n" for l in text.splitlines() if l != "dump @LOOK@"))
            else:
                print(f"seed {seed}: ok ({a.seconds} s of game time; {out.splitlines()[-1]})", flush=True)
    print(f"{sessions} sessions, {events} input events, {sessions * a.seconds / 3600:.2f} h of game time, "
          f"{failures} failed; screens seen: {' '.join(sorted(seen_all))}", flush=True)
    return 1 if failures else 0


def cmd_replay(a):
    """Plays kept scripts as they stand; each must end cleanly."""
    failures = 0
    for i, path in enumerate(a.scripts):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        problem, out = play(a.program, text, a.seed, os.path.join(a.work, f"replay-{i}"), a.resources, a.guard,
                            a.max_memory)
        print(f"{path}: {'FAIL: ' + problem if problem else 'ok'}", flush=True)
        if problem:
            failures += 1
            print("\n".join("    " + l for l in out.strip().splitlines()[-30:]), flush=True)
    return 1 if failures else 0


def cmd_gen(a):
    sys.stdout.write(generate(a.seed, a.seconds))
    return 0


def cmd_shrink(a):
    """Cuts lines away while the same kind of failure remains (delta debugging)."""
    with open(a.script, encoding="utf-8") as f:
        lines = [l for l in f.read().splitlines() if l.strip() and not l.startswith("#")]
    work = tempfile.mkdtemp(prefix="monkey-shrink-")

    def kind(problem):
        return problem.split(":")[0] + (problem.split(":")[1] if problem.startswith("sanitizer") else "") if problem else None

    first, _ = play(a.program, "\n".join(lines) + "\n", a.seed, work, a.resources, a.guard, a.max_memory)
    if not first:
        print("the script does not fail")
        return 1
    want = kind(first)
    print(f"failure: {first}")
    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        i, cut = 0, False
        while i < len(lines):
            trial = lines[:i] + lines[i + chunk:]
            problem, _ = play(a.program, "\n".join(trial) + "\n", a.seed, work, a.resources, a.guard, a.max_memory)
            if problem and kind(problem) == want:
                lines, cut = trial, True
                print(f"  {len(lines)} lines", flush=True)
            else:
                i += chunk
        if not cut:
            chunk //= 2
    text = f"# {first}\n" + "\n".join(lines) + "\n"
    if a.out:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write(text)
    sys.stdout.write(text)
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("gen")
    g.add_argument("--seed", type=int, required=True)
    g.add_argument("--seconds", type=float, default=300)
    for name in ("run", "shrink", "replay"):
        s = sub.add_parser(name)
        s.add_argument("--program", required=True)
        s.add_argument("--resources")
        s.add_argument("--guard", type=float, default=900,
                       help="real seconds after which a session counts as hung")
        s.add_argument("--max-memory", type=float, default=None,
                       help="peak memory in MB above which a session fails")
        if name == "run":
            s.add_argument("--seeds", default="1-10")
            s.add_argument("--seconds", type=float, default=300)
            s.add_argument("--work", default="monkey-work")
            s.add_argument("--findings")
            s.add_argument("--jobs", type=int, default=1)
            s.add_argument("--must-leave-home", action="store_true",
                           help="fail a session whose looks never find it past the home screen")
        elif name == "replay":
            s.add_argument("scripts", nargs="+")
            s.add_argument("--seed", type=int, default=1)
            s.add_argument("--work", default="monkey-work")
        else:
            s.add_argument("--script", required=True)
            s.add_argument("--seed", type=int, default=1)
            s.add_argument("--out")
    a = ap.parse_args()
    return {"gen": cmd_gen, "run": cmd_run, "shrink": cmd_shrink, "replay": cmd_replay}[a.cmd](a)


if __name__ == "__main__":
    sys.exit(main())
