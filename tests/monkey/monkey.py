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
  monkey.py report SUMMARY                       a run's figures, screen by screen

A session is a script of taps, drags, loose touch phases, waits, back keys
and trips to the background, drawn from one seed and leaning towards where
things are on each screen: the play sign and switches at home, the
vignettes, kittens and back button on the map, the tool panel, the kitten
and the popups in the bath, the foods, plate and matching card in the
kitchen, the tools of the clinic, the nose care's bar, the treadmill's
buttons, the trampoline and the dress-up's panel, tabs and camera. Every so
often it walks to one of the seven activities on purpose, so each gets its
share of the time, and more often than not goes on with the steps that open
one of its popups or close-ups or take up the tools random fingers seldom
reach (OPENERS), with a look at once. The report counts how often each popup
was found open and each tool taken up.

The program tells how it goes as it runs (--progress: a beat for every
command and every tenth of a second of frames, each screen as it settles in
with the memory in use, every log line, each with its script line). A session
has a finding, and a run stops starting sessions, on the first of:
- a crash (a signal) or a sanitizer report;
- a hang: no frame for --hang real seconds (5) while the script runs;
- an error log line: what the engine and the game log when something went
  wrong (ERROR_LINE); lines expected on these machines are let through by
  name only, each with its reason (EXPECTED_LINES);
- memory that mounts up across visits to the map or home, less what the
  caches keep by design (pictures within their budget, decoded sounds);
- a screen that cannot be left: a walk's way out (back key, menu button,
  back key) leaves the activity or the map standing, and so does a harder try
  from the same moment on;
- a non-zero exit, a state dump that breaks what must always hold (a known
  scene, no lost numbers), a peak above --max-memory.
The finding is written under --findings as a script of the events up to the
fault, with its seed in the head (replay reads it from there), and with
--shrink cut down to what still shows the same fault. Kept as a regression
under regressions/, it is replayed in the suite and must end cleanly.
"""

import argparse
import json
import math
import os
import random
import re
import statistics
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
    (700, 699, 50),                                   # the checklist
    (57, 1099, 30),                                   # the pause button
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
TO_ACTIVITY = {scene: ["tap 600 520", "wait 3", f"tap {x} {y}", "wait 3"]
               for scene, (x, y, _) in zip(["Phase1_CatCleanView", "Phase_5", "Phase7_DressUp", "Phase_3",
                                            "Phase2_CatWaight", "Phase6", "View4_Cat"], MAP[1:8])}

# Where a walk into an activity goes on from, now and then: the steps that
# open one of its popups or close-ups, or take up the tools the random fingers
# seldom reach (on later pages, or only after another tool), from the
# activity as it opens (main-layer points; "space screen" where a button
# sits on the squashed layer's edge). A look follows at once, to see it open.
LOOK = "dump @LOOK@"
OPENERS = {
    "Phase1_CatCleanView": [
        # the comb on her back opens the germs' close-up
        ["down 79 499", "wait 0.02", "move 391 141", "move 393 141", "up 393 141", "wait 0.6", LOOK],
        # the nail cutter (page 2) at a paw opens the nail close-up
        ["tap 77 124", "wait 0.6", "down 79 279", "wait 0.02", "move 424 -10", "wait 0.6", LOOK,
         "move 404 380", "move 405 380", "up 405 380"],
        # the shower and the dryer over her (page 2)
        ["tap 77 124", "wait 0.6", "down 79 714", "move 450 350", "move 480 300", LOOK, "up 480 300",
         "wait 0.6", "down 79 492", "move 450 350", "move 420 380", "up 420 380"],
        # the scissors at a tuft (page 3)
        ["tap 77 124", "wait 0.6", "tap 77 124", "wait 0.6", "down 79 716", "move 644 98", "move 638 130",
         LOOK, "up 700 900"],
        ["space screen", "tap 700 662", "wait 0.8", LOOK, "space layer"],   # the checklist
    ],
    "Phase2_CatWaight": [
        # the x-ray viewer (page 2) swept over her
        ["tap 77 124", "wait 0.7", "down 79 279", "move 300 400", "move 520 400", "move 540 380",
         "move 560 360", "wait 0.3", LOOK, "up 560 360"],
        # the light on an eye (page 2) opens the eye's close-up, then the dropper
        ["tap 77 124", "wait 0.7", "down 79 492", "move 300 400", "move 350 420", "wait 1.2", LOOK,
         "down 79 512", "move 300 560", "move 459 600", "move 460 600", "wait 1", "up 460 600"],
        # the height board up, her on it: the marker runs until the stop button
        ["down 79 714", "move 300 600", "move 550 602", "up 550 602", "wait 1", "down 450 350",
         "move 500 450", "move 550 500", "move 552 512", "up 552 512", "wait 0.85", LOOK, "tap 389 108"],
        # the thermometer at her mouth, the stethoscope (page 2) on her chest
        ["down 79 280", "move 300 400", "move 497 417", "wait 1.5", LOOK, "up 497 417", "wait 1",
         "tap 77 124", "wait 0.7", "down 79 714", "move 300 200", "move 370 147", "wait 1.5", "up 370 147"],
        ["space screen", "tap 700 558", "wait 0.8", LOOK, "space layer"],   # the checklist
    ],
    "View4_Cat": [
        # the check-up, the spray, then the laser opens the close-up
        ["down 397 31", "move 400 300", "move 406 530", "up 406 530", "wait 1.1", "down 142 0",
         "move 300 400", "move 349 600", "up 349 600", "wait 3.6", "down 373 -32", "move 373 300",
         "move 329 600", "up 329 600", "wait 1.1", LOOK],
        # the check-up, then the next page: the cotton bud, the trimmer and the tweezers
        ["down 397 31", "move 400 300", "move 406 530", "up 406 530", "wait 1.1", "tap 725 31", "wait 0.9",
         "down 171 86", "move 371 461", "move 97 330", "up 97 330", "wait 1.6", "down 393 0", "move 297 600",
         "move 301 600", "move 297 600", "up 297 600", "wait 1", "down 593 40", "move 400 500", LOOK,
         "up 400 500"],
        # the check-up, then the dropper on an injury
        ["down 397 31", "move 400 300", "move 406 530", "up 406 530", "wait 1.1", "down 610 76",
         "move 326 691", LOOK, "up 326 691", "wait 1.4"],
        ["space screen", "tap 708 366", "wait 0.8", LOOK, "space layer"],   # the checklist
    ],
    "Phase_3": [
        # a food onto the plate opens the matching card
        ["down 60 686", "move 300 400", "move 457 210", "up 457 210", "wait 1.5", LOOK],
        ["space screen", "tap 708 246", "wait 0.8", LOOK, "space layer"],   # the checklist
    ],
    "Phase7_DressUp": [
        ["tap 698 1090", "wait 1", LOOK],                                   # the photo and its frame
        # each tab, and an item of each
        ["tap 387 -36", "wait 0.6", "tap 84 749", "wait 1", "tap 515 -36", "wait 0.6", "tap 84 516", "wait 1",
         "tap 644 -36", "wait 0.6", "tap 84 283", "wait 1", "tap 260 -36", "wait 0.6", "tap 84 749", LOOK],
    ],
}

HOME_SCENES = {"SplashScreen", "MainScreen"}
# The seven activities.
ACTIVITIES = ["Phase1_CatCleanView", "Phase_3", "View4_Cat", "Phase6", "Phase_5", "Phase7_DressUp",
              "Phase2_CatWaight"]
# Where the memory is sampled: each return to the map or home.
VISIT_SCENES = {"MainScreen", "LevelScreen"}
# A walk's way out: back in the foreground, the back key, the menu button of
# the activities and the map's back button (one spot in screen points hits
# them all), the back key again. A screen that answers none of them is tried
# once more, harder, from the same moment on.
WAY_OUT = "# way out"
WAY_OUT_STEPS = [WAY_OUT, "foreground", "space layer", "key back", "wait 2.5", "space screen", "tap 64 975",
                 "wait 2.5", "space layer", "key back", "wait 2.5"]
# Each screen's own ways out besides the back key, tried when the back key does
# not answer: the map's back button (in its layer's points) and each activity's
# menu button (in screen points, where the squashed layers put it).
WAYS_OUT = {
    "LevelScreen": ["space layer", "tap 70 1080"],
    "Phase1_CatCleanView": ["space screen", "tap 57 982"],
    "Phase2_CatWaight": ["space screen", "tap 57 982"],
    "View4_Cat": ["space screen", "tap 57 982"],
    "Phase_3": ["space screen", "tap 60 978"],
    "Phase_5": ["space screen", "tap 70 968"],
    "Phase6": ["space screen", "tap 70 968"],
    "Phase7_DressUp": ["space screen", "tap 70 975"],
}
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
            # walk home and into one of the seven activities on purpose; the
            # way out is marked, so that a screen it cannot leave is noticed
            scene = rng.choice(sorted(TO_ACTIVITY))
            lines += WAY_OUT_STEPS + TO_ACTIVITY[scene]
            t += 11
            if OPENERS.get(scene) and rng.random() < 0.6:
                lines += ["space layer", "wait 0.5"] + rng.choice(OPENERS[scene])
                t += 6
    lines.append("wait 1")
    return "\n".join(lines) + "\n"


SANITIZER_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                   "AddressSanitizer:DEADLYSIGNAL", "ERROR: UndefinedBehaviorSanitizer")

# What the engine and the game log when something went wrong: a file that
# cannot be read, written or decoded, a name refused, an asset not found, a
# value out of range, a call that failed, a part skipped. Everything else
# they log is the game's own tracing (host calls, animation lengths, counters).
ERROR_LINE = re.compile(
    r"\bcannot\b|\bcould not\b|\bnot found\b|\brefused\b|\bunreadable\b|\bcorrupt\b|\bfailed\b|"
    r"\bunknown\b|\bnot valid\b|\balready (running|registered|has a parent)\b|\bout of range\b|"
    r"\bno item\b|\bis not in\b|\bnot applied\b|\bbad load scale\b|\bstill pushed\b|\bneeds (a|the)\b|"
    r"\bignored\b|\bleft a Java exception\b|\bnothing (to|rendered)\b|\bwithout (a renderer|drawing)\b|"
    r"\bruns silently\b|\bunavailable\b|\bno renderer\b|\bno sound device\b|\bno picture\b|\bno photo\b|"
    r"\bcannot hold\b|\bitems asked\b|\breserved\b|\bno child\b|\berror\b|\bwarning\b",
    re.IGNORECASE)

# Lines of that kind a healthy game with all its assets still writes on the
# machines the sessions run on, each with its reason. Nothing else is let through.
EXPECTED_LINES = [
    # (pattern, reason)
]


def unexpected_error(line):
    """The reason a log line is a finding, or None."""
    if not ERROR_LINE.search(line):
        return None
    if any(re.search(pattern, line) for pattern, _ in EXPECTED_LINES):
        return None
    return line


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


def shown_pictures(node, found=None, visible=True):
    """The picture files of the nodes on screen (shown, not see-through, on the screen's area)."""
    found = set() if found is None else found
    visible = visible and node.get("visible", True) and (node.get("opacity") or 0) > 0
    if not visible:
        return found
    box = node.get("box")
    if node.get("file") and box and len(box) == 4 and all(isinstance(n, (int, float)) for n in box):
        x, y, w, h = box
        if w > 0 and h > 0 and x < 768 and y < 1024 and x + w > 0 and y + h > 0:
            found.add(node["file"])
    for c in node.get("children") or []:
        shown_pictures(c, found, visible)
    return found


def check_dump(path):
    """(problem or None, state)."""
    try:
        with open(path, encoding="utf-8") as f:
            state = json.load(f)
    except (OSError, ValueError) as e:
        return f"no readable state dump ({e})", None
    if state.get("scene") not in KNOWN_SCENES:
        return f"running scene is {state.get('scene')!r}", state
    missing = bad_numbers(state.get("nodes") or {})
    if missing:
        return "numbers lost in the scene: " + "; ".join(missing[:5]), state
    return None, state


class Watch:
    """Follows the program's progress file while it runs."""

    def __init__(self, path):
        self.path = path
        self.at = 0
        self.rest = b""
        self.beat_line = 0
        self.beat_frame = 0
        self.ended = False
        self.scenes = []    # (frame, line, name, heap, cached by design, resident)
        self.logs = []      # (frame, line, "[tag] text")

    def poll(self):
        """Reads what came; True when something did."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.at)
                data = f.read()
        except OSError:
            return False
        if not data:
            return False
        self.at += len(data)
        data = self.rest + data
        *lines, self.rest = data.split(b"\n")
        for raw in lines:
            word = raw.decode(errors="replace").split(" ", 4)
            try:
                if word[0] == "beat":
                    self.beat_frame, self.beat_line = int(word[1]), int(word[2])
                elif word[0] == "scene":
                    name, frame, line, heap, pics, res = raw.decode(errors="replace").split(" ")[1:7]
                    self.scenes.append((int(frame), int(line), name, int(heap), int(pics), int(res)))
                    self.beat_frame, self.beat_line = int(frame), int(line)
                elif word[0] == "log":
                    tag, text = word[3], word[4] if len(word) > 4 else ""
                    self.logs.append((int(word[1]), int(word[2]), f"[{tag}] {text}"))
                elif word[0] == "end":
                    self.ended = True
                    self.beat_frame = int(word[1])
            except (IndexError, ValueError):
                pass
        return True


def launch(cmd, cwd, env, watch, hang, guard):
    """Runs the program, watching its progress; returns (exit code, output, peak MB, hung, real s, cpu s).
    Hung: no frame for `hang` real seconds while the script runs, or the whole run past `guard`."""
    import threading
    import time
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    chunks = []
    reader = threading.Thread(target=lambda: chunks.append(p.stdout.read()))
    reader.start()
    hung = []
    done = threading.Event()

    def watchdog():
        last = time.monotonic()
        while not done.wait(0.2):
            now = time.monotonic()
            if watch.poll():
                last = now
            if (not watch.ended and now - last > hang) or (guard and now - t0 > guard):
                hung.append(now - last)
                p.kill()
                return

    dog = threading.Thread(target=watchdog)
    dog.start()
    _, status, usage = os.wait4(p.pid, 0)
    done.set()
    dog.join()
    watch.poll()
    p.returncode = os.waitstatus_to_exitcode(status)
    reader.join()
    out = b"".join(chunks).decode(errors="replace")
    return (p.returncode, out, usage.ru_maxrss / 1024.0, bool(hung), time.monotonic() - t0,
            usage.ru_utime + usage.ru_stime)


def mounting_memory(scenes, margin_mb, warmup, run, windows_in_a_row=6):
    """Memory that mounts up across visits: the samples at each return to the map
    and at each return home (heap in use less what the caches keep by design:
    the unshown pictures within their budget, the decoded sounds), each screen
    against itself. After `warmup` visits (the caches fill: decoded sounds,
    skeletons, pictures), six windows of `run` visits in a row each stand higher
    than the one before (their medians, so that what the screen just left still
    holds now and then does not count; by a twelfth of the margin, at least
    1 MB), and the last lies more than the margin above the lowest visit: rising
    visit after visit, not a step or two to a new level. Returns (script line,
    message) or None."""
    margin = margin_mb * 2 ** 20
    rise = max(2 ** 20, margin / 12)
    n = windows_in_a_row
    for screen in sorted(VISIT_SCENES):
        visits = [(line, heap - cached) for _, line, name, heap, cached, _ in scenes if name == screen]
        for end in range(warmup + n * run, len(visits) + 1):
            medians = [statistics.median(v for _, v in visits[end - (k + 1) * run:end - k * run])
                       for k in reversed(range(n))]
            floor = min(v for _, v in visits[warmup:end])
            if medians[-1] > floor + margin and all(b - a >= rise for a, b in zip(medians, medians[1:])):
                mb = " ".join(f"{v / 2 ** 20:.0f}" for _, v in visits[:end])
                return visits[end - 1][0], (
                    f"memory mounts up across visits to {screen}: {medians[-1] / 2 ** 20:.0f} MB over its last "
                    f"{run} visits, more than {margin_mb:g} MB above the lowest of {floor / 2 ** 20:.0f} MB, and "
                    f"rising window after window (MB at each visit: {mb})")
    return None


def way_out_windows(lines):
    """(first, last) script lines (1-based) of each marked way out."""
    found = []
    for i, l in enumerate(lines):
        if l == WAY_OUT:
            found.append((i + 2, min(len(lines), i + len(WAY_OUT_STEPS))))
    return found


def scene_at(scenes, line):
    """The screen settled in before `line` started."""
    name = None
    for _, l, n, *_ in scenes:
        if l < line:
            name = n
        else:
            break
    return name


class Options:
    """What a session is played with (the same for its replays and its shrinking)."""

    def __init__(self, a):
        self.program = a.program
        self.resources = getattr(a, "resources", None)
        self.guard = getattr(a, "guard", 900)
        self.hang = getattr(a, "hang", 5.0)
        self.max_memory = getattr(a, "max_memory", None)
        self.draw_every = getattr(a, "draw_every", 1)
        self.leak_margin = getattr(a, "leak_margin", 32.0)
        self.leak_warmup = getattr(a, "leak_warmup", 6)
        self.leak_run = getattr(a, "leak_run", 4)


class Result:
    def __init__(self):
        self.problem = None     # what went wrong, or None
        self.kind = None        # the problem's kind, the same for the same fault
        self.cut = None         # the script lines up to the fault (the rest never ran)
        self.output = ""
        self.scenes = []
        self.looks = []         # (scene, shown pictures) at each look
        self.sounds = []        # every sound the session started (from the last dump)
        self.peak_mb = 0.0
        self.real_s = self.cpu_s = 0.0
        self.frames = 0

    def fail(self, kind, problem, cut=None):
        self.kind, self.problem, self.cut = kind, problem, cut
        return self


def play(script_text, seed, work, o, probe_ways_out=True):
    """Runs one session; returns a Result."""
    os.makedirs(work, exist_ok=True)
    script = os.path.join(work, "session.txt")
    dump = os.path.join(work, "end.json")
    progress = os.path.join(work, "progress.txt")
    lines = script_text.splitlines()
    # The "dump @LOOK@" lines of a generated script look at the state on the way.
    looks = []

    def look(_match=None):
        looks.append(os.path.join(work, f"look-{len(looks)}.json"))
        return "dump " + looks[-1]

    body = "\n".join(look() if l == "dump @LOOK@" else l for l in lines)
    with open(script, "w", encoding="utf-8") as f:
        f.write(body + f"\ndump {dump}\n")
    for old in looks + [dump, progress]:
        if os.path.exists(old):
            os.remove(old)
    data = os.path.join(work, "data")
    cmd = [o.program, "--headless", "--script", script, "--seed", str(seed), "--data-dir", data,
           "--progress", progress]
    if o.draw_every != 1:
        cmd += ["--draw-every", str(o.draw_every)]
    if o.resources:
        cmd += ["--resources", o.resources]
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    env.setdefault("LP_NUM_THREADS", "2")
    # The dress-up's photos go to the host's Pictures folder: keep them in the work folder.
    env["HOME"] = work
    env["XDG_CONFIG_HOME"] = os.path.join(work, ".config")
    watch = Watch(progress)
    code, out, peak_mb, hung, real_s, cpu_s = launch(cmd, work, env, watch, o.hang, o.guard)
    r = Result()
    r.output, r.scenes, r.peak_mb, r.real_s, r.cpu_s = out, watch.scenes, peak_mb, real_s, cpu_s
    r.frames = watch.beat_frame
    here = min(watch.beat_line, len(lines)) if watch.beat_line else len(lines)
    upto = lines[:max(here, 1)]
    if hung:
        what = "no frame for more than %g s" % o.hang if not watch.ended else "no end within %g s" % o.guard
        return r.fail("hang", f"hang: {what} (frame {watch.beat_frame}, script line {here})", upto)
    for mark in SANITIZER_MARKS:
        if mark in out:
            line = next(l for l in out.splitlines() if mark in l)
            return r.fail("sanitizer " + mark, f"sanitizer: {line.strip()}", upto if not watch.ended else lines)
    if code < 0:
        return r.fail(f"crash {-code}", f"crash: killed by signal {-code} (script line {here})", upto)
    for frame, line, text in watch.logs:
        bad = unexpected_error(text)
        if bad:
            return r.fail("error line " + re.sub(r"[0-9.]+", "#", text),
                          f"error line: {text} (frame {frame}, script line {line})", lines[:max(line, 1)])
    if code != 0:
        return r.fail(f"exit {code}", f"exit status {code}", lines)
    if o.max_memory and peak_mb > o.max_memory:
        return r.fail("memory", f"peak memory {peak_mb:.0f} MB, above {o.max_memory} MB", lines)
    leak = mounting_memory(watch.scenes, o.leak_margin, o.leak_warmup, o.leak_run)
    if leak:
        return r.fail("leak", leak[1], lines[:leak[0]])
    for path in looks + [dump]:
        problem, state = check_dump(path)
        if problem:
            return r.fail("dump", problem, lines)
        r.looks.append((state.get("scene"), sorted(shown_pictures(state.get("nodes") or {}))))
    audio = (state or {}).get("audio") or {}
    r.sounds = [e.get("file") for e in audio.get("effects") or []]
    for path in looks:
        os.remove(path)
    if probe_ways_out:
        for first, last in way_out_windows(lines):
            stuck = scene_at(watch.scenes, first)
            if stuck not in WAYS_OUT or any(first <= l <= last for _, l, *_ in watch.scenes):
                continue
            # The back keys did not lead out: try harder, from the same moment on.
            trial = lines[:last] + cannot_leave_probe(stuck)
            t = play("\n".join(trial) + "\n", seed, work + "-way-out", o, probe_ways_out=False)
            r.cpu_s += t.cpu_s
            r.real_s += t.real_s
            if t.problem:
                return r.fail(t.kind, t.problem, t.cut)
            if not any(l > last for _, l, *_ in t.scenes):
                return r.fail("cannot leave " + stuck,
                              f"cannot leave {stuck}: neither the back key nor its buttons answer "
                              f"(from script line {first})", trial)
    return r


def cannot_leave_probe(scene):
    """Back keys, then the screen's own buttons, each given time to answer."""
    probe = ["foreground", "wait 3", "key back", "wait 3", "key back", "wait 3"]
    for _ in range(2):
        probe += WAYS_OUT[scene] + ["wait 3"]
    return probe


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


def finding_text(problem, seed, o, lines):
    """A finding as a script that replays it: the seed and the events up to the fault."""
    head = [f"# monkey finding: {problem}",
            f"# seed {seed}, drawing one frame in {o.draw_every}; replay with: "
            f"monkey.py replay --program PROGRAM --seed {seed} --draw-every {o.draw_every} THIS_FILE"]
    return "\n".join(head + [l for l in lines if not l.startswith("# monkey finding")]) + "\n"


def script_settings(text):
    """The seed and drawing a finding's script names in its head, if any."""
    seed = re.search(r"^# seed (\d+)", text, re.M)
    draw = re.search(r"^# seed \d+, drawing one frame in (\d+)", text, re.M)
    return (int(seed.group(1)) if seed else None), (int(draw.group(1)) if draw else None)


def shrink(lines, seed, kind, o, work, budget=300, log=print):
    """Cuts lines away while the same kind of fault remains (delta debugging)."""
    lines = [l for l in lines if l.strip() and (not l.startswith("#") or l == WAY_OUT)]
    chunk = max(1, len(lines) // 2)
    trials = 0
    while chunk >= 1 and trials < budget:
        i, cut = 0, False
        while i < len(lines) and trials < budget:
            trial = lines[:i] + lines[i + chunk:]
            trials += 1
            r = play("\n".join(trial) + "\n", seed, work, o)
            if r.problem and r.kind == kind:
                lines, cut = trial, True
                log(f"  {len(lines)} lines")
            else:
                i += chunk
        if not cut:
            chunk //= 2
    return lines


class Tally:
    """What the sessions sent and saw."""

    def __init__(self):
        self.sessions = self.events = self.frames = 0
        self.cpu_s = self.real_s = 0.0
        self.arrivals = {}     # screen -> times it settled in
        self.looked = {}       # screen -> looks that found it running
        self.pictures = {}     # "screen: picture" -> looks that found it shown
        self.sounds = {}       # sound -> times started
        self.peak_mb = 0.0

    def add(self, text, r):
        self.sessions += 1
        self.events += input_events(text)
        self.frames += r.frames
        self.cpu_s += r.cpu_s
        self.real_s += r.real_s
        self.peak_mb = max(self.peak_mb, r.peak_mb)
        for _, _, name, *_ in r.scenes:
            self.arrivals[name] = self.arrivals.get(name, 0) + 1
        for sound in r.sounds:
            self.sounds[sound] = self.sounds.get(sound, 0) + 1
        for scene, pictures in r.looks:
            self.looked[scene] = self.looked.get(scene, 0) + 1
            for p in pictures:
                k = f"{scene}: {p}"
                self.pictures[k] = self.pictures.get(k, 0) + 1

    def line(self):
        hours = self.frames / FPS / 3600
        rate = self.events / self.cpu_s if self.cpu_s else 0
        screens = " ".join(f"{k}×{v}" for k, v in sorted(self.arrivals.items()))
        return (f"{self.sessions} sessions, {self.events} input events, {hours:.2f} h of game time, "
                f"{self.cpu_s:.0f} CPU-s ({rate:.0f} events a CPU-second); screens reached: {screens}")

    def json(self):
        return {"sessions": self.sessions, "events": self.events, "game_hours": self.frames / FPS / 3600,
                "cpu_seconds": self.cpu_s, "session_real_seconds": self.real_s, "peak_mb": self.peak_mb,
                "arrivals": self.arrivals, "looks": self.looked, "pictures_shown": self.pictures,
                "sounds": self.sounds}


def cmd_run(a):
    from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait
    import time
    o = Options(a)
    t0 = time.monotonic()

    def one(seed):
        text = generate(seed, a.seconds)
        return seed, text, play(text, seed, os.path.join(a.work, f"seed-{seed}"), o)

    tally = Tally()
    findings = []

    def summarize():
        # after every session, so that a long run stopped early still tells its figures
        if a.summary:
            with open(a.summary + ".part", "w", encoding="utf-8") as fh:
                json.dump(dict(tally.json(), findings=findings, real_seconds=time.monotonic() - t0,
                               draw_every=o.draw_every, seconds_each=a.seconds, seeds=a.seeds), fh, indent=1)
            os.replace(a.summary + ".part", a.summary)
    seeds = iter(seed_list(a.seeds))
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        running = set()
        while True:
            while len(running) < a.jobs and not (findings and not a.keep_going):
                seed = next(seeds, None)
                if seed is None:
                    break
                running.add(pool.submit(one, seed))
            if not running:
                break
            done, running = wait(running, return_when=FIRST_COMPLETED)
            for f in done:
                seed, text, r = f.result()
                tally.add(text, r)
                summarize()
                if not r.problem and a.must_leave_home and {s for s, _ in r.looks} <= HOME_SCENES:
                    r.fail("home", "never got past the home screen", text.splitlines())
                if not r.problem:
                    print(f"seed {seed}: ok ({r.frames / FPS:.0f} s of game time, {input_events(text)} events, "
                          f"{r.cpu_s:.0f} CPU-s, peak {r.peak_mb:.0f} MB; screens: "
                          f"{' '.join(n for _, _, n, *_ in r.scenes)})", flush=True)
                    continue
                findings.append(seed)
                print(f"seed {seed}: FINDING: {r.problem}", flush=True)
                print("\n".join("    " + l for l in r.output.strip().splitlines()[-30:]), flush=True)
                if a.findings:
                    os.makedirs(a.findings, exist_ok=True)
                    path = os.path.join(a.findings, f"seed-{seed}.txt")
                    with open(path, "w", encoding="utf-8") as fh:
                        fh.write(finding_text(r.problem, seed, o, r.cut))
                    print(f"  written to {path} ({len(r.cut)} lines)", flush=True)
                    if a.shrink:
                        small = shrink(r.cut, seed, r.kind, o, os.path.join(a.work, f"shrink-{seed}"),
                                       a.shrink_budget, lambda m: print(m, flush=True))
                        spath = os.path.join(a.findings, f"seed-{seed}.shrunk.txt")
                        with open(spath, "w", encoding="utf-8") as fh:
                            fh.write(finding_text(r.problem, seed, o, small))
                        print(f"  shrunk to {len(small)} lines: {spath}", flush=True)
    print(tally.line() + f"; {time.monotonic() - t0:.0f} s of real time; {len(findings)} findings", flush=True)
    summarize()
    return 1 if findings else 0


def cmd_replay(a):
    """Plays kept scripts as they stand; each must end cleanly (or, with --expect-finding, find its fault)."""
    failures = 0
    for i, path in enumerate(a.scripts):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        seed, draw = script_settings(text)
        o = Options(a)
        if a.draw_every is None:
            o.draw_every = draw or 1
        r = play(text, a.seed if a.seed is not None else (seed or 1), os.path.join(a.work, f"replay-{i}"), o)
        if a.expect_finding:
            ok = bool(r.problem)
            print(f"{path}: {'found again: ' + r.problem if ok else 'FAIL: the fault did not show'}", flush=True)
        else:
            ok = not r.problem
            print(f"{path}: {'ok' if ok else 'FAIL: ' + r.problem}", flush=True)
        if not ok:
            failures += 1
            print("\n".join("    " + l for l in r.output.strip().splitlines()[-30:]), flush=True)
    return 1 if failures else 0


# The screens within each activity, known by a picture only they show: the
# looks count how often each was found open.
SCREENS_WITHIN = {
    "Phase1_CatCleanView": {"nail close-up": "P1_Nail_popup.png", "germs close-up": "P1_Germs_popup.png",
                            "checklist": "CL_panel.png"},
    "Phase_3": {"thinking bubble": "P3_ThinkingPopup.png", "matching card": "P3_Popup.png",
                "checklist": "CL_panel.png"},
    "Phase2_CatWaight": {"height board": "P2_StopLine.png", "x-ray": "P2_Xray.png", "eye close-up": "P2_eye_1.png",
                         "temperature or heartbeat card": "P2_HB_Popup.png", "weight card": "P2_weight_Scale.png",
                         "checklist": "CL_panel.png"},
    "View4_Cat": {"close-up": "Big_nose.png", "checklist": "CL_panel.png"},
    "Phase7_DressUp": {"photo frame": "Photoview_Frame.png"},
    "Phase_5": {"the run's end": "Ph_5_reset.png"},
    "Phase6": {"retry": "Setting_Retry.png"},
}
# The tools of each activity, known by the line each says when it is taken
# up (the first time in a visit, then now and then): how often each was.
TOOLS_HEARD = {
    "Phase1_CatCleanView": {"tweezers": "use the tweezer to remove those leaves.mp3",
                            "comb": "time to brush the hair.mp3", "soap": "apply the soap.mp3",
                            "shower": "time for a shower.mp3", "dryer": "let's dry him up.mp3",
                            "nail cutter": "use a cutter to cut the nails.mp3",
                            "scissors": "use scissor to shape up the hair.mp3"},
    "Phase2_CatWaight": {"height board": "lets measure the height adjust the slider  by pressing stop.mp3",
                         "weighing machine": "use the wiat machine to check the wait.mp3",
                         "thermometer": "check tha temperature useing thermometer.mp3",
                         "stethoscope": "use the stethoscope to check the heart beat.mp3",
                         "eye light": "we need to check your eyes.mp3", "eye dropper": "need eye drops.mp3",
                         "x-ray viewer": "time for an xray.mp3"},
    "View4_Cat": {"check-up light": "time for nose check up.mp3", "spray": "use the spray to clean the nose.mp3",
                  "laser": "use the laser to get rid of them.mp3", "dropper": "use the dropper.mp3",
                  "cotton bud": "use the cotton bud to clean the nose.mp3",
                  "trimmer": "trim those unwanted hair.mp3", "tweezers": "use the twizzer to get rid of bugs.mp3"},
    "Phase7_DressUp": {"dresses": "pick a beautiful dress.mp3", "collars": "choose a fancy collar.mp3",
                       "hats": "select a suitable hat.mp3", "goggles": "choose some funcky glasses.mp3"},
}
ACTIVITY_NAMES = {"Phase1_CatCleanView": "bath", "Phase_3": "feeding", "Phase2_CatWaight": "health check",
                  "View4_Cat": "nose care", "Phase7_DressUp": "dress-up", "Phase_5": "treadmill",
                  "Phase6": "trampoline"}


def cmd_report(a):
    """The figures of a run's summary, screen by screen."""
    with open(a.summary, encoding="utf-8") as f:
        d = json.load(f)
    print(f"{d['sessions']} sessions, {d['events']} input events, {d['game_hours']:.1f} h of game time; "
          f"{d['cpu_seconds']:.0f} CPU-s in the program, {d['real_seconds']:.0f} s of real time "
          f"({d['events'] / max(d['cpu_seconds'], 1):.0f} events a CPU-second), one frame drawn in "
          f"{d['draw_every']}; peak {d['peak_mb']:.0f} MB; findings: {len(d['findings'])}")
    print(f"  home: settled in {d['arrivals'].get('MainScreen', 0)} times; map: {d['arrivals'].get('LevelScreen', 0)}")
    for scene in ACTIVITIES:
        within = ", ".join(f"{name} {d['pictures_shown'].get(f'{scene}: {pic}', 0)}"
                           for name, pic in SCREENS_WITHIN[scene].items())
        print(f"  {ACTIVITY_NAMES[scene]} ({scene}): entered {d['arrivals'].get(scene, 0)} times, found running by "
              f"{d['looks'].get(scene, 0)} looks; open in them: {within}")
        if scene in TOOLS_HEARD:
            tools = ", ".join(f"{name} {d.get('sounds', {}).get(line, 0)}" for name, line in TOOLS_HEARD[scene].items())
            print(f"    tools taken up: {tools}")
    return 0


def cmd_gen(a):
    sys.stdout.write(generate(a.seed, a.seconds))
    return 0


def cmd_shrink(a):
    with open(a.script, encoding="utf-8") as f:
        text = f.read()
    seed, draw = script_settings(text)
    seed = a.seed if a.seed is not None else (seed or 1)
    o = Options(a)
    if a.draw_every is None:
        o.draw_every = draw or 1
    work = tempfile.mkdtemp(prefix="monkey-shrink-")
    first = play(text, seed, work, o)
    if not first.problem:
        print("the script does not fail")
        return 1
    print(f"finding: {first.problem}")
    small = shrink(first.cut, seed, first.kind, o, work, a.shrink_budget)
    out = finding_text(first.problem, seed, o, small)
    if a.out:
        with open(a.out, "w", encoding="utf-8") as f:
            f.write(out)
    sys.stdout.write(out)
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
        s.add_argument("--hang", type=float, default=5.0,
                       help="real seconds without a frame after which the program counts as hung")
        s.add_argument("--guard", type=float, default=1800,
                       help="real seconds after which a whole session counts as hung")
        s.add_argument("--max-memory", type=float, default=None,
                       help="peak memory in MB above which a session fails")
        s.add_argument("--leak-margin", type=float, default=32.0,
                       help="MB above the lowest visit that memory mounting up across visits must pass")
        s.add_argument("--leak-warmup", type=int, default=6, help="visits to the map or home that fill the caches")
        s.add_argument("--leak-run", type=int, default=4,
                       help="visits a window holds (six windows in a row must rise)")
        s.add_argument("--draw-every", type=int, default=None if name != "run" else 1,
                       help="draw one frame in this many (a kept script names its own)")
        s.add_argument("--shrink-budget", type=int, default=300, help="most plays spent shrinking a finding")
        if name == "run":
            s.add_argument("--seeds", default="1-10")
            s.add_argument("--seconds", type=float, default=300)
            s.add_argument("--work", default="monkey-work")
            s.add_argument("--findings", help="where findings are written as scripts")
            s.add_argument("--shrink", action="store_true", help="also shrink each finding")
            s.add_argument("--keep-going", action="store_true", help="do not stop at the first finding")
            s.add_argument("--summary", help="write the figures of the run there as JSON")
            s.add_argument("--jobs", type=int, default=1)
            s.add_argument("--must-leave-home", action="store_true",
                           help="fail a session whose looks never find it past the home screen")
        elif name == "replay":
            s.add_argument("scripts", nargs="+")
            s.add_argument("--seed", type=int, default=None)
            s.add_argument("--work", default="monkey-work")
            s.add_argument("--expect-finding", action="store_true",
                           help="each script must show its fault again (for checking the monkey itself)")
        else:
            s.add_argument("--script", required=True)
            s.add_argument("--seed", type=int, default=None)
            s.add_argument("--out")
    r = sub.add_parser("report")
    r.add_argument("summary")
    a = ap.parse_args()
    return {"gen": cmd_gen, "run": cmd_run, "shrink": cmd_shrink, "replay": cmd_replay, "report": cmd_report}[a.cmd](a)


if __name__ == "__main__":
    sys.exit(main())
