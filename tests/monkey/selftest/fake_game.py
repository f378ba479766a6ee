#!/usr/bin/env python3
"""A small stand-in for the game, for checking the monkey itself: it speaks
the driver's command line, script and progress file, walks home → map →
activity on the same taps as the game, and carries one fault on request
(FAKE_FAULT):

  crash   the fifth tap in the bath aborts
  hang    the fifth tap in the kitchen stops the frames
  error   the third back key on the map logs a missing picture
  leak    every return to the map keeps 8 MB more
  stuck   the dress-up answers neither the back key nor its menu button
"""
import json
import os
import sys
import time

sys.dont_write_bytecode = True   # nothing left in the source folder
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import monkey  # noqa: E402  (the spots where the game's things are)

FAULT = os.environ.get("FAKE_FAULT", "")
VIGNETTES = dict(zip(["Phase1_CatCleanView", "Phase_5", "Phase7_DressUp", "Phase_3", "Phase2_CatWaight", "Phase6",
                      "View4_Cat"], monkey.MAP[1:8]))
MENUS = {"Phase1_CatCleanView": (57, 982), "Phase2_CatWaight": (57, 982), "View4_Cat": (57, 982),
         "Phase_3": (60, 978), "Phase_5": (70, 968), "Phase6": (70, 968), "Phase7_DressUp": (70, 975)}


def near(x, y, spot):
    return abs(x - spot[0]) <= spot[2] and abs(y - spot[1]) <= spot[2]


class Game:
    def __init__(self, progress):
        self.progress = open(progress, "a", buffering=1)
        self.frame = 0
        self.line = 0
        self.scene = "SplashScreen"
        self.entered = 0          # frame the running scene settled in
        self.background = False
        self.taps = {}
        self.backs = {}
        self.heap = 60 << 20
        self.settle("SplashScreen")

    def write(self, record):
        self.progress.write(record + "\n")

    def log(self, tag, text):
        sys.stderr.write(f"[{tag}] {text}\n")
        self.write(f"log {self.frame} {self.line} {tag} {text}")

    def settle(self, name):
        self.scene, self.entered = name, self.frame
        if name == "LevelScreen" and FAULT == "leak":
            self.heap += 8 << 20
        self.write(f"scene {name} {self.frame} {self.line} {self.heap} 0 {self.heap}")

    def step(self, frames=1):
        self.frame += frames
        if self.scene == "SplashScreen" and self.frame >= 180:
            self.settle("MainScreen")

    def tap(self, x, y):
        self.step(2)
        if self.background:
            return
        n = self.taps[self.scene] = self.taps.get(self.scene, 0) + 1
        if self.scene == "Phase1_CatCleanView" and FAULT == "crash" and n == 5:
            os.abort()
        if self.scene == "Phase_3" and FAULT == "hang" and n == 5:
            time.sleep(3600)
        if self.scene == "MainScreen" and near(x, y, monkey.HOME[0]):
            self.settle("LevelScreen")
        elif self.scene == "LevelScreen":
            if near(x, y, monkey.MAP[0]):
                self.settle("MainScreen")
            for name, spot in VIGNETTES.items():
                if near(x, y, spot):
                    self.settle(name)
                    break
        elif self.scene in MENUS and not (FAULT == "stuck" and self.scene == "Phase7_DressUp"):
            mx, my = MENUS[self.scene]
            if abs(x - mx) <= 30 and abs(y - my) <= 30:
                self.settle("LevelScreen")

    def key_back(self):
        self.step()
        if self.background:
            return
        n = self.backs[self.scene] = self.backs.get(self.scene, 0) + 1
        if self.scene == "LevelScreen":
            if FAULT == "error" and n == 3:
                self.log("texture", "image Missing.png not found")
            self.settle("MainScreen")
        elif self.scene in MENUS and self.frame - self.entered > 60:
            if not (FAULT == "stuck" and self.scene == "Phase7_DressUp"):
                self.settle("LevelScreen")

    def run(self, lines):
        for i, text in enumerate(lines, 1):
            word = text.split("#")[0].split()
            if not word:
                continue
            self.line = i
            self.write(f"beat {self.frame} {i}")
            op = word[0]
            if op == "wait":
                self.step(round(float(word[1]) * 60))
            elif op == "tap":
                self.tap(float(word[1]), float(word[2]))
            elif op in ("down", "move", "up"):
                self.step()
            elif op == "drag":
                self.step(max(1, round(float(word[5]) * 60)))
            elif op == "key":
                self.key_back()
            elif op == "background":
                self.background = True
            elif op == "foreground":
                self.background = False
            elif op == "dump":
                with open(word[1], "w") as f:
                    json.dump({"scene": self.scene, "frame": self.frame, "nodes": {}}, f)
        self.write(f"end {self.frame}")


def main():
    args = sys.argv[1:]
    value = {args[i]: args[i + 1] for i in range(len(args) - 1) if args[i].startswith("--")}
    with open(value["--script"]) as f:
        lines = f.read().splitlines()
    print("[main] whiskerwell_app_init", file=sys.stderr)
    Game(value["--progress"]).run(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
