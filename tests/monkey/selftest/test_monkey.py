#!/usr/bin/env python3
"""The monkey's own checks: each kind of fault, carried by a small stand-in
for the game (fake_game.py), is found, written as a script, replayed and
shrunk; a healthy stand-in gives no finding; and the two judgements the
monkey makes on the real game's figures (memory across visits, log lines)
hold on tables of cases."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True   # nothing left in the source folder
sys.path.insert(0, os.path.join(HERE, ".."))
import monkey  # noqa: E402

FAKE = os.path.join(HERE, "fake_game.py")
MB = 2 ** 20


def visits(map_mb, pictures_mb=None):
    """Progress records of returns to the map, one per figure (heap in MB)."""
    pictures_mb = pictures_mb or [0] * len(map_mb)
    return [(i * 100, i, "LevelScreen", int(h * MB), int(p * MB), 0) for i, (h, p) in
            enumerate(zip(map_mb, pictures_mb), 1)]


class MemoryAcrossVisits(unittest.TestCase):
    def test_cases(self):
        flat = [60] * 20
        cases = [
            ("caches fill, then stay", [56, 57, 60, 63, 64, 78, 79, 80, 80, 81, 81, 81, 82, 82, 82, 82], None, False),
            ("one big screen's remains, once", flat[:8] + [100] * 12, None, False),
            ("noise about a level", [60, 70, 58, 69, 61, 72, 59, 71, 60, 70, 62, 69, 58, 71], None, False),
            # what the screen just left still holds, now and then, over a plateau
            ("remains of the screen before, now and then",
             [70, 56, 71, 58, 58, 86, 62, 62, 63, 63, 66, 66, 90, 90, 66, 88, 88, 88, 88, 117, 89, 88, 104, 89, 88,
              90, 111, 90, 90, 118, 90, 90, 107, 82, 96, 82], None, False),
            ("8 MB kept on every visit", [60 + 8 * i for i in range(30)], None, True),
            ("1 MB kept on every visit, long enough", [60 + i for i in range(60)], None, True),
            # the pictures the texture cache keeps unshown fill their budget: not a leak
            ("pictures up to their budget", [60 + min(6 * i, 48) for i in range(20)],
             [min(6 * i, 48) for i in range(20)], False),
            ("too few visits to tell", [60 + 20 * i for i in range(23)], None, False),
            # two steps of 20 MB, each held level after (seen after the photo and the share)
            ("two steps to a new level", [45] * 12 + [62] * 8 + [80] * 10 + [98] * 12, None, False),
        ]
        for name, heap, pics, leak in cases:
            with self.subTest(name):
                found = monkey.mounting_memory(visits(heap, pics), 32, 6, 3)
                self.assertEqual(bool(found), leak, found)

    def test_home_and_map_are_each_judged_against_themselves(self):
        # home is always some 30 MB above the map: no leak in that
        records = []
        for i in range(20):
            records.append((i * 2, i * 2, "MainScreen", 110 * MB, 0, 0))
            records.append((i * 2 + 1, i * 2 + 1, "LevelScreen", 80 * MB, 0, 0))
        self.assertIsNone(monkey.mounting_memory(records, 20, 6, 3))

    def test_the_finding_points_at_the_visit_that_proves_it(self):
        line, message = monkey.mounting_memory(visits([60 + 10 * i for i in range(30)]), 32, 6, 3)
        self.assertEqual(line, 24)   # the first visit with six windows of three after the six of warm-up
        self.assertIn("LevelScreen", message)


class LogLines(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("[ww] host: org/pellium/cpp/AppActivity.hideMore", False),
            ("[ww] Soap_Shower_Pet_3,1.000000", False),
            ("[ww] CheckList touches since opening: 4", False),
            ("[ww] host: shared picture saved at /tmp/x/Image_Save.png", False),
            ("[texture] image P1_Duck.png not found", True),
            ("[audio] cannot decode sound Tap.mp3: bad header", True),
            ("[ww] skeleton Cat.json: read but not applied: ik", True),
            ("[ww] settings store a.json is unreadable or corrupt; moved it to a.json.bad and using defaults", True),
            ("[ww] LevelScreen: Phase_5 could not be opened", True),
            ("[actions] runAction: this action is already running on the node", True),
            ("[render] render target still pushed at the end of the frame", True),
            ("[GoogleAnalyticsJni] Failed to find static method of sendScreen", True),
        ]
        for line, error in cases:
            with self.subTest(line):
                self.assertEqual(bool(monkey.unexpected_error(line)), error)


def run(args, fault, work):
    env = dict(os.environ, FAKE_FAULT=fault)
    return subprocess.run([sys.executable, os.path.join(HERE, "..", "monkey.py")] + args, env=env, cwd=work,
                          capture_output=True, text=True, timeout=600)


class FaultsAreFound(unittest.TestCase):
    """Each kind of fault: found, written with its seed, replayed, shrunk."""

    FAULTS = [
        ("crash", "crash: killed by signal 6"),
        ("hang", "hang: no frame for more than 3 s"),
        ("error", "error line: [texture] image Missing.png not found"),
        ("leak", "memory mounts up across visits to LevelScreen"),
        ("stuck", "cannot leave Phase7_DressUp"),
    ]
    COMMON = ["--program", FAKE, "--seconds", "300", "--hang", "3", "--leak-margin", "16", "--leak-warmup", "2",
              "--leak-run", "2"]

    def test_each_fault(self):
        for fault, problem in self.FAULTS:
            with self.subTest(fault), tempfile.TemporaryDirectory() as work:
                found = os.path.join(work, "findings")
                r = run(["run", "--seeds", "1-8", "--jobs", "2", "--findings", found, "--shrink", "--shrink-budget", "60",
                         "--work", os.path.join(work, "w")] + self.COMMON, fault, work)
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                self.assertIn("FINDING: " + problem, r.stdout)
                # it stopped at the first: no more sessions started than were running with it
                self.assertLessEqual(r.stdout.count("FINDING"), 2, r.stdout)
                names = sorted(os.listdir(found))
                full = os.path.join(found, next(n for n in names if not n.endswith(".shrunk.txt")))
                small = full[:-4] + ".shrunk.txt"
                with open(full) as f:
                    text = f.read()
                with open(small) as f:
                    shrunk = f.read()
                self.assertIn("# monkey finding: " + problem, text)
                self.assertRegex(text, r"# seed \d+, drawing one frame in 1")
                self.assertLess(len(shrunk.splitlines()), len(text.splitlines()))
                replay = run(["replay", "--expect-finding", "--work", os.path.join(work, "r"), full, small] +
                             self.COMMON[:2] + self.COMMON[4:], fault, work)
                self.assertEqual(replay.returncode, 0, replay.stdout + replay.stderr)
                self.assertEqual(replay.stdout.count("found again: " + problem.split(":")[0]), 2, replay.stdout)
                # the same script on a game without the fault ends cleanly: it is the fault that it shows
                clean = run(["replay", "--work", os.path.join(work, "c"), small] + self.COMMON[:2] + self.COMMON[4:],
                            "", work)
                self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)

    def test_a_healthy_game_gives_no_finding(self):
        with tempfile.TemporaryDirectory() as work:
            r = run(["run", "--seeds", "1-6", "--jobs", "2", "--must-leave-home", "--work", work] + self.COMMON,
                    "", work)
            self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
            self.assertIn("6 sessions", r.stdout)


if __name__ == "__main__":
    unittest.main()
