#!/usr/bin/env python3
"""Makes every sound of the game: the voice lines, the effects and the two tunes.

Voice lines are spoken by festival and polished with sox; effects and tunes are
synthesised with sox; lame writes the MP3s. Output goes flat into the resource
folder under the exact names the game plays.

  make_sounds.py OUT_DIR [--only voice|effects|music] [--keep-wav DIR]
"""
import argparse
import csv
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = 44100

# The chosen voice: see README.md for how it was picked (and how it was
# measured: tests/assets/voice_recognition.py).
VOICE = "cmu_us_slt_arctic_hts"   # festival, festvox-us-slt-hts: a clear, soft woman's voice
VOICE_RATE = 0.85       # hts speed: 15 % slower than the voice's own pace, unhurried for children
VOICE_POLISH = [
    "highpass", "90",                          # no rumble
    "equalizer", "250", "1.2q", "+1.5",        # warmth
    "equalizer", "3000", "1.5q", "+2",         # presence, consonants stay clear
]
# Fixed-time lines are stopped by the game after their time: leave room for the
# encoder's own padding so the whole sentence is heard.
FIT_MARGIN = 0.90

SOX = ["sox", "-R", "-V1"]              # -R: repeatable noise and dither
# The mix, in loudness units (the game plays every sound at full volume): the
# voice on top, effects near it, the tunes well under it.
VOICE_LUFS = -17.0
FX_LUFS = -18.0
MUSIC_LUFS = -26.0
SHORT_LIFT = 2.0        # LU, for sounds under a second
TRUE_PEAK = -1.0        # dBTP after decoding: no clipping anywhere
MP3_OVERSHOOT = 0.5     # the encoder adds a little to the peaks
# Looped tool noises are made this much longer and folded onto themselves;
# every tone and tremolo rate in them fits whole cycles into it.
LOOP_OVERLAP = 0.5
LAME_VOICE = ["lame", "--silent", "-m", "m", "-b", "48", "--resample", "22.05", "-q", "2"]
LAME_FX = ["lame", "--silent", "-m", "m", "-b", "64", "--resample", "44.1", "-q", "2"]
LAME_MUSIC = ["lame", "--silent", "-m", "m", "-b", "80", "--resample", "44.1", "-q", "2"]


class Work:
    """Scratch folder with numbered temporary wav files."""

    def __init__(self, root):
        self.root = root
        self.n = 0

    def tmp(self, tag="t"):
        self.n += 1
        return os.path.join(self.root, "%s%05d.wav" % (tag, self.n))


W = None


def run(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("command failed: %s\n%s" % (" ".join(cmd), r.stderr))
    return r.stdout + r.stderr


def seconds(path):
    return float(run(["soxi", "-D", path]).strip())


# ---------------------------------------------------------------------------
# Building blocks for effects (all mono 44.1 kHz wav files).

def syn(dur, *gen, fx=()):
    """One sox synth stage list, e.g. syn(0.2, "sine", "400:800", fx=["fade", ...])."""
    out = W.tmp()
    run(SOX + ["-n", "-r", str(RATE), "-c", "1", "-b", "16", out, "synth", str(dur)]
        + [str(g) for g in gen] + [str(f) for f in fx])
    return out


def proc(src, *fx):
    out = W.tmp()
    run(SOX + [src, out] + [str(f) for f in fx])
    return out


def silence(dur):
    return syn(dur, "sine", "0", fx=["vol", "0"])


def at(src, offset, gain=1.0):
    """The sound delayed by offset seconds, scaled by gain."""
    return proc(src, "vol", str(gain), "pad", str(offset))


def mix(*srcs):
    if len(srcs) == 1:
        return srcs[0]
    out = W.tmp()
    run(SOX + ["-m"] + list(srcs) + [out])
    return out


def cat(*srcs):
    out = W.tmp()
    run(SOX + list(srcs) + [out])
    return out


NOTE_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    """Frequency of a number or of a note name such as "C5", "Bb4", "F#3"."""
    if isinstance(note, (int, float)):
        return float(note)
    if note[0].isdigit():
        return float(note)
    steps = NOTE_STEPS[note[0]]
    rest = note[1:]
    if rest[0] in "b#":
        steps += -1 if rest[0] == "b" else 1
        rest = rest[1:]
    steps += (int(rest) - 4) * 12
    return 440.0 * 2 ** (steps / 12.0)


def ping(freq, dur, gain=1.0, wave="sine", attack=0.004):
    """A bright struck tone with a natural fall (bells, sparkles, chimes)."""
    f = hz(freq)
    partials = [(1.0, 1.0, dur), (2.0, 0.35, dur * 0.6), (3.0, 0.12, dur * 0.35)]
    layers = []
    for k, g, d in partials:
        if f * k > 16000:
            continue
        layers.append(syn(d, wave if k == 1.0 else "sine", "%.2f" % (f * k),
                          fx=["fade", "t", str(attack), str(d), str(d - attack), "vol", str(g)]))
    return proc(mix(*layers), "vol", str(gain * len(layers)))


def blip(f1, f2, dur, wave="sine", gain=1.0, sweep="/"):
    """A short swept tone with soft ends (pops, bloops, boings)."""
    s = syn(dur, wave, "%s%s%s" % (f1, sweep, f2),
            fx=["fade", "q", "0.004", str(dur), str(dur * 0.6), "vol", str(gain)])
    return s


def noise(dur, colour="pinknoise", fx=(), gain=1.0):
    return syn(dur, colour, fx=list(fx) + ["vol", str(gain)])


def meow(f0, up_cents, down_cents, dur, bright=1.0, gain=1.0, vib=5.5):
    """A kitten's mew: a buzzy tone bent up then down through mouth-like formants."""
    rise = dur * 0.35
    fall = dur - rise - 0.02
    s = syn(dur, "sawtooth", f0,
            fx=["bend", "0,%d,%.3f" % (up_cents, rise), "0,%d,%.3f" % (down_cents, fall),
                "vol", "0.35",
                "equalizer", "900", "2q", "+9",
                "equalizer", "%d" % (2400 * bright), "3q", "+7",
                "lowpass", "%d" % (4200 * bright),
                "tremolo", str(vib), "15",
                "fade", "q", "0.05", str(dur), str(dur * 0.45)])
    return proc(s, "vol", str(gain))


def loudness(path):
    """Integrated loudness (LUFS) and true peak (dBTP) of a sound file, by EBU R 128."""
    r = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", path, "-af", "ebur128=peak=true",
                        "-f", "null", "-"], capture_output=True, text=True)
    summary = r.stderr[r.stderr.rfind("Summary:"):]
    lufs = peak = None
    for line in summary.splitlines():
        words = line.split()
        if words[:1] == ["I:"]:
            lufs = float(words[1])
        elif words[:1] == ["Peak:"]:
            peak = float(words[1]) if words[1] != "-inf" else -99.0
    if lufs is None or peak is None:
        sys.exit("no loudness for %s:\n%s" % (path, r.stderr[-800:]))
    return lufs, peak


def finish(src, name, out_dir, fx=(), lufs=-17.0, lame=LAME_FX, loop=False):
    """Last polish, levelling to the mix and MP3 encoding under the game's file name.
    The level is set by loudness; where the true peak would pass TRUE_PEAK the
    sound is made quieter instead, so nothing clips after decoding. A loop is
    encoded with its own ends around it (encode_loop)."""
    wav = W.tmp("f")
    run(SOX + [src, "-r", str(RATE), "-c", "1", wav] + [str(f) for f in fx])
    level, peak = loudness(wav)
    length = seconds(wav)
    if length < 1.0:
        # too short for the loudness meter: measure it played over and over,
        # which is how loud it is while it sounds; a short sound is heard a
        # little softer than that, so it gets SHORT_LIFT more
        repeated = proc(wav, "repeat", str(int(1.2 / length) + 1))
        level = loudness(repeated)[0] - SHORT_LIFT
    gain = min(lufs - level, TRUE_PEAK - MP3_OVERSHOOT - peak)
    dst = os.path.join(out_dir, name)
    for _ in range(4):
        out = W.tmp("f")
        run(SOX + [wav, out, "vol", "%.2f" % gain, "dB"])
        if loop:
            encode_loop(out, dst, lame)
        else:
            run(lame + [out, dst])
        if loudness(dst)[1] <= TRUE_PEAK:
            return dst
        gain -= 0.5
    sys.exit("%s: true peak stays above %.1f dBTP" % (name, TRUE_PEAK))


# A loop's MP3 is encoded with this much of its own end before it and of its
# start after it, and its LAME tag tells the decoder to drop both: the encoder
# sees the wrap as the player hears it, so the edges decode without the burst
# of high frequencies an encoder leaves where a sound starts from silence.
LOOP_CONTEXT = 1152     # samples, one MP3 frame


def crc16(data):
    """The CRC of the LAME tag (CRC-16/ARC)."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def patch_lame_delay(path, extra):
    """Adds `extra` samples to the encoder delay and padding in the file's LAME
    tag (and mends the tag's CRC), so decoders drop them at both ends."""
    data = bytearray(open(path, "rb").read())
    info = max(data.find(b"Info", 0, 200), data.find(b"Xing", 0, 200))
    if info < 0 or data[info + 120:info + 124] != b"LAME":
        sys.exit("%s: no LAME tag to mark the loop's context in" % path)
    # the tag's frame: its header and side information come before "Info"
    starts = [info - k for k in (21, 36, 13) if info >= k and data[info - k] == 0xFF
              and data[info - k + 1] & 0xE0 == 0xE0]
    if not starts:
        sys.exit("%s: no frame header before the LAME tag" % path)
    frame = starts[0]
    at = info + 141
    delay = (data[at] << 4) | (data[at + 1] >> 4)
    padding = ((data[at + 1] & 0x0F) << 8) | data[at + 2]
    delay, padding = delay + extra, padding + extra
    if delay > 0xFFF or padding > 0xFFF:
        sys.exit("%s: the loop's context does not fit in the LAME tag" % path)
    data[at:at + 3] = bytes([delay >> 4, ((delay & 0x0F) << 4) | (padding >> 8), padding & 0xFF])
    crc_at = info + 154
    data[crc_at:crc_at + 2] = struct.pack(">H", crc16(data[frame:crc_at]))
    open(path, "wb").write(bytes(data))


def encode_loop(wav, dst, lame):
    n = int(round(seconds(wav) * RATE))
    k = LOOP_CONTEXT
    before = proc(wav, "trim", "%ds" % (n - k))
    after = proc(wav, "trim", "0s", "%ds" % k)
    run(lame + [cat(before, wav, after), dst])
    patch_lame_delay(dst, k)


def pcm(path):
    """The samples of a mono wav file."""
    raw = subprocess.run(SOX + [path, "-t", "s16", "-c", "1", "-r", str(RATE), "-"],
                         capture_output=True, check=True).stdout
    return struct.unpack("<%dh" % (len(raw) // 2), raw)


def seam_at(s, at, median_hf):
    """How the loop sounds across a wrap at sample `at`: the step in level
    between the 50 ms before and after, and the high frequencies (a second
    difference) of the 5 ms across it against the sound's median (dB)."""
    n, w, edge = len(s), RATE // 200, RATE // 20

    def level(a):
        return 10 * math.log10(sum(s[(a + i) % n] ** 2 for i in range(edge)) / edge + 1e-3)
    e = sum((s[(i + 2) % n] - 2 * s[(i + 1) % n] + s[i % n]) ** 2
            for i in range(at - w // 2 - 1, at - w // 2 - 1 + w))
    return abs(level(at - edge) - level(at)), 10 * math.log10((e + 1e-3) / median_hf)


def turn_to_seam(src, candidates):
    """The loop started at the candidate sample where it wraps most smoothly
    (a loop has no end of its own: this only chooses where its file begins)."""
    s = pcm(src)
    n, w = len(s), RATE // 200
    hf = sorted(sum((s[i + 2] - 2 * s[i + 1] + s[i]) ** 2 for i in range(f, f + w)) + 1e-3
                for f in range(0, n - w - 2, w))
    median = hf[len(hf) // 2]
    best = min(candidates, key=lambda at: sum(max(0.0, x) for x in seam_at(s, at % n, median)))
    best %= n
    if best == 0:
        return src
    return cat(proc(src, "trim", "%ds" % best), proc(src, "trim", "0s", "%ds" % best))


def loop_crossfade(src, overlap=LOOP_OVERLAP):
    """Make a clip loop without a seam: its last `overlap` seconds are faded
    into its start, so the end runs straight on into the beginning."""
    length = seconds(src)
    body = proc(src, "trim", "0", "%.4f" % (length - overlap), "fade", "h", "%.4f" % overlap)
    tail = proc(src, "trim", "%.4f" % (length - overlap), "fade", "h", "0", "-0", "%.4f" % overlap)
    out = W.tmp()
    run(SOX + ["-m", "-v", "1", body, "-v", "1", tail, out])
    return out


def loop_seam(src, length):
    """Cut to an exact loop length, folding the ringing tail back onto the start."""
    head = proc(src, "trim", "0", str(length))
    tail = proc(src, "trim", str(length))
    if seconds(tail) <= 0.0:
        return head
    return proc(mix(head, tail), "trim", "0", str(length))


# ---------------------------------------------------------------------------
# Effects: file name -> recipe returning a wav. Lengths follow how the game
# plays each one (fixed-time, looped, throttled) where it matters.

def fx_tap():                           # generic button tap: soft wooden "tock"
    return mix(blip(1100, 520, 0.07, gain=0.9),
               syn(0.02, "pinknoise", fx=["highpass", "2000", "fade", "t", "0", "0.02", "0.018", "vol", "0.25"]))


def fx_tap_button():                    # tool pick / press: rounder "bloop"
    return mix(blip(420, 980, 0.11, wave="sine"),
               at(blip(1300, 1500, 0.05, gain=0.3), 0.04))


def fx_small_burst():                   # sparkle burst: scattered high pings
    notes = [(2637, 0.00), (3136, 0.06), (3951, 0.11), (3520, 0.18), (4186, 0.24), (2960, 0.31),
             (4699, 0.38), (3951, 0.46)]
    parts = [at(ping(f, 0.35, gain=0.5), t) for f, t in notes]
    fizz = noise(0.7, "whitenoise", fx=["highpass", "6000", "fade", "q", "0.05", "0.7", "0.6"], gain=0.12)
    return proc(mix(*(parts + [fizz])), "echo", "0.8", "0.6", "60", "0.3")


def fx_big_burst():                     # full-screen celebration: rising chime run + sparkle rain
    run_notes = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    parts = [at(ping(n, 0.9, gain=0.55), i * 0.07) for i, n in enumerate(run_notes)]
    chord = [at(ping(n, 1.3, gain=0.35), 0.5) for n in ("C6", "E6", "G6")]
    whoosh = noise(0.6, "pinknoise", fx=["sinc", "800-5000", "fade", "q", "0.3", "0.6", "0.3"], gain=0.35)
    sparkle = [at(ping(f, 0.3, gain=0.3), 0.55 + 0.09 * i)
               for i, f in enumerate([4186, 3520, 4699, 3951, 5274, 4186, 4699, 3520])]
    return proc(mix(*(parts + chord + [whoosh] + sparkle)), "reverb", "35", "50", "60")


def fx_popup_open():                    # rising pop; looped for 0.39 s in the health check
    return mix(blip(300, 1000, 0.28, wave="sine"),
               at(blip(1500, 1900, 0.1, gain=0.4), 0.27))


def fx_popup_close():                   # falling pop
    return mix(blip(1000, 300, 0.26, wave="sine"),
               at(blip(500, 380, 0.06, gain=0.4), 0.22))


def fx_tick():                          # a tick pops in: bright two-note ding
    return mix(ping("E6", 0.35, gain=0.8), at(ping("B6", 0.45, gain=0.7), 0.08))


def fx_checklist_shake():               # clipboard wobble: rattly wobble
    wob = syn(0.45, "triangle", "520", fx=["tremolo", "18", "80", "vol", "0.6",
                                           "fade", "q", "0.02", "0.45", "0.25"])
    rattle = noise(0.45, "whitenoise", fx=["bandpass", "3000", "2q", "tremolo", "24", "100",
                                            "fade", "q", "0.02", "0.45", "0.25"], gain=0.35)
    return mix(wob, rattle)


def whoosh(dur, lo, hi, gain=1.0):
    """Air moving past: band of noise swept from lo to hi (hi < lo sweeps down)."""
    steps = 6
    parts = []
    seg = dur / steps
    for i in range(steps):
        f = lo * (hi / lo) ** ((i + 0.5) / steps)
        parts.append(noise(seg + 0.03, "pinknoise", fx=["bandpass", "%d" % f, "1.2q"], gain=1.0))
    body = cat(*parts)
    return proc(body, "trim", "0", str(dur), "fade", "h", str(dur * 0.45), str(dur), str(dur * 0.5),
                "vol", str(gain))


def fx_tool_pick():                     # tool swings into the hand
    return mix(whoosh(0.32, 500, 2500), at(blip(700, 1100, 0.06, gain=0.3), 0.26))


def fx_tool_back():                     # tool glides home
    return mix(whoosh(0.34, 2200, 400), at(blip(600, 450, 0.06, gain=0.35), 0.3))


def fx_tool_entry():                    # something slides in
    return whoosh(0.4, 400, 2800)


def fx_tool_exit():                     # something slides out
    return whoosh(0.4, 2800, 400)


def fx_tool_complete():                 # activity success jingle
    seq = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36)]
    parts = [at(ping(n, 0.8, gain=0.6, wave="triangle"), t) for n, t in seq]
    parts += [at(ping(n, 1.2, gain=0.4), 0.5) for n in ("E6", "G6", "C7")]
    return proc(mix(*parts), "reverb", "30", "50", "50")


def fx_camera():                        # shutter: two crisp clicks
    def click(g):
        return noise(0.025, "whitenoise", fx=["highpass", "1500", "fade", "t", "0", "0.025", "0.022"], gain=g)
    thunk = blip(180, 90, 0.05, gain=0.5)
    return mix(click(0.9), thunk, at(click(0.7), 0.09))


# Kitten sounds: little synthesised mews, trills and purrs.

def fx_cat_happy():
    return meow(620, 500, -700, 0.55)


def fx_cat_happy2():
    return mix(meow(700, 400, -300, 0.28), at(meow(760, 600, -800, 0.42), 0.3))


def fx_cat_laugh():
    parts = [at(meow(820 - 40 * i, 200, -400, 0.16, gain=0.9 - 0.08 * i), 0.17 * i) for i in range(5)]
    return mix(*parts)


def fx_cat_sad():
    return meow(520, 150, -900, 0.95, bright=0.8, vib=4.0)


def fx_cat_pluck():
    return meow(900, 300, -500, 0.22, bright=1.1)


def fx_cat_random1():                   # curious trill "prrrt?"
    s = meow(560, 600, 100, 0.5)
    return proc(s, "tremolo", "28", "70")


def purr(dur, gain=1.0):
    """A purr that a small speaker still plays: a breathy buzz around 200-900 Hz
    pulsing 24 times a second, over a low hum whose overtones carry it."""
    rumble = noise(dur, "pinknoise", fx=["bandpass", "450", "0.8q", "tremolo", "24", "90"], gain=0.9)
    tone = syn(dur, "sawtooth", "96", fx=["lowpass", "1400", "tremolo", "24", "90", "vol", "0.35"])
    return proc(mix(rumble, tone), "highpass", "160", "highpass", "160", "tremolo", "0.9", "50",
                "fade", "q", "0.15", str(dur), "0.3", "vol", str(gain))


def fx_cat_random2():                   # contented purr
    return purr(1.2)


def fx_cat_tap():                       # tapped: "mew?" going up
    return meow(640, 700, -100, 0.45)


def fx_cat_eat():                       # munching
    def crunch(t, g):
        return at(noise(0.07, "whitenoise", fx=["bandpass", "2200", "1.5q", "fade", "t", "0", "0.07", "0.06"], gain=g), t)
    chomps = [crunch(0.0, 0.8), crunch(0.09, 0.5), crunch(0.3, 0.8), crunch(0.39, 0.5),
              crunch(0.6, 0.8), crunch(0.69, 0.5)]
    nom = [at(blip(260, 180, 0.08, gain=0.5), t) for t in (0.0, 0.3, 0.6)]
    return mix(*(chomps + nom))


def fx_cat_sad_food():                  # "mrrm" - not that one
    return mix(meow(430, 100, -500, 0.75, bright=0.7, vib=3.5), purr(0.75, gain=0.3))


def fx_cat_dress_collar():
    return mix(meow(660, 500, -600, 0.5), at(ping("G6", 0.4, gain=0.35), 0.42))


def fx_cat_dress_gogolas():
    return mix(meow(600, 800, -300, 0.4), at(meow(720, 300, -700, 0.35), 0.38))


def fx_cat_dress_happy():
    return mix(meow(700, 600, -800, 0.6), at(ping("C7", 0.5, gain=0.3), 0.5),
               at(ping("E7", 0.5, gain=0.3), 0.58))


def fx_cat_dress_hat():
    return mix(meow(580, 900, -600, 0.55), at(blip(900, 1500, 0.1, gain=0.3), 0.5))


def fx_nurse_random():                  # the nurse hums a cheerful "hm-hmm!"
    def hum(note, dur):
        s = syn(dur, "triangle", note, fx=["vol", "0.6", "equalizer", "600", "2q", "+6",
                                          "lowpass", "2500", "tremolo", "5", "10",
                                          "fade", "q", "0.04", str(dur), str(dur * 0.4)])
        return s
    return proc(mix(hum("E4", 0.22), at(hum("A4", 0.45), 0.24)), "reverb", "20")


# Bath tools.

def fx_soap():                          # LOOPED squishy rubbing, 1 s
    s = noise(1.5, "pinknoise", fx=["bandpass", "1400", "1q", "tremolo", "4", "85"], gain=0.9)
    bubbles = [at(blip(900 + 150 * i, 1400 + 150 * i, 0.04, gain=0.25), 0.1 + 0.23 * i) for i in range(6)]
    return proc(mix(s, *bubbles), "trim", "0", "1.5", "fade", "q", "0.01", "1.5", "0.01")


def fx_shower():                        # LOOPED water spray, 2 s: soft hiss over a splashy body
    hiss = noise(2.5, "whitenoise", fx=["highpass", "1200", "lowpass", "6000", "lowpass", "6000"], gain=0.35)
    body = noise(2.5, "pinknoise", fx=["bandpass", "900", "0.7q", "tremolo", "8", "25"], gain=0.8)
    patter = noise(2.5, "pinknoise", fx=["bandpass", "2500", "2q", "tremolo", "12", "60"], gain=0.35)
    return proc(mix(hiss, body, patter), "fade", "q", "0.01", "2.5", "0.01")


def fx_blower():                        # LOOPED dryer, 2 s: fan air and motor hum
    air = noise(2.5, "brownnoise", fx=["highpass", "150", "lowpass", "3000"], gain=0.9)
    hum = syn(2.5, "sawtooth", "120", fx=["lowpass", "800", "vol", "0.25"])
    whine = syn(2.5, "sine", "1800", fx=["vol", "0.04"])
    return proc(mix(air, hum, whine), "fade", "q", "0.01", "2.5", "0.01")


def fx_thorn():                         # leaf or spot plucked: quick pop; heard for 0.26 s at most
    return mix(blip(1400, 600, 0.08), syn(0.16, "pluck", "A5", fx=["fade", "t", "0", "0.16", "0.12", "vol", "0.5"]))


def snip(ring, gain=1.0):
    click = noise(0.03, "whitenoise", fx=["highpass", "2500", "fade", "t", "0", "0.03", "0.028"], gain=0.9)
    metal = mix(syn(0.12, "sine", ring, fx=["vol", "0.25", "fade", "t", "0", "0.12", "0.11"]),
                syn(0.08, "sine", ring * 1.5, fx=["vol", "0.15", "fade", "t", "0", "0.08", "0.07"]))
    return proc(mix(click, metal), "vol", str(gain))


def fx_scissor():
    return mix(snip(4200), at(snip(5200, 0.8), 0.07))


def fx_nail_cutter():
    return mix(snip(2600), blip(300, 150, 0.05, gain=0.5))


def fx_comb():                          # comb through fur: a little zip of teeth
    teeth = [at(syn(0.012, "square", 1500 + 90 * i, fx=["fade", "t", "0", "0.012", "0.01", "vol", "0.35"]), 0.035 * i)
             for i in range(14)]
    return mix(*teeth)


def germ_squeak(base, wobble):
    """A tiny germ's squeak: a quick high chirp with a shake, then a pop."""
    squeak = syn(0.22, "sine", "%d/%d" % (base, base * 1.6),
                 fx=["bend", "0.1,%d,0.08" % wobble, "tremolo", "30", "40",
                     "fade", "q", "0.01", "0.22", "0.08", "vol", "0.7"])
    pop = at(blip(700, 180, 0.07, gain=0.6), 0.2)
    return mix(squeak, pop)


# Health check.

def fx_liquid_drop():                   # a drop lands: "plink"; looped for 0.21 s in nose care
    return mix(blip(1500, 500, 0.07), at(blip(700, 1800, 0.14, gain=0.7), 0.06))


def fx_thermo():                        # digital thermometer beep
    return syn(0.14, "sine", "2000", fx=["fade", "q", "0.005", "0.14", "0.02", "vol", "0.7"])


def fx_bpm():                           # heartbeat "lub-dub"
    def thump(f, dur, g):
        # a struck low body whose overtones, not its fundamental, carry it on a
        # small speaker, and a soft knock on top; nothing left under 150 Hz
        body = syn(dur, "triangle", "%d/%d" % (f, f * 0.6),
                   fx=["fade", "q", "0.004", str(dur), str(dur * 0.8)])
        knock = noise(0.04, "pinknoise", fx=["bandpass", "700", "1q", "fade", "t", "0", "0.04", "0.035"],
                      gain=0.6)
        return proc(mix(body, knock), "highpass", "150", "highpass", "150", "vol", str(g))
    return mix(thump(330, 0.13, 1.0), at(thump(400, 0.1, 0.75), 0.17))


def fx_number_done():                   # result ready: three beeps and a ding
    beeps = [at(syn(0.08, "sine", f, fx=["fade", "q", "0.005", "0.08", "0.02", "vol", "0.5"]), t)
             for f, t in ((1760, 0.0), (1976, 0.14), (2217, 0.28))]
    return mix(*(beeps + [at(ping("A6", 0.6, gain=0.7), 0.42)]))


def fx_xray():                          # scanner hum while the viewer moves
    hum = mix(syn(1.4, "sine", "220", fx=["vol", "0.4", "tremolo", "6", "30"]),
              syn(1.4, "sine", "440", fx=["vol", "0.2", "tremolo", "6", "30"]))
    sweep = syn(1.4, "sine", "900:1300", fx=["vol", "0.12"])
    return proc(mix(hum, sweep), "fade", "q", "0.1", "1.4", "0.2")


def fx_xray_found():                    # scan finished, found it: friendly "uh-oh" bleeps
    a = syn(0.18, "square", "880", fx=["lowpass", "3000", "fade", "q", "0.01", "0.18", "0.05", "vol", "0.35"])
    b = syn(0.3, "square", "659", fx=["lowpass", "3000", "fade", "q", "0.01", "0.3", "0.15", "vol", "0.35"])
    return mix(a, at(b, 0.22), at(ping("E6", 0.4, gain=0.3), 0.22))


# Feeding.

def fx_object_put():                    # piece snaps onto its shadow
    return mix(blip(260, 120, 0.09), at(ping("G6", 0.45, gain=0.6), 0.05), at(ping("D7", 0.4, gain=0.4), 0.1))


# Nose care.

def fx_laser():                         # LOOPED soft sci-fi beam, 1 s
    beam = syn(1.5, "sine", "880", fx=["synth", "1.5", "sine", "fmod", "12", "vol", "0.5"])
    buzz = syn(1.5, "sawtooth", "440", fx=["lowpass", "1500", "vol", "0.15"])
    return proc(mix(beam, buzz), "fade", "q", "0.01", "1.5", "0.01")


def fx_trimmer():                       # LOOPED electric buzz, 1 s
    buzz = syn(1.5, "sawtooth", "120", fx=["lowpass", "1500", "lowpass", "1500", "vol", "0.4",
                                          "tremolo", "60", "40"])
    hiss = noise(1.5, "whitenoise", fx=["bandpass", "3500", "2q"], gain=0.08)
    return proc(mix(buzz, hiss), "fade", "q", "0.01", "1.5", "0.01")


def fx_nose_spray():                    # "pssht"
    return noise(0.5, "whitenoise", fx=["highpass", "2500", "fade", "q", "0.02", "0.5", "0.35"], gain=0.8)


def fx_ear_bud():                       # soft swab rub; heard for 0.6 s at most
    def swish(t):
        return at(noise(0.18, "pinknoise", fx=["bandpass", "1800", "1q", "fade", "h", "0.06", "0.18", "0.1"]), t)
    return mix(swish(0.0), swish(0.22))


# Treadmill and trampoline.

def fx_treadmill():                     # LOOPED motor whirr and belt, 2 s
    motor = syn(2.5, "sawtooth", "90", fx=["lowpass", "600", "vol", "0.5"])
    whirr = noise(2.5, "brownnoise", fx=["bandpass", "400", "1q", "tremolo", "4", "30"], gain=0.6)
    clicks = [at(noise(0.02, "whitenoise", fx=["bandpass", "1200", "2q", "fade", "t", "0", "0.02", "0.018"], gain=0.35), 0.25 * i)
              for i in range(10)]
    return proc(mix(motor, whirr, *clicks), "trim", "0", "2.5", "fade", "q", "0.01", "2.5", "0.01")


def fx_cat_walk():                      # LOOPED soft paw steps, 1 s
    def pad(t, g):
        return at(noise(0.07, "pinknoise", fx=["highpass", "150", "lowpass", "1600", "fade", "q", "0.01", "0.07",
                                                "0.05"], gain=g), t)
    return proc(mix(*[pad(0.25 * i, 0.9 if i % 2 == 0 else 0.7) for i in range(6)], silence(1.5)),
                "trim", "0", "1.5")


def boing(f1, f2, dur, gain=1.0):
    s = syn(dur, "sine", "%d/%d" % (f1, f2), fx=["tremolo", "14", "60", "fade", "q", "0.005", str(dur), str(dur * 0.6)])
    return proc(s, "vol", str(gain))


def fx_tap_jump():
    return mix(boing(180, 620, 0.38), at(blip(900, 1300, 0.05, gain=0.25), 0.0))


def fx_tap_jump_land():                 # paws back on the trampoline: a soft thud and a boing
    thud = syn(0.12, "triangle", "300/160", fx=["fade", "q", "0.004", "0.12", "0.1"])
    knock = noise(0.05, "pinknoise", fx=["bandpass", "900", "1q", "fade", "t", "0", "0.05", "0.045"], gain=0.5)
    return proc(mix(thud, knock, at(boing(420, 260, 0.25, gain=0.6), 0.03)),
                "highpass", "150", "highpass", "150")


def fx_trampoline_break():
    twang = boing(600, 80, 0.7)
    crack = noise(0.12, "whitenoise", fx=["lowpass", "4000", "fade", "t", "0", "0.12", "0.1"], gain=0.8)
    flop = at(blip(200, 90, 0.2, gain=0.6), 0.45)
    return mix(twang, crack, flop)


EFFECTS = {
    "Other button.mp3": fx_tap,
    "Tap Button.mp3": fx_tap_button,
    "particle 1.mp3": fx_small_burst,
    "PARTICLE.mp3": fx_big_burst,
    "pop up Window open.mp3": fx_popup_open,
    "pop up Window close.mp3": fx_popup_close,
    "Right tick mark.mp3": fx_tick,
    "Chack List Shake.mp3": fx_checklist_shake,
    "Tool Entry & Exit 4.mp3": fx_tool_pick,
    "Tool back.mp3": fx_tool_back,
    "Tool Entry.mp3": fx_tool_entry,
    "Tool Exit.mp3": fx_tool_exit,
    "Tool Complete.mp3": fx_tool_complete,
    "Camera Click.mp3": fx_camera,
    "Cat_Happy.mp3": fx_cat_happy,
    "Cat_Happy2.mp3": fx_cat_happy2,
    "Cat_Laugh.mp3": fx_cat_laugh,
    "Cat_Sad.mp3": fx_cat_sad,
    "Cat_Pluck.mp3": fx_cat_pluck,
    "Cat_Random1.mp3": fx_cat_random1,
    "Cat_Random2.mp3": fx_cat_random2,
    "Cat_Tap.mp3": fx_cat_tap,
    "Cat_Eat.mp3": fx_cat_eat,
    "Cat_Sad_Food.mp3": fx_cat_sad_food,
    "Cat_Dress_Collar.mp3": fx_cat_dress_collar,
    "Cat_Dress_Gogolas.mp3": fx_cat_dress_gogolas,
    "Cat_Dress_Happy.mp3": fx_cat_dress_happy,
    "Cat_Dress_Hat.mp3": fx_cat_dress_hat,
    "Nurse_Random.mp3": fx_nurse_random,
    "soap rub.mp3": fx_soap,
    "Shower.mp3": fx_shower,
    "blower.mp3": fx_blower,
    "Thorn pick.mp3": fx_thorn,
    "Scissor cut.mp3": fx_scissor,
    "Nail Cutter.mp3": fx_nail_cutter,
    "comb.mp3": fx_comb,
    "Grms 0_Tap_1.mp3": lambda: germ_squeak(1300, 300),
    "Grms 1_Tap_1.mp3": lambda: germ_squeak(1550, -250),
    "Grms 2_Tap_1.mp3": lambda: germ_squeak(1100, 450),
    "Grms 3_Tap_1.mp3": lambda: germ_squeak(1800, 200),
    "Grms 4_Tap_1.mp3": lambda: germ_squeak(1400, -400),
    "liquid drop.mp3": fx_liquid_drop,
    "Thermometer Check.mp3": fx_thermo,
    "BPM Check.mp3": fx_bpm,
    "Number finely Done.mp3": fx_number_done,
    "X-ray.mp3": fx_xray,
    "X-ray Scan Preblam find.mp3": fx_xray_found,
    "Object Put in shadow.mp3": fx_object_put,
    "laser.mp3": fx_laser,
    "hair trimmer.mp3": fx_trimmer,
    "Nose Spray.mp3": fx_nose_spray,
    "ear bud clean.mp3": fx_ear_bud,
    "Treadmill Machine Run.mp3": fx_treadmill,
    "Front Cat_Walk.mp3": fx_cat_walk,
    "Tap Jump.mp3": fx_tap_jump,
    "Tap Jump_Land.mp3": fx_tap_jump_land,
    "Trampoline Break.mp3": fx_trampoline_break,
}

# Sounds the game loops: they must start and end at the same level, so they
# are not silence-trimmed and keep their exact length.
LOOPED = {"soap rub.mp3", "Shower.mp3", "blower.mp3", "laser.mp3", "hair trimmer.mp3",
          "Treadmill Machine Run.mp3", "Front Cat_Walk.mp3"}

# Effects the game stops (or repeats) after a fixed time: seconds allowed.
FX_LIMITS = {"Thorn pick.mp3": 0.26, "ear bud clean.mp3": 0.6,
             "pop up Window open.mp3": 0.39, "liquid drop.mp3": 0.21}

FX_SLACK = 0.012

# Effects a little under the others (in LU): the tool noises that run while
# the voice speaks, and the long purr.
FX_LEVEL = {"soap rub.mp3": -4, "Shower.mp3": -4, "blower.mp3": -4, "hair trimmer.mp3": -5,
            "laser.mp3": -5, "Treadmill Machine Run.mp3": -4, "Front Cat_Walk.mp3": -3,
            "X-ray.mp3": -3, "Cat_Random2.mp3": -2}


def make_effects(out_dir, only=None):
    for name, recipe in EFFECTS.items():
        if only and name not in only:
            continue
        wav = recipe()
        fx = []
        if name in LOOPED:
            wav = loop_crossfade(wav)
            n = int(round(seconds(wav) * RATE))
            wav = turn_to_seam(wav, [n * i // 64 for i in range(64)])
        else:
            fx = ["silence", "1", "0.001", "0.1%", "reverse", "silence", "1", "0.005", "0.1%", "reverse"]
        limit = FX_LIMITS.get(name)
        if limit:
            # the game's decoder drops the encoder padding, so the cut is at
            # the limit less a hair; looped ones then play once per slot
            fx += ["trim", "0", "%.3f" % (limit - FX_SLACK), "fade", "t", "0", "-0", "0.02"]
        finish(wav, name, out_dir, fx=fx, lufs=FX_LUFS + FX_LEVEL.get(name, 0), loop=name in LOOPED)


# ---------------------------------------------------------------------------
# Voice lines.

def read_voice_lines():
    rows = []
    with open(os.path.join(HERE, "voice_lines.tsv"), newline="") as f:
        for row in csv.reader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if not row or row[0].startswith("#"):
                continue
            name, text = row[0], row[1]
            limit = float(row[2]) if len(row) > 2 and row[2] else None
            rows.append((name, text, limit))
    return rows


def speak(text, tempo=1.0):
    """The line spoken at VOICE_RATE times tempo; the voice itself speeds up
    (no time-stretching afterwards), so pitch and sound stay natural."""
    raw = W.tmp("v")
    setup = "(begin (voice_%s) (set! hts_engine_params (append hts_engine_params (list '(\"-r\" %.4f)))))" % (
        VOICE, VOICE_RATE * tempo)
    r = subprocess.run(["text2wave", "-eval", setup, "-o", raw], input=text, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("text2wave failed on %r:\n%s" % (text, r.stderr))
    out = W.tmp("v")
    # silence trimmed at both ends, then a short lead-in
    fx = ["silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"]
    fx += VOICE_POLISH + ["pad", "0.03", "0.04"]
    run(SOX + [raw, "-r", str(RATE), out] + fx)
    return out


def make_voices(out_dir, only=None):
    for name, text, limit in read_voice_lines():
        if only and name not in only:
            continue
        tempo = 1.0
        wav = speak(text)
        if limit:
            for _ in range(4):
                length = seconds(wav)
                if length <= limit * FIT_MARGIN:
                    break
                tempo *= length / (limit * FIT_MARGIN) * 1.02
                wav = speak(text, tempo)
            else:
                sys.exit("%s does not fit in %.2f s" % (name, limit))
        finish(wav, name, out_dir, lufs=VOICE_LUFS, lame=LAME_VOICE)


# ---------------------------------------------------------------------------
# Background tunes: a few bars of a gentle melody over soft chords, looped.

def note_wav(note, dur, voice):
    if note is None:
        return silence(dur)
    if voice == "bell":      # melody: soft music-box bell
        return ping(note, dur, gain=0.5, attack=0.008)
    if voice == "flute":     # second tune's melody: breathy rounded tone
        return syn(dur, "triangle", note, fx=["lowpass", "2500", "tremolo", "5", "8", "vol", "0.5",
                                             "fade", "q", "0.04", str(dur), str(dur * 0.5)])
    if voice == "pad":       # chords: warm slow swell
        return syn(dur, "triangle", note, fx=["lowpass", "1200", "vol", "0.5",
                                             "fade", "q", str(dur * 0.3), str(dur), str(dur * 0.4)])
    if voice == "bass":
        return mix(syn(dur, "sine", note, fx=["vol", "0.6", "fade", "q", "0.01", str(dur), str(dur * 0.7)]),
                   syn(dur, "triangle", "%.2f" % (hz(note) * 2), fx=["vol", "0.15", "fade", "q", "0.01", str(dur), str(dur * 0.7)]))
    if voice == "pluck":
        return syn(dur, "pluck", note, fx=["vol", "0.6"])
    raise ValueError(voice)


def track(notes, beat, voice):
    """notes: list of (note or None, beats)."""
    return cat(*[note_wav(n, b * beat, voice) for n, b in notes])


def chord_track(chords, beat, beats_per_chord, release=0.6):
    """Each chord is a list of notes held for beats_per_chord beats. The chords
    are legato: each one rings on into the next (and the last into the first,
    once the loop is folded), so the level never dips at a bar line."""
    held = beats_per_chord * beat
    parts = []
    for i, chord in enumerate(chords):
        for note in chord:
            dur = held + release
            tone = syn(dur, "triangle", note, fx=["lowpass", "1200", "vol", "0.5",
                                                 "fade", "q", "0.12", str(dur), str(release)])
            parts.append(at(tone, i * held))
    # sox -m scales each input by 1/n: keep the pads as loud as three voices
    return proc(mix(*parts), "vol", "%.3f" % (len(parts) / 3.0))


CHORDS = {
    "C": ("C4", "E4", "G4"), "G": ("B3", "D4", "G4"), "Am": ("C4", "E4", "A4"), "F": ("C4", "F4", "A4"),
    "Dm": ("D4", "F4", "A4"), "Em": ("B3", "E4", "G4"), "Bb": ("D4", "F4", "Bb4"),
}
ROOTS = {"C": "C3", "G": "G2", "Am": "A2", "F": "F2", "Dm": "D3", "Em": "E2", "Bb": "Bb2"}


def make_tune(name, out_dir, bpm, progression, melody, melody_voice, bass_pattern, gain_db):
    beat = 60.0 / bpm
    bars = len(progression)
    length = bars * 4 * beat
    chords = [CHORDS[c] for c in progression]
    pads = chord_track(chords, beat, 4)
    bass_notes = []
    for c in progression:
        for b in bass_pattern:
            bass_notes.append((ROOTS[c] if b else None, 1))
    bass = track(bass_notes, beat, "bass")
    mel = track(melody, beat, melody_voice)
    sparkle = track(melody, beat, "pluck")
    assert abs(sum(b for _, b in melody) - bars * 4) < 1e-6, name
    body = mix(proc(pads, "vol", "0.55"), proc(bass, "vol", "0.7"), proc(mel, "vol", "0.9"),
               proc(sparkle, "vol", "0.2", "pitch", "1200", "lowpass", "5000"))
    wet = proc(body, "pad", "0", "2.5", "reverb", "40", "50", "70")
    looped = proc(loop_seam(wet, length), "highpass", "60", "lowpass", "9000")
    # The file begins inside the last bar (a held note going into the pick-up),
    # where the tune runs on most smoothly, not on the downbeat where every
    # voice strikes at once.
    n = int(round(length * RATE))
    sixteenth = beat / 4 * RATE
    looped = turn_to_seam(looped, [int(n - i * sixteenth) for i in range(1, 16)])
    finish(looped, name, out_dir, lufs=MUSIC_LUFS, lame=LAME_MUSIC, loop=True)


def make_music(out_dir, only=None):
    # Home screen: bright and bouncy, C major, I-V-vi-IV, 16 bars at 112 bpm (34 s).
    prog_home = ["C", "G", "Am", "F", "C", "G", "F", "C"] * 2
    m1 = [("E5", 1), ("G5", 1), ("C6", 1.5), ("G5", 0.5), ("D5", 1), ("G5", 1), ("B5", 2),
          ("C5", 1), ("E5", 1), ("A5", 1.5), ("G5", 0.5), ("F5", 1), ("A5", 1), ("C6", 2),
          ("G5", 1), ("E5", 1), ("C5", 1), ("E5", 1), ("D5", 1), ("G5", 1), ("B4", 1), ("D5", 1),
          ("C5", 1), ("A4", 1), ("F5", 1), ("E5", 1), ("C5", 3), (None, 1)]
    m2 = [("G5", 1), ("E5", 1), ("G5", 1), ("C6", 1), ("B5", 1), ("G5", 1), ("D5", 2),
          ("A5", 1), ("G5", 1), ("E5", 1), ("C5", 1), ("F5", 1.5), ("E5", 0.5), ("D5", 1), ("C5", 1),
          ("E5", 1), ("G5", 1), ("C6", 2), ("D6", 1), ("B5", 1), ("G5", 2),
          ("A5", 1), ("F5", 1), ("D5", 1), ("B4", 1), ("C5", 3), ("D5", 1)]
    if not only or "main screen.mp3" in only:
        make_tune("main screen.mp3", out_dir, 112, prog_home, m1 + m2, "bell", [1, 0, 1, 0], -3)
    # Activity map: gentle stroll, F major, I-vi-IV-V-ish, 12 bars at 96 bpm (30 s).
    prog_map = ["F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C", "Am", "Dm", "Bb", "F"]
    m3 = [("A4", 1), ("C5", 1), ("F5", 2), ("D5", 1), ("F5", 1), ("A5", 2),
          ("Bb4", 1), ("D5", 1), ("F5", 1.5), ("D5", 0.5), ("C5", 1), ("E5", 1), ("G5", 2),
          ("A5", 1.5), ("G5", 0.5), ("F5", 1), ("C5", 1), ("D5", 1), ("F5", 1), ("A5", 2),
          ("G5", 1), ("F5", 1), ("D5", 1), ("Bb4", 1), ("C5", 2), ("E5", 1), ("G5", 1),
          ("E5", 1), ("C5", 1), ("A4", 2), ("F5", 1), ("D5", 1), ("A4", 2),
          ("D5", 1), ("F5", 1), ("Bb5", 1), ("G5", 1), ("F5", 3), ("C5", 1)]
    if not only or "level  screen.mp3" in only:
        make_tune("level  screen.mp3", out_dir, 96, prog_map, m3, "flute", [1, 0, 0, 1], -3)


def main():
    global W
    ap = argparse.ArgumentParser()
    ap.add_argument("out_dir")
    ap.add_argument("--only", choices=["voice", "effects", "music"])
    ap.add_argument("--name", action="append", help="make only these files")
    args = ap.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="whiskerwell-sound-") as tmp:
        W = Work(tmp)
        if args.only in (None, "voice"):
            make_voices(args.out_dir, args.name)
        if args.only in (None, "effects"):
            make_effects(args.out_dir, args.name)
        if args.only in (None, "music"):
            make_music(args.out_dir, args.name)


if __name__ == "__main__":
    main()
