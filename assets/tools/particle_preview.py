#!/usr/bin/env python3
"""Rough preview of particle descriptions: simulates gravity-mode emitters and
draws snapshots (tinted discs, one column per moment) on the 768 x 1024 design
screen, so the size, spread, colour and lifetime of an effect can be judged.

  particle_preview.py OUT.png DESC.plist@X,Y [DESC.plist@X,Y ...] [--times 0.3,1,2.5]

X,Y is where the game places the emitter (design units). Needs rsvg-convert
and ImageMagick's montage. The output is a picture to look at, not an asset.
"""
import argparse
import math
import os
import plistlib
import random
import subprocess
import tempfile


def simulate(d, t_end, origin, dt=1 / 60):
    rnd = random.Random(7)
    r = lambda: rnd.uniform(-1.0, 1.0)
    parts = []
    t = 0.0
    emit_acc = 0.0
    duration = d["duration"]
    while t < t_end - 1e-9:
        if duration < 0 or t < duration:
            emit_acc += d["emissionRate"] * dt
            while emit_acc >= 1.0 and len(parts) < d["maxParticles"]:
                emit_acc -= 1.0
                life = max(0.01, d["particleLifespan"] + d["particleLifespanVariance"] * r())
                a = math.radians(d["angle"] + d["angleVariance"] * r())
                sp = d["speed"] + d["speedVariance"] * r()
                col0 = [d["startColor" + c] + d["startColorVariance" + c] * r() for c in ("Red", "Green", "Blue", "Alpha")]
                col1 = [d["finishColor" + c] + d["finishColorVariance" + c] * r() for c in ("Red", "Green", "Blue", "Alpha")]
                s0 = max(0.0, d["startParticleSize"] + d["startParticleSizeVariance"] * r())
                s1 = max(0.0, d["finishParticleSize"] + d["finishParticleSizeVariance"] * r())
                parts.append(dict(
                    x=origin[0] + d["sourcePositionx"] * 0 + d["sourcePositionVariancex"] * r(),
                    y=origin[1] + d["sourcePositionVariancey"] * r(),
                    vx=math.cos(a) * sp, vy=math.sin(a) * sp, life=life, age=0.0,
                    c0=col0, c1=col1, s0=s0, s1=s1,
                    ra=d["radialAcceleration"] + d["radialAccelVariance"] * r(),
                    ta=d["tangentialAcceleration"] + d["tangentialAccelVariance"] * r()))
            if len(parts) >= d["maxParticles"]:
                emit_acc = 0.0
        for p in parts:
            dx, dy = p["x"] - origin[0], p["y"] - origin[1]
            n = math.hypot(dx, dy) or 1.0
            rx, ry = dx / n * p["ra"], dy / n * p["ra"]
            tx, ty = -dy / n * p["ta"], dx / n * p["ta"]
            p["vx"] += (rx + tx + d["gravityx"]) * dt
            p["vy"] += (ry + ty + d["gravityy"]) * dt
            p["x"] += p["vx"] * dt
            p["y"] += p["vy"] * dt
            p["age"] += dt
        parts = [p for p in parts if p["age"] < p["life"]]
        t += dt
    return parts


def svg_frame(parts, title, origin):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="384" height="512" viewBox="0 0 768 1024">',
           '<rect width="768" height="1024" fill="#5d7fa3"/>',
           '<circle cx="%.1f" cy="%.1f" r="8" fill="none" stroke="#ffffff" stroke-width="3"/>' % (origin[0], 1024 - origin[1])]
    for p in parts:
        k = p["age"] / p["life"]
        c = [max(0.0, min(1.0, a + (b - a) * k)) for a, b in zip(p["c0"], p["c1"])]
        size = p["s0"] + (p["s1"] - p["s0"]) * k
        out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="rgb(%d,%d,%d)" fill-opacity="%.2f"/>' % (
            p["x"], 1024 - p["y"], size / 2, c[0] * 255, c[1] * 255, c[2] * 255, c[3]))
    out.append('<text x="12" y="40" font-family="DejaVu Sans" font-size="30" fill="#ffffff">%s</text>' % title)
    out.append("</svg>")
    return "\n".join(out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("descs", nargs="+")
    ap.add_argument("--times", default="0.3,1.0,2.5")
    args = ap.parse_args()
    times = [float(t) for t in args.times.split(",")]
    with tempfile.TemporaryDirectory() as tmp:
        pngs = []
        for i, desc in enumerate(args.descs):
            path, _, at = desc.partition("@")
            origin = tuple(float(v) for v in at.split(",")) if at else (384.0, 512.0)
            with open(path, "rb") as f:
                d = plistlib.load(f)
            for j, t in enumerate(times):
                parts = simulate(d, t, origin)
                name = "%s t=%.1fs n=%d" % (os.path.basename(path).replace(".plist", ""), t, len(parts))
                svg = os.path.join(tmp, "%03d_%02d.svg" % (i, j))
                with open(svg, "w") as f:
                    f.write(svg_frame(parts, name, origin))
                png = svg[:-4] + ".png"
                subprocess.run(["rsvg-convert", "-o", png, svg], check=True)
                pngs.append(png)
        subprocess.run(["montage"] + pngs + ["-tile", "%dx" % len(times), "-geometry", "+4+4",
                                             "-background", "#222222", args.out], check=True)
    print(args.out)


if __name__ == "__main__":
    main()
