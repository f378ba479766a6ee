#!/usr/bin/env python3
"""Writes the game's particle descriptions (.plist) and renders their textures.

  make_particles.py OUT_DIR [--fixture FILE]

Each description is an XML property list dictionary with the usual particle
designer keys. Textures are white pictures (drawn in textures/*.svg) so the
emitter's start and finish colours tint them in the game's palette.
--fixture also writes one description with its texture embedded
(textureImageData = base64 of the gzip-compressed PNG), for the loader's tests.
"""
import argparse
import base64
import gzip
import os
import plistlib
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# GL blend factors.
ONE = 1
SRC_ALPHA = 770
ONE_MINUS_SRC_ALPHA = 771

# Texture file name -> pixel size (w, h) it is rendered at.
TEXTURES = {
    "particle_star.png": (64, 64),
    "particle_glow.png": (64, 64),
    "particle_bubble.png": (64, 64),
    "particle_drop.png": (32, 48),
    "particle_heart.png": (64, 64),
    "particle_spark.png": (64, 64),
    "particle_confetti.png": (32, 32),
    "particle_clipping.png": (32, 32),
}

# Palette (matches the art): sunny yellow, coral, cherry, sky blue, pink, mint.
YELLOW = (1.0, 0.84, 0.29)
CORAL = (1.0, 0.48, 0.42)
CHERRY = (0.95, 0.33, 0.35)
SKY = (0.56, 0.83, 0.96)
PINK = (1.0, 0.55, 0.7)
MINT = (0.55, 0.9, 0.7)
WHITE = (1.0, 1.0, 1.0)
FUR = (0.86, 0.62, 0.38)

# Every key an emitter description carries, with its neutral value.
BASE = {
    "configName": "",
    "maxParticles": 50,
    "angle": 90.0, "angleVariance": 0.0,
    "duration": -1.0,
    "blendFuncSource": SRC_ALPHA, "blendFuncDestination": ONE_MINUS_SRC_ALPHA,
    "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 32.0, "finishParticleSizeVariance": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "emitterType": 0,
    "gravityx": 0.0, "gravityy": 0.0,
    "speed": 100.0, "speedVariance": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0,
    "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "emissionRate": 10.0,
    "textureFileName": "particle_star.png",
    "yCoordFlipped": 1,
}


def colour(prefix, rgb, alpha, var=(0.0, 0.0, 0.0), var_alpha=0.0):
    names = ("Red", "Green", "Blue")
    d = {}
    for n, v, dv in zip(names, rgb, var):
        d["%sColor%s" % (prefix, n)] = float(v)
        d["%sColorVariance%s" % (prefix, n)] = float(dv)
    d["%sColorAlpha" % prefix] = float(alpha)
    d["%sColorVarianceAlpha" % prefix] = float(var_alpha)
    return d


# Positions are where the game puts the emitter; sourcePosition stays (0, 0) so
# particles start at the node, spread by the source variance.
EMITTERS = {
    # Small celebration burst for every finished task (also the play sign and
    # the nose-care opening): a short pop of stars in all directions. Finite.
    "eventPartical1.plist": dict(
        maxParticles=60, duration=0.25, emissionRate=240.0,
        angle=90.0, angleVariance=180.0, speed=320.0, speedVariance=90.0,
        gravityy=-320.0, particleLifespan=1.0, particleLifespanVariance=0.3,
        startParticleSize=44.0, startParticleSizeVariance=16.0,
        finishParticleSize=14.0, finishParticleSizeVariance=6.0,
        sourcePositionVariancex=20.0, sourcePositionVariancey=20.0,
        rotationStartVariance=180.0, rotationEnd=270.0, rotationEndVariance=180.0,
        textureFileName="particle_star.png",
        **colour("start", YELLOW, 1.0, (0.0, 0.3, 0.5)), **colour("finish", CORAL, 0.0, (0.0, 0.3, 0.4))),
    # Phase complete: confetti raining over the whole screen from the top
    # centre (384, 1024). Finite: about two seconds of emission.
    "PhaseCompleteParticle.plist": dict(
        maxParticles=200, duration=1.8, emissionRate=110.0,
        angle=270.0, angleVariance=25.0, speed=160.0, speedVariance=70.0,
        gravityy=-160.0, particleLifespan=3.6, particleLifespanVariance=0.8,
        startParticleSize=22.0, startParticleSizeVariance=6.0,
        finishParticleSize=20.0, finishParticleSizeVariance=6.0,
        sourcePositionVariancex=420.0, sourcePositionVariancey=10.0,
        rotationStartVariance=180.0, rotationEnd=540.0, rotationEndVariance=360.0,
        textureFileName="particle_confetti.png",
        # bright, light round confetti: every channel is drawn on its own, so
        # each stays between 0.55 and 1 (often at 1) at both ends and on the
        # way: pastel brights and sunny colours, never dark or muddy, so none
        # reads as dirt over her fur
        **colour("start", (0.85, 0.85, 0.85), 1.0, (0.3, 0.3, 0.3)),
        **colour("finish", (0.85, 0.85, 0.85), 0.9, (0.3, 0.3, 0.3), 0.1)),
    # Ambient sky motes on the home screen and the map, full screen around
    # (384, 512), drifting upwards. Continuous.
    "SkyParticle.plist": dict(
        maxParticles=40, duration=-1.0, emissionRate=6.0,
        angle=90.0, angleVariance=30.0, speed=22.0, speedVariance=10.0,
        particleLifespan=6.0, particleLifespanVariance=2.0,
        startParticleSize=26.0, startParticleSizeVariance=14.0,
        finishParticleSize=48.0, finishParticleSizeVariance=18.0,
        sourcePositionVariancex=384.0, sourcePositionVariancey=512.0,
        textureFileName="particle_bubble.png",
        **colour("start", WHITE, 0.75, (0.0, 0.05, 0.0), 0.2), **colour("finish", SKY, 0.0, (0.1, 0.1, 0.0))),
    # Vignette tap on the map: a ring of golden stars. Finite.
    "ToolCompleteParticle.plist": dict(
        maxParticles=40, duration=0.2, emissionRate=200.0,
        angle=90.0, angleVariance=180.0, speed=220.0, speedVariance=50.0,
        gravityy=-120.0, particleLifespan=0.9, particleLifespanVariance=0.25,
        startParticleSize=40.0, startParticleSizeVariance=12.0,
        finishParticleSize=8.0, finishParticleSizeVariance=4.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        rotationStartVariance=90.0, rotationEnd=360.0, rotationEndVariance=90.0,
        textureFileName="particle_star.png",
        **colour("start", YELLOW, 1.0, (0.0, 0.1, 0.2)), **colour("finish", WHITE, 0.0)),
    # Shower spray in the bath (and spray mist 1 in nose care): droplets
    # splashing down out of the shower head's water. The bath puts it 70 above
    # the bottom of the rinse box, so the drops fade within ~60 units, where
    # the rinsing ends. Continuous; the game starts and stops it.
    "shower_view1_particle.plist": dict(
        maxParticles=80, duration=-1.0, emissionRate=130.0,
        angle=270.0, angleVariance=14.0, speed=130.0, speedVariance=30.0,
        gravityy=-300.0, particleLifespan=0.3, particleLifespanVariance=0.06,
        startParticleSize=20.0, startParticleSizeVariance=6.0,
        finishParticleSize=14.0, finishParticleSizeVariance=4.0,
        sourcePositionVariancex=45.0, sourcePositionVariancey=10.0,
        textureFileName="particle_drop.png",
        **colour("start", SKY, 0.95, (0.05, 0.05, 0.0)), **colour("finish", (0.8, 0.93, 1.0), 0.0)),
    # Nose spray mist 2: a soft cloud of fine mist. Continuous.
    "shower_view2_particle 2.plist": dict(
        maxParticles=70, duration=-1.0, emissionRate=50.0,
        angle=90.0, angleVariance=70.0, speed=60.0, speedVariance=30.0,
        particleLifespan=1.3, particleLifespanVariance=0.4,
        startParticleSize=28.0, startParticleSizeVariance=10.0,
        finishParticleSize=72.0, finishParticleSizeVariance=20.0,
        sourcePositionVariancex=14.0, sourcePositionVariancey=10.0,
        textureFileName="particle_glow.png",
        **colour("start", (0.85, 0.95, 1.0), 0.7, (0.0, 0.0, 0.0), 0.1), **colour("finish", SKY, 0.0)),
    # Claw sparks of the nail cutter (the game scales it by 2): a quick
    # twinkle at each cut. Finite, restarted on every stroke.
    "NailParticle.plist": dict(
        maxParticles=30, duration=0.15, emissionRate=200.0,
        angle=90.0, angleVariance=180.0, speed=110.0, speedVariance=40.0,
        gravityy=-200.0, particleLifespan=0.5, particleLifespanVariance=0.15,
        startParticleSize=14.0, startParticleSizeVariance=5.0,
        finishParticleSize=4.0, finishParticleSizeVariance=2.0,
        sourcePositionVariancex=6.0, sourcePositionVariancey=6.0,
        rotationStartVariance=45.0, rotationEnd=180.0, rotationEndVariance=90.0,
        blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE,
        textureFileName="particle_spark.png",
        **colour("start", (1.0, 0.95, 0.7), 1.0, (0.0, 0.05, 0.2)), **colour("finish", YELLOW, 0.0)),
    # Warm air blowing out of the dryer's nozzle, sideways, puffs growing.
    # Continuous.
    "Dryer.plist": dict(
        maxParticles=60, duration=-1.0, emissionRate=55.0,
        angle=0.0, angleVariance=10.0, speed=210.0, speedVariance=40.0,
        particleLifespan=0.75, particleLifespanVariance=0.2,
        startParticleSize=18.0, startParticleSizeVariance=6.0,
        finishParticleSize=64.0, finishParticleSizeVariance=16.0,
        sourcePositionVariancex=4.0, sourcePositionVariancey=8.0,
        textureFileName="particle_glow.png",
        **colour("start", (1.0, 0.82, 0.6), 0.55, (0.0, 0.05, 0.05)), **colour("finish", (1.0, 0.93, 0.85), 0.0)),
    # Nose-care trimmer: little tufts of fur falling off. Continuous while
    # the trimmer works (the game stops it).
    "nailPieces.plist": dict(
        maxParticles=50, duration=-1.0, emissionRate=40.0,
        angle=270.0, angleVariance=60.0, speed=80.0, speedVariance=40.0,
        gravityy=-420.0, particleLifespan=0.8, particleLifespanVariance=0.2,
        startParticleSize=16.0, startParticleSizeVariance=6.0,
        finishParticleSize=12.0, finishParticleSizeVariance=4.0,
        sourcePositionVariancex=12.0, sourcePositionVariancey=6.0,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0,
        textureFileName="particle_clipping.png",
        **colour("start", FUR, 1.0, (0.05, 0.08, 0.08)), **colour("finish", FUR, 0.2)),
    # Success hearts rising from the bottom centre (384, 169). Finite,
    # restarted on success.
    "HeartParticle.plist": dict(
        maxParticles=60, duration=1.2, emissionRate=32.0,
        angle=90.0, angleVariance=35.0, speed=230.0, speedVariance=60.0,
        gravityy=-60.0, particleLifespan=2.2, particleLifespanVariance=0.5,
        startParticleSize=52.0, startParticleSizeVariance=18.0,
        finishParticleSize=32.0, finishParticleSizeVariance=10.0,
        sourcePositionVariancex=130.0, sourcePositionVariancey=10.0,
        rotationStartVariance=15.0, rotationEndVariance=30.0,
        textureFileName="particle_heart.png",
        **colour("start", PINK, 1.0, (0.0, 0.2, 0.15)), **colour("finish", CHERRY, 0.0, (0.0, 0.1, 0.1))),
    # Treadmill progress: twinkles around the time bar while the kitten runs.
    # Continuous (started at the run, stopped at its end).
    "ParticleProgress1.plist": dict(
        maxParticles=40, duration=-1.0, emissionRate=28.0,
        angle=90.0, angleVariance=40.0, speed=60.0, speedVariance=20.0,
        gravityy=-40.0, particleLifespan=0.8, particleLifespanVariance=0.3,
        startParticleSize=24.0, startParticleSizeVariance=8.0,
        finishParticleSize=6.0, finishParticleSizeVariance=3.0,
        sourcePositionVariancex=24.0, sourcePositionVariancey=10.0,
        rotationStartVariance=45.0, rotationEnd=90.0, rotationEndVariance=45.0,
        blendFuncSource=SRC_ALPHA, blendFuncDestination=ONE,
        textureFileName="particle_spark.png",
        **colour("start", YELLOW, 1.0, (0.0, 0.1, 0.3)), **colour("finish", MINT, 0.0)),
    # Trampoline progress: a little pop of stars at each good tap. Finite.
    "ParticleProgress.plist": dict(
        maxParticles=30, duration=0.25, emissionRate=120.0,
        angle=90.0, angleVariance=180.0, speed=120.0, speedVariance=40.0,
        gravityy=-150.0, particleLifespan=0.7, particleLifespanVariance=0.2,
        startParticleSize=26.0, startParticleSizeVariance=8.0,
        finishParticleSize=6.0, finishParticleSizeVariance=3.0,
        sourcePositionVariancex=8.0, sourcePositionVariancey=8.0,
        rotationStartVariance=90.0, rotationEnd=180.0, rotationEndVariance=90.0,
        textureFileName="particle_star.png",
        **colour("start", SKY, 1.0, (0.3, 0.2, 0.0)), **colour("finish", PINK, 0.0, (0.0, 0.2, 0.2))),
}


def description(name, fields):
    d = dict(BASE)
    unknown = set(fields) - set(BASE)
    if unknown:
        sys.exit("%s: unknown keys %s" % (name, sorted(unknown)))
    d.update(fields)
    d["configName"] = os.path.splitext(name)[0]
    # Integers stay integers, everything else is a real, as the designer tools write them.
    for k, v in d.items():
        if isinstance(BASE[k], float):
            d[k] = float(v)
    return d


def render_texture(name, out_dir):
    w, h = TEXTURES[name]
    svg = os.path.join(HERE, "textures", os.path.splitext(name)[0] + ".svg")
    dst = os.path.join(out_dir, name)
    subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-o", dst, svg], check=True)
    return dst


def write_plist(d, path):
    with open(path, "wb") as f:
        plistlib.dump(d, f, fmt=plistlib.FMT_XML, sort_keys=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("--fixture", help="also write a description with its texture embedded")
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    used = {f["textureFileName"] for f in EMITTERS.values()}
    for tex in sorted(used):
        render_texture(tex, args.out_dir)
    for name, fields in EMITTERS.items():
        write_plist(description(name, fields), os.path.join(args.out_dir, name))
    if args.fixture:
        png = render_texture("particle_heart.png", os.path.dirname(os.path.abspath(args.fixture)))
        with open(png, "rb") as f:
            data = f.read()
        os.remove(png)
        d = description("embedded_hearts.plist", EMITTERS["HeartParticle.plist"])
        d["textureFileName"] = "embedded_heart.png"   # not on disk: the data below is used
        d["textureImageData"] = base64.b64encode(gzip.compress(data, mtime=0)).decode("ascii")
        write_plist(d, args.fixture)


if __name__ == "__main__":
    main()
