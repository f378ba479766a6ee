#!/usr/bin/env python3
"""Writes the taps of a won treadmill run for playthrough.txt: a frame-by-frame
model of the run (drift 0.5 a frame while no finger is down, 8 a tap spread
over 0.2 s, the markers' fixed schedule) steers the pointer to the middle of
the window, tapping the two press buttons in turn. The lines start one frame
into the run and end once it is won.
    python3 tests/activities/treadmill/won_run.py > /tmp/won.txt"""

FPS = 60
PRESS = [(172, 201), (624, 201)]


def lerp(a, b, t0, t1, t):
    return a + (b - a) * min(1.0, max(0.0, (t - t0) / (t1 - t0)))


def left(t):
    if t < 10.5:
        return lerp(202, 326, 5.5, 10.5, t)
    if t < 16:
        return lerp(326, 461, 10.5, 15.5, t)
    return lerp(461, 326, 16, 21, t)


def right(t):
    if t < 10.5:
        return lerp(574, 460, 0, 5, t)
    if t < 16:
        return lerp(460, 563, 10.5, 15.5, t)
    return lerp(563, 460, 16, 21, t)


def main():
    x, frame = 232.0, 1
    pushes = []          # frames left of each push still on its way
    lines, idle, side = [], 0, 0
    worst = 1e9

    def step(pressed):
        nonlocal x, frame, worst
        if not pressed and x > 232:
            x -= 0.5
        for i in range(len(pushes)):
            if pushes[i] > 0:
                x += 8.0 / 12
                pushes[i] -= 1
        t = frame / FPS
        if t < 21:
            worst = min(worst, x - left(t), right(t) - x)
        frame += 1

    while frame / FPS < 21.3:
        t = frame / FPS
        coming = sum(p for p in pushes) * 8.0 / 12
        target = (left(t + 0.2) + right(t + 0.2)) / 2
        if x + coming < target:
            if idle:
                lines.append("wait %.4f" % (idle / FPS))
                idle = 0
            px, py = PRESS[side]
            side = 1 - side
            lines.append("tap %d %d" % (px, py))
            pushes.append(12)
            step(True)
            step(False)
        else:
            idle += 1
            step(False)
    if idle:
        lines.append("wait %.4f" % (idle / FPS))
    print("# %d taps; the pointer keeps at least %.0f inside the window" % (
        sum(l.startswith("tap") for l in lines), worst))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
