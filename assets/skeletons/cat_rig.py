"""The kitten rig shared by Cat, Cat_F and Cat_UI, and the kitten's animations.

Skeleton space: origin at the node position, y up. Paws rest at y ~60, the head
is centred near x 82 and tilted 8 degrees, eyes at ~(139,367) and ~(36,382),
nose ~(78,277), mouth ~(71,254), hat point ~(98,452): where the scenes aim
their hints, bubbles and drop points.
"""

import math

import parts_cat as pc
import parts_outfits as po
from skel import Skeleton

HEAD_C = (82.0, 335.0)
TILT = -8.0
BODY_C = (10.0, 188.0)          # centre of the body picture
FEET_Y = 60.0


def face(u, v):
    """Upright face coordinates (from the head centre) to skeleton space."""
    a = math.radians(TILT)
    return (HEAD_C[0] + u * math.cos(a) - v * math.sin(a), HEAD_C[1] + u * math.sin(a) + v * math.cos(a))


def body_box(bx, by):
    """Body picture box coordinates (y down) to skeleton space."""
    return (BODY_C[0] + bx - pc.BODY_W / 2, BODY_C[1] + pc.BODY_H / 2 - by)


FACE_SLOTS = ("Eye_R", "Eye_L", "Pupil_R", "Pupil_L", "Mouth")


def build(kind):
    """kind: 'Cat' (everything), 'Cat_F' (walking, plain) or 'Cat_UI' (map figure with leaves and dirt)."""
    sk = Skeleton(kind)
    sk.sw = 4 if kind != "Cat_UI" else 13
    face_d = 2.0 if kind == "Cat" else 1.0
    outfits = kind == "Cat"
    mess = kind in ("Cat", "Cat_UI")

    # bones
    sk.bone("hips", "root", 10, 70)
    sk.bone("body", "hips", 10, 110)
    sk.bone("chest", "body", 10, 110)          # breathing: only the torso picture swells
    sk.bone("tail1", "hips", -112, 150, 128, 92)
    t1 = (-112 + 92 * math.cos(math.radians(128)), 150 + 92 * math.sin(math.radians(128)))
    sk.bone("tail2", "tail1", t1[0], t1[1], 100, 96)
    sk.bone("leg_BL", "hips", -92, 150, -90, 80)
    sk.bone("leg_BR", "hips", -26, 140, -90, 80)
    sk.bone("leg_FL", "body", 52, 160, -90, 95)
    sk.bone("leg_FR", "body", 120, 160, -90, 95)          # inside the chest's outline, even in the nose close-up
    sk.bone("neck", "body", 84, 212, 90, 14)
    sk.bone("head", "neck", 80, 226, 90 + TILT, 110)
    for side, u in (("R", 1), ("L", -1)):
        ex, ey = face(70 * u, 84)
        sk.bone("ear_" + side, "head", ex, ey, 90 + TILT - 16 * u, 60)
        ex, ey = face(52 * u, 40)
        sk.bone("eye_" + side, "head", ex, ey, TILT)
        sk.bone("pupil_" + side, "eye_" + side, *face(52 * u, 37), TILT)
        sk.bone("brow_" + side, "head", *face(50 * u, 82), TILT)
    sk.bone("mouth", "head", *face(0, -84), TILT)

    furs = (pc.FUR, pc.FUR_DARK, pc.CREAM)
    P = {p.name: p for p in (
        pc.body(furs), pc.tail("tail_1", False, furs), pc.tail("tail_2", True, furs),
        pc.leg("leg_front", False, furs, 128, socks=True), pc.leg("leg_back", True, furs, 112),
        pc.head("head", furs), pc.ear("ear", furs), pc.eye_open(), pc.pupil(),
        pc.eye_line("eye_closed", "closed"), pc.eye_line("eye_happy", "happy"),
        pc.eye_line("eye_squeeze", "squeeze"), pc.brow(), pc.nose(), pc.blush(), pc.whisker("whisker", 96, 46),
        *(pc.mouth("", k) for k in ("smile", "open", "chew", "o", "sad", "tongue")))}

    def tail_att(slot, bone, part, d=1.0):
        sl = sk.slot(slot, bone, part)
        wm = sk.world(bone)
        ang = math.degrees(math.atan2(wm[2], wm[0]))
        L = 46
        sk.attach(sl, P[part], wm[4] + L * math.cos(math.radians(ang)), wm[5] + L * math.sin(math.radians(ang)), ang,
                  density=d)

    # back to front
    tail_att("Tail_2", "tail2", "tail_2")
    tail_att("Tail_1", "tail1", "tail_1")
    for slot, bone, part, x, bottom in (("Leg_BL", "leg_BL", "leg_back", -94, FEET_Y + 8),
                                       ("Leg_BR", "leg_BR", "leg_back", -28, FEET_Y + 2)):
        sk.slot(slot, bone, part)
        sk.attach(slot, P[part], x, bottom + P[part].h / 2)
    sk.slot("Body", "chest", "body")
    sk.attach("Body", P["body"], *BODY_C)
    if mess:
        dirts = [("Durt_1", "chest", (84, 60), (-72, 214)), ("Durt_2", "chest", (72, 56), (-10, 128))]
        for slot, bone, size, pos in dirts:
            part = pc.dirt(slot.lower(), size[0], size[1], len(slot) + int(slot[-1]) * 1.3)
            sk.slot(slot, bone, part.name)
            sk.attach(slot, part, *pos, wrot=int(slot[-1]) * 17)
    dparts = po.dress_parts() if outfits else []

    def dress_pieces(pieces):
        for piece in pieces:
            for part, kind_, n in dparts:
                if kind_ != piece:
                    continue
                slot = f"Dress/{n}_Dress_{piece}"
                sk.slot(slot, "chest", part.name)
                if piece == 1:
                    box = po.TOP_BOX
                elif piece == 2:
                    box = po.SKIRT_BOX
                else:
                    box = None
                if box:
                    cx, cy = body_box((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
                    sk.attach(slot, part, cx, cy)
                else:
                    sk.attach(slot, part, -96, 226, wrot=12)

    # The front legs stand in front of a skirt, but a top covers their upper
    # ends, where they fade into the chest.
    dress_pieces((2,))
    for slot, bone in (("Leg_FL", "leg_FL"), ("Leg_FR", "leg_FR")):
        sk.slot(slot, bone, "leg_front")
        x = sk.world(bone)[4]
        sk.attach(slot, P["leg_front"], x, FEET_Y + P["leg_front"].h / 2)
    if mess:
        part = pc.dirt("durt_3", 60, 50, 5.5)
        sk.slot("Durt_3", "leg_FR", part.name)
        sk.attach("Durt_3", part, 118, 112, 30)
    dress_pieces((1, 3))
    if outfits:
        for part in po.collars():
            slot = "Collars/Collars_" + part.name.split("_")[1]
            sk.slot(slot, "neck", part.name)
            sk.attach(slot, part, 80, 206, TILT * 0.7)
    for side in ("L", "R"):
        slot = sk.slot("Ear_" + side, "ear_" + side, "ear")
        u = 1 if side == "R" else -1
        bw = sk.world("ear_" + side)
        ang = math.degrees(math.atan2(bw[2], bw[0]))
        sk.attach(slot, P["ear"], bw[4] + 38 * math.cos(math.radians(ang)), bw[5] + 38 * math.sin(math.radians(ang)),
                  ang - 90, density=face_d)
    sk.slot("Head", "head", "head")
    sk.attach("Head", P["head"], *face(0, -3), TILT, density=face_d)
    for side, u in (("L", -1), ("R", 1)):
        sk.slot("Blush_" + side, "head", "blush")
        sk.attach("Blush_" + side, P["blush"], *face(84 * u, -22), TILT, density=face_d)
    for side, u in (("L", -1), ("R", 1)):
        sk.slot("Whisker_" + side, "head", "whisker")
        sk.attach("Whisker_" + side, P["whisker"], *face(100 * u, -52), TILT, sx=-u, density=face_d)
    for side, u in (("L", -1), ("R", 1)):
        e = sk.slot("Eye_" + side, "eye_" + side, "eye_open")
        for nm in ("eye_open", "eye_closed", "eye_happy", "eye_squeeze"):
            sk.attach(e, P[nm], *face(52 * u, 40 if nm == "eye_open" else 36), TILT,
                      sx=(-1 if (nm == "eye_squeeze" and u > 0) else 1), density=face_d)
        p = sk.slot("Pupil_" + side, "pupil_" + side, "pupil")
        sk.attach(p, P["pupil"], *face(52 * u + 3 * -u, 36), TILT, density=face_d)
    for side, u in (("L", -1), ("R", 1)):
        sk.slot("Brow_" + side, "brow_" + side, "brow")
        sk.attach("Brow_" + side, P["brow"], *face(50 * u, 82), TILT, sx=-u, density=face_d)
    sk.slot("Nose", "head", "nose")
    sk.attach("Nose", P["nose"], *face(4, -58), TILT, density=face_d)
    sk.slot("Mouth", "mouth", "mouth_smile")
    for k in ("smile", "open", "chew", "o", "sad", "tongue"):
        part = P["mouth_" + k]
        dy = {"smile": -4, "chew": -4, "sad": -6, "open": -16, "o": -12, "tongue": -16}[k]
        sk.attach("Mouth", part, *face(0, -84 + dy), TILT, density=face_d)
    if mess:
        part = pc.dirt("durt_4", 52, 42, 2.2)
        sk.slot("Durt_4", "head", part.name)
        sk.attach("Durt_4", part, *face(96, 58), TILT + 10, density=face_d)
        l1 = pc.leaf("leaf_1", "#7cc45a")
        l2 = pc.leaf("leaf_2", "#f2b43c", 66, 64, maple=True)
        big = 1.0 if kind == "Cat" else 1.4      # the map figure is tiny: bigger leaves read better
        # The bath's arrows point down at the leaves from 50 above their
        # markers ((139,418) and (45,432) here): the leaves sit 17 higher, so
        # the tweezers' tip on a leaf's middle also touches its arrow.
        sk.slot("Leaf_1", "head", "leaf_1")
        sk.attach("Leaf_1", l1, 139, 435, -24, sx=big, sy=big, density=face_d)
        sk.slot("Leaf_2", "head", "leaf_2")
        sk.attach("Leaf_2", l2, 45, 449, 18, sx=big, sy=big, density=face_d)
    if outfits:
        for part in po.goggles():
            slot = "Gogolas/Gogolas_" + part.name.split("_")[1]
            sk.slot(slot, "head", part.name)
            sk.attach(slot, part, *face(0, 38), TILT)
        for part, base in po.hats():
            slot = "Hat/Hat _" + part.name.split("_")[1]
            sk.slot(slot, "head", part.name)
            sk.attach(slot, part, *face(0, 94 + base - part.h / 2), TILT)

    if kind == "Cat":
        cat_animations(sk)
    elif kind == "Cat_F":
        walk(sk.anim("Walk", 1.0))
    else:
        idle(sk.anim("Idle", 2.0))
        idle_eb(sk.anim("Idle_EB", 2.4))
    sk.finish(neutral_slots=FACE_SLOTS)
    return sk


# -- animation helpers -------------------------------------------------------------------------

def eyes(a, t, state, sides="RL"):
    att = {"open": ("eye_open", "pupil"), "closed": ("eye_closed", None), "happy": ("eye_happy", None),
           "squeeze": ("eye_squeeze", None)}[state]
    for s in sides:
        a.a("Eye_" + s, (t, att[0]))
        a.a("Pupil_" + s, (t, att[1]))


def blink(a, t, d=0.12):
    eyes(a, t, "closed")
    eyes(a, t + d, "open")


def mouth(a, t, kind):
    a.a("Mouth", (t, "mouth_" + kind))


def look(a, *keys):
    """Pupils: keys (time, dx, dy)."""
    for s in "RL":
        a.t("pupil_" + s, *keys)


def ears(a, *keys):
    """Ears spread (+) or fold (-) symmetrically: keys (time, angle)."""
    a.r("ear_R", *[(k[0], -k[1]) for k in keys])
    a.r("ear_L", *[(k[0], k[1]) for k in keys])


def sad_brows(a, t0, t1, t2, t3, amt=16):
    a.r("brow_R", (t0, 0), (t1, -amt), (t2, -amt), (t3, 0))
    a.r("brow_L", (t0, 0), (t1, amt), (t2, amt), (t3, 0))
    a.t("brow_R", (t0, 0, 0), (t1, 0, 4), (t2, 0, 4), (t3, 0, 0))
    a.t("brow_L", (t0, 0, 0), (t1, 0, 4), (t2, 0, 4), (t3, 0, 0))


def breathe(a, dur, cycles=1, amt=0.025):
    keys = []
    for i in range(cycles):
        t = dur * i / cycles
        keys += [(t, 1, 1), (t + dur / cycles / 2, 1 + amt * 0.3, 1 + amt)]
    keys.append((dur, 1, 1))
    a.s("chest", *keys)


def wag(a, dur, cycles=1, amp1=8, amp2=12):
    k1, k2 = [], []
    for i in range(cycles):
        t = dur * i / cycles
        p = dur / cycles
        k1 += [(t, 0), (t + p * 0.25, amp1), (t + p * 0.75, -amp1)]
        k2 += [(t, 0), (t + p * 0.35, amp2), (t + p * 0.85, -amp2)]
    k1.append((dur, 0))
    k2.append((dur, 0))
    a.r("tail1", *k1)
    a.r("tail2", *k2)


def shake(a, bone, t0, t1, step, amp, base=0.0, decay=False):
    keys = [(t0, base, None)]
    n = int(round((t1 - t0) / step))
    for i in range(1, n):
        k = amp * (1 - i / n if decay else 1)
        keys.append((t0 + i * step, base + (k if i % 2 else -k), None))
    keys.append((t1, base))
    a.r(bone, *keys)


def hop(a, t0, t_up, t_land, height, t_end=None, crouch=10):
    t_end = t_end or t_land + 0.2
    a.t("hips", (t0, 0, 0), (t0 + (t_up - t0) * 0.5, 0, -crouch), (t_up, 0, height * 0.8),
        ((t_up + t_land) / 2, 0, height, [0.2, 0, 0.8, 1]), (t_land, 0, 0, [0.5, 0, 1, 1]), (t_land + 0.1, 0, -crouch * 0.6), (t_end, 0, 0))
    a.s("hips", (t0, 1, 1), (t0 + (t_up - t0) * 0.5, 1.06, 0.9), (t_up, 0.96, 1.06), (t_land, 1, 1),
        (t_land + 0.1, 1.05, 0.93), (t_end, 1, 1))


# The stretched-up thermometer pose: (bone, timeline, value). The body leans
# back a little, the front legs stay upright on the ground and the head rises
# on the neck with the chin up.
THERMO_POSE = (
    ("body", "r", (5.0,)),
    ("leg_FR", "r", (-5.0,)), ("leg_FL", "r", (-5.0,)),
    ("leg_FR", "t", (0.0, -10.0)), ("leg_FL", "t", (0.0, -4.0)),
    ("head", "r", (6.0,)),
    ("head", "t", (48.0, 19.0)),
)


# -- the kitten's animations ---------------------------------------------------------------------

def idle(a):
    # the face barely moves: the nose-care close-up lays still pictures on it
    d = a.duration
    breathe(a, d)
    a.r("head", (0, 0), (d / 2, 0.5), (d, 0))
    a.t("head", (0, 0, 0), (d / 2, 0, 1), (d, 0, 0))
    wag(a, d, 1, 7, 10)
    a.r("ear_R", (0, 0), (1.45, 0), (1.55, -10), (1.65, 0), (d, 0))
    blink(a, 1.1)
    mouth(a, 0, "smile")


def idle_eb(a):
    d = a.duration
    breathe(a, d, 2)
    a.r("head", (0, 0), (0.6, 5), (1.2, 0), (1.8, -4), (d, 0))
    look(a, (0, 0, 0), (0.6, -4, 1), (1.2, 0, 0), (1.8, 4, 1), (d, 0, 0))
    a.r("ear_L", (0, 0), (0.85, 0), (0.95, 12), (1.05, 0), (d, 0))
    wag(a, d, 1, 10, 14)
    blink(a, 0.3)
    blink(a, 1.5)


RUN_STRIDES = 3          # strides in one Walk loop: a lope on the slow belt, a dash on the fast one
WALK_LEAN = -10.0        # the run's forward lean (clockwise, head down towards +x)
# How far the lean lifts the front legs' tops (their bone's parent frame y):
# each leg steps down by it so that its paw still meets the belt.
WALK_DROP = {"leg_FL": 7.0, "leg_FR": 19.0}
RUN_KEYS = 10            # keys per stride


def run_keys(a, kind, bone, fn, strides=RUN_STRIDES):
    """Keys a bone with fn(phase) (phase 0..1 within a stride), sampled finely and
    joined linearly, so the loop closes exactly on its start."""
    d = a.duration
    n = strides * RUN_KEYS
    keys = []
    for i in range(n + 1):
        t = d * i / n
        v = fn((i % RUN_KEYS) / RUN_KEYS)
        v = v if isinstance(v, tuple) else (v,)
        keys.append((round(t, 4),) + tuple(round(x, 3) for x in v) + (None,))
    getattr(a, kind)(bone, *keys)


def walk(a):
    """A running stride on the belt (a bounding gallop), facing +x: the body
    leans into the run, the back legs push off together and the front legs
    reach out and land, each paw lifting only while it swings forward and
    planted on the belt (and carried back by it) the rest of the stride; the
    body bobs a little over the planted paws, the head stays level, the tail
    streams out behind and the ears lie back a little."""
    tau = 2 * math.pi
    wave = lambda ph, lag=0.0: math.sin(tau * (ph - lag))
    lean = WALK_LEAN
    # legs: forward is a positive turn; the front legs (on the leaning body)
    # turn back by the lean so they stand upright, and step down by what the
    # lean lifts their tops; a turned leg lengthens a little so that a planted
    # paw stays on the belt
    for leg, lag, amp, lift, base, drop in (("leg_BL", 0.0, 28, 16, 0, 0), ("leg_BR", 0.07, 28, 16, 0, 0),
                                            ("leg_FL", 0.5, 24, 18, -lean, WALK_DROP["leg_FL"]),
                                            ("leg_FR", 0.57, 24, 18, -lean, WALK_DROP["leg_FR"])):
        run_keys(a, "r", leg, lambda ph, lag=lag, amp=amp, base=base: base + amp * wave(ph, lag))
        run_keys(a, "t", leg, lambda ph, lag=lag, lift=lift, drop=drop: (
            0, drop + lift * max(0.0, math.cos(tau * (ph - lag))) ** 1.5))
        run_keys(a, "s", leg, lambda ph, lag=lag, amp=amp: (
            1.0 / math.cos(math.radians(amp * wave(ph, lag))), 1.0))
    # a small bob: lowest while the back paws push, highest in the flight after
    run_keys(a, "t", "hips", lambda ph: (2 * wave(ph, 0.1), 1 + 3 * wave(ph, 0.2)))
    run_keys(a, "r", "body", lambda ph: lean + 3 * wave(ph, 0.25))      # leans in, rocks a little
    run_keys(a, "r", "head", lambda ph: -lean * 0.8 - 3 * wave(ph, 0.25))  # the head stays level
    run_keys(a, "t", "head", lambda ph: (2, -3 * wave(ph, 0.1)))
    run_keys(a, "r", "tail1", lambda ph: 24 + 10 * wave(ph, 0.1))      # streams out behind ...
    run_keys(a, "r", "tail2", lambda ph: 6 + 12 * wave(ph, 0.3))       # ... in a wave that runs to the tip
    run_keys(a, "r", "ear_R", lambda ph: -10 + 4 * wave(ph, 0.3))
    run_keys(a, "r", "ear_L", lambda ph: 10 - 4 * wave(ph, 0.3))
    mouth(a, 0, "smile")


def cat_animations(sk):
    idle(sk.anim("Idle", 2.0))
    idle_eb(sk.anim("Idle_EB", 2.4))

    a = sk.anim("Eat_Idle", 2.0)
    breathe(a, 2.0)
    a.r("head", (0, 0), (0.5, -3), (1.0, 2), (1.5, -1), (2.0, 0))
    mouth(a, 0, "smile"); mouth(a, 0.8, "tongue"); mouth(a, 1.25, "smile")
    eyes(a, 0.75, "happy"); eyes(a, 1.3, "open")
    wag(a, 2.0, 1, 6, 10)

    a = sk.anim("Eat_Idle_EB", 2.2)
    breathe(a, 2.2, 2)
    a.r("head", (0, 0), (0.7, -5), (1.5, -5), (2.2, 0))
    a.t("head", (0, 0, 0), (0.7, 5, -2), (1.5, 5, -2), (2.2, 0, 0))
    a.r("ear_R", (0, 0), (0.9, 0), (1.0, -14), (1.1, 0), (1.2, -10), (1.3, 0), (2.2, 0))
    look(a, (0, 0, 0), (0.7, 4, -2), (1.5, 4, -2), (2.2, 0, 0))
    blink(a, 1.6)
    wag(a, 2.2, 1, 10, 16)

    a = sk.anim("Happy", 1.5)
    # a springy hop of 36: high enough for joy, low enough that the bath's
    # tufts (drawn under her, 35..65 inside her outline) stay tucked in
    hop(a, 0, 0.3, 0.8, 36, 1.5, crouch=12)
    a.r("leg_FR", (0, 0), (0.3, 28), (0.55, 38), (0.8, 0), (1.5, 0))
    a.r("leg_FL", (0, 0), (0.3, -24), (0.55, -34), (0.8, 0), (1.5, 0))
    a.r("leg_BR", (0, 0), (0.3, -14), (0.55, -18), (0.8, 0), (1.5, 0))
    a.r("leg_BL", (0, 0), (0.3, -18), (0.55, -24), (0.8, 0), (1.5, 0))
    ears(a, (0, 0), (0.3, 10), (0.8, 2), (1.0, 6), (1.5, 0))
    a.r("tail1", (0, 0), (0.3, -24), (0.8, 6), (1.5, 0))
    a.r("tail2", (0, 0), (0.3, -20), (0.6, 18), (1.0, -8), (1.5, 0))
    a.r("head", (0, 0), (0.3, 6), (0.8, -3), (1.1, 2), (1.5, 0))
    eyes(a, 0.15, "happy"); eyes(a, 1.3, "open")
    mouth(a, 0.15, "open"); mouth(a, 1.3, "smile")

    a = sk.anim("Happy2", 1.4)
    a.r("body", (0, 0), (0.35, 6), (0.7, -6), (1.05, 6), (1.4, 0))
    a.r("head", (0, 0), (0.35, -9), (0.7, 9), (1.05, -9), (1.4, 0))
    a.t("hips", *[(i * 0.175, 0, 12 if i % 2 else 0) for i in range(9)])
    a.r("leg_FR", (0, 0), (0.35, 20), (0.7, 0), (1.05, 20), (1.4, 0))
    a.r("leg_FL", (0, 0), (0.35, 0), (0.7, -20), (1.05, 0), (1.4, 0))
    a.r("tail1", *[(i * 0.175, (18 if i % 2 else -18) if 0 < i < 8 else 0) for i in range(9)])
    ears(a, (0, 0), (0.35, 8), (1.05, 8), (1.4, 0))
    eyes(a, 0.1, "happy"); eyes(a, 1.3, "open")
    mouth(a, 0.1, "open"); mouth(a, 1.3, "smile")

    a = sk.anim("Laugh", 1.6)
    a.r("head", (0, 0), (0.25, 10), (1.3, 10), (1.6, 0))
    a.t("head", (0, 0, 0), (0.25, 0, 8), (1.3, 0, 8), (1.6, 0, 0))
    shake(a, "body", 0.2, 1.3, 0.1, 2.5)
    a.s("hips", *[(0.2 + i * 0.1, 1, 1 if i % 2 == 0 else 0.97) for i in range(12)], (1.6, 1, 1))
    a.r("leg_FR", (0, 0), (0.3, -30), (1.3, -30), (1.6, 0))
    a.t("leg_FR", (0, 0, 0), (0.3, -10, 30), (1.3, -10, 30), (1.6, 0, 0))
    a.t("brow_R", (0, 0, 0), (0.25, 0, 7), (1.3, 0, 7), (1.6, 0, 0))
    a.t("brow_L", (0, 0, 0), (0.25, 0, 7), (1.3, 0, 7), (1.6, 0, 0))
    wag(a, 1.6, 2, 12, 16)
    eyes(a, 0.15, "squeeze"); eyes(a, 1.4, "open")
    mouth(a, 0.15, "open"); mouth(a, 1.4, "smile")

    a = sk.anim("Left_Sad", 1.8)
    a.r("head", (0, 0), (0.4, 10), (1.4, 10), (1.8, 0))
    a.t("head", (0, 0, 0), (0.4, -10, -8), (1.4, -10, -8), (1.8, 0, 0))
    look(a, (0, 0, 0), (0.4, -6, -5), (1.4, -6, -5), (1.8, 0, 0))
    sad_brows(a, 0, 0.3, 1.45, 1.8)
    ears(a, (0, 0), (0.4, 24), (1.4, 24), (1.8, 0))
    a.r("tail1", (0, 0), (0.5, 26), (1.4, 26), (1.8, 0))
    a.s("body", (0, 1, 1), (0.4, 1.02, 0.96), (1.4, 1.02, 0.96), (1.8, 1, 1))
    mouth(a, 0.3, "sad"); mouth(a, 1.5, "smile")
    blink(a, 1.0, 0.2)

    for name, sx in (("Left", -1), ("Right", 1)):
        a = sk.anim(name, 1.4)
        a.r("head", (0, 0), (0.3, -4 * sx), (1.0, -4 * sx), (1.4, 0))
        a.t("head", (0, 0, 0), (0.3, 8 * sx, 0), (1.0, 8 * sx, 0), (1.4, 0, 0))
        look(a, (0, 0, 0), (0.3, 8 * sx, 0), (1.0, 8 * sx, 0), (1.4, 0, 0))
        a.r("ear_R" if sx > 0 else "ear_L", (0, 0), (0.3, -8 * sx), (1.0, -8 * sx), (1.4, 0))
        blink(a, 0.65)

    a = sk.anim("Up", 1.4)
    a.r("head", (0, 0), (0.3, 3), (1.0, 3), (1.4, 0))
    a.t("head", (0, 0, 0), (0.3, 0, 9), (1.0, 0, 9), (1.4, 0, 0))
    look(a, (0, 0, 0), (0.3, 0, 9), (1.0, 0, 9), (1.4, 0, 0))
    ears(a, (0, 0), (0.3, -6), (1.0, -6), (1.4, 0))
    mouth(a, 0.3, "o"); mouth(a, 1.0, "smile")

    a = sk.anim("Down", 1.4)
    a.r("head", (0, 0), (0.3, -2), (1.0, -2), (1.4, 0))
    a.t("head", (0, 0, 0), (0.3, 0, -9), (1.0, 0, -9), (1.4, 0, 0))
    look(a, (0, 0, 0), (0.3, 0, -9), (1.0, 0, -9), (1.4, 0, 0))
    blink(a, 0.7)

    a = sk.anim("Random1", 2.0)                     # curious paw tap
    a.r("head", (0, 0), (0.4, 12), (1.4, 12), (2.0, 0))
    look(a, (0, 0, 0), (0.4, 6, -6), (1.4, 6, -6), (2.0, 0, 0))
    a.r("leg_FR", (0, 0), (0.5, 25), (0.7, 0), (0.9, 25), (1.1, 0), (2.0, 0))
    a.t("leg_FR", (0, 0, 0), (0.5, 0, 18), (0.7, 0, 0), (0.9, 0, 18), (1.1, 0, 0), (2.0, 0, 0))
    ears(a, (0, 0), (0.4, -8), (1.4, -8), (2.0, 0))
    wag(a, 2.0, 2, 12, 18)
    mouth(a, 0.45, "o"); mouth(a, 1.2, "smile")
    blink(a, 1.6)

    a = sk.anim("Random2", 2.0)                     # yawn and stretch
    a.s("body", (0, 1, 1), (0.5, 1.04, 1.06), (1.3, 1.04, 1.06), (2.0, 1, 1))
    a.r("head", (0, 0), (0.5, 8), (1.3, 8), (2.0, 0))
    a.t("head", (0, 0, 0), (0.5, 0, 10), (1.3, 0, 10), (2.0, 0, 0))
    a.s("mouth", (0, 1, 1), (0.45, 1, 1), (0.8, 1.25, 1.4), (1.25, 1.25, 1.4), (1.45, 1, 1), (2.0, 1, 1))
    ears(a, (0, 0), (0.5, -16), (1.3, -16), (2.0, 0))
    a.r("leg_FR", (0, 0), (0.5, 18), (1.3, 18), (2.0, 0))
    a.r("leg_FL", (0, 0), (0.5, 14), (1.3, 14), (2.0, 0))
    a.r("tail1", (0, 0), (0.5, -20), (1.3, -20), (2.0, 0))
    eyes(a, 0.4, "closed"); eyes(a, 1.45, "open")
    mouth(a, 0.45, "open"); mouth(a, 1.45, "smile")

    a = sk.anim("Pluck", 0.9)                       # "ouch!" flinch
    a.t("hips", (0, 0, 0), (0.08, -4, -10), (0.3, 0, 4), (0.9, 0, 0))
    a.s("hips", (0, 1, 1), (0.08, 1.05, 0.92), (0.3, 0.98, 1.04), (0.9, 1, 1))
    a.r("head", (0, 0), (0.08, -8), (0.6, -6), (0.9, 0))
    a.t("head", (0, 0, 0), (0.08, -6, -6), (0.6, -4, -4), (0.9, 0, 0))
    ears(a, (0, 0), (0.1, -30), (0.5, -30), (0.9, 0))
    a.r("tail1", (0, 0), (0.1, -22), (0.5, -18), (0.9, 0))
    eyes(a, 0.05, "squeeze"); eyes(a, 0.6, "open")
    mouth(a, 0.05, "o"); mouth(a, 0.6, "smile")

    # shake-dry: Drier1 winds up, Drier2 shakes, Drier3 fluffs out; they join end to start
    crouch = {"hips_t": (0, -8), "hips_s": (1.04, 0.95), "head_t": (0, -6), "ears": -20}
    a = sk.anim("Drier1", 0.8)
    a.t("hips", (0, 0, 0), (0.35, 0, -8), (0.8, 0, -8))
    a.s("hips", (0, 1, 1), (0.35, 1.04, 0.95), (0.8, 1.04, 0.95))
    a.t("head", (0, 0, 0), (0.35, 0, -6), (0.8, 0, -6))
    ears(a, (0, 0), (0.35, -20), (0.8, -20))
    eyes(a, 0.2, "closed")
    mouth(a, 0.2, "chew")

    a = sk.anim("Drier2", 0.8)
    a.t("hips", (0, 0, -8), (0.8, 0, -8))
    a.s("hips", (0, 1.04, 0.95), (0.8, 1.04, 0.95))
    a.t("head", (0, 0, -6), (0.8, 0, -6))
    shake(a, "body", 0, 0.8, 0.05, 7)
    shake(a, "head", 0, 0.8, 0.05, 10)
    shake(a, "ear_R", 0, 0.8, 0.05, 14, base=20)
    shake(a, "ear_L", 0, 0.8, 0.05, 14, base=-20)
    shake(a, "tail1", 0, 0.8, 0.1, 24)
    shake(a, "tail2", 0, 0.8, 0.1, 30)
    eyes(a, 0, "closed")
    mouth(a, 0, "chew")

    a = sk.anim("Drier3", 1.0)
    a.t("hips", (0, 0, -8), (0.4, 0, -8), (0.6, 0, 4), (1.0, 0, 0))
    a.s("hips", (0, 1.04, 0.95), (0.4, 1.04, 0.95), (0.6, 1.07, 1.07), (1.0, 1, 1))
    a.t("head", (0, 0, -6), (0.4, 0, -6), (0.6, 0, 4), (1.0, 0, 0))
    shake(a, "body", 0, 0.4, 0.05, 6, decay=True)
    shake(a, "head", 0, 0.4, 0.05, 9, decay=True)
    a.r("ear_R", (0, 20), (0.4, 20), (0.6, -6), (1.0, 0))
    a.r("ear_L", (0, -20), (0.4, -20), (0.6, 6), (1.0, 0))
    eyes(a, 0, "closed"); eyes(a, 0.45, "happy"); eyes(a, 0.9, "open")
    mouth(a, 0, "chew"); mouth(a, 0.45, "smile")

    a = sk.anim("Scissor", 1.2)                     # startled by the snip
    a.t("hips", (0, 0, 0), (0.1, -12, 6), (0.6, -10, 2), (1.2, 0, 0))
    a.r("body", (0, 0), (0.1, 5), (0.6, 4), (1.2, 0))
    a.r("head", (0, 0), (0.1, 7), (0.6, 5), (1.2, 0))
    for s in "RL":
        a.s("eye_" + s, (0, 1, 1), (0.08, 1.18, 1.18), (0.45, 1.15, 1.15), (0.5, 1, 1), (1.2, 1, 1))
        a.t("brow_" + s, (0, 0, 0), (0.1, 0, 8), (0.5, 0, 8), (0.8, 0, 0), (1.2, 0, 0))
    ears(a, (0, 0), (0.1, -28), (0.8, -24), (1.2, 0))
    a.r("tail1", (0, 0), (0.1, -26), (0.8, -20), (1.2, 0))
    eyes(a, 0.5, "squeeze"); eyes(a, 0.9, "open")
    mouth(a, 0.05, "o"); mouth(a, 0.9, "smile")

    # soap: lean into the rub (1), sway contentedly (2), back to normal (3)
    a = sk.anim("Soap_Shower_Pet_1", 1.0)
    a.r("head", (0, 0), (0.6, -8), (1.0, -8))
    a.t("head", (0, 0, 0), (0.6, 6, -4), (1.0, 6, -4))
    ears(a, (0, 0), (0.6, 8), (1.0, 8))
    eyes(a, 0.3, "happy")
    mouth(a, 0.3, "smile")

    a = sk.anim("Soap_Shower_Pet_2", 1.6)
    a.r("head", (0, -8), (0.8, -2), (1.6, -8))
    a.t("head", (0, 6, -4), (0.8, 2, -1), (1.6, 6, -4))
    ears(a, (0, 8), (0.8, 4), (1.6, 8))
    a.r("body", (0, 0), (0.8, 2.5), (1.6, 0))
    wag(a, 1.6, 1, 12, 16)
    eyes(a, 0, "happy")
    mouth(a, 0, "smile"); mouth(a, 0.6, "tongue"); mouth(a, 1.0, "smile")

    a = sk.anim("Soap_Shower_Pet_3", 1.0)
    a.r("head", (0, -8), (0.5, -8), (1.0, 0))
    a.t("head", (0, 6, -4), (0.5, 6, -4), (1.0, 0, 0))
    ears(a, (0, 8), (0.5, 8), (1.0, 0))
    eyes(a, 0, "happy"); eyes(a, 0.6, "open")
    mouth(a, 0, "smile")

    a = sk.anim("Tap", 1.2)                         # surprised hop and a giggle
    hop(a, 0, 0.15, 0.45, 30, 0.65, crouch=6)
    for s in "RL":
        a.s("eye_" + s, (0, 1, 1), (0.1, 1.15, 1.15), (0.3, 1.15, 1.15), (0.4, 1, 1), (1.2, 1, 1))
    ears(a, (0, 0), (0.12, -8), (0.45, 6), (1.2, 0))
    shake(a, "head", 0.5, 1.0, 0.1, 4)
    eyes(a, 0.4, "happy"); eyes(a, 1.05, "open")
    mouth(a, 0.08, "o"); mouth(a, 0.4, "open"); mouth(a, 1.05, "smile")

    a = sk.anim("Eat", 1.2)                         # munch munch
    a.r("head", (0, 0), (0.2, -4), (1.0, -4), (1.2, 0))
    a.t("head", (0, 0, 0), (0.2, 4, -14), (1.0, 4, -14), (1.2, 0, 0))
    for i, k in enumerate(("chew", "open", "chew", "open", "chew", "open", "chew")):
        mouth(a, 0.15 + i * 0.14, k)
    mouth(a, 1.12, "smile")
    a.s("mouth", *[(0.15 + i * 0.14, 1, 1.0 if i % 2 == 0 else 0.85) for i in range(7)], (1.2, 1, 1))
    eyes(a, 0.15, "happy"); eyes(a, 1.1, "open")
    ears(a, (0, 0), (0.3, 4), (0.6, 0), (0.9, 4), (1.2, 0))

    a = sk.anim("KB", 1.2)                          # yum: licks its lips, pats its tummy
    a.r("leg_FR", (0, 0), (0.3, -26), (0.45, -18), (0.6, -26), (0.75, -18), (1.2, 0))
    a.t("leg_FR", (0, 0, 0), (0.3, 0, 22), (0.9, 0, 22), (1.2, 0, 0))
    a.r("head", (0, 0), (0.3, 4), (0.6, -2), (0.9, 3), (1.2, 0))
    eyes(a, 0.15, "happy"); eyes(a, 1.05, "open")
    mouth(a, 0.2, "tongue"); mouth(a, 0.9, "smile")

    a = sk.anim("Sad_Food", 1.6)                    # "no, not that one"
    a.r("head", (0, 0), (0.25, 8), (0.5, -8), (0.75, 8), (1.0, -8), (1.25, 0), (1.6, 0))
    sad_brows(a, 0, 0.15, 1.3, 1.6)
    ears(a, (0, 0), (0.3, 22), (1.3, 22), (1.6, 0))
    a.r("tail1", (0, 0), (0.4, 24), (1.3, 24), (1.6, 0))
    look(a, (0, 0, 0), (0.3, 0, -6), (1.3, 0, -6), (1.6, 0, 0))
    mouth(a, 0.15, "sad"); mouth(a, 1.4, "smile")

    walk(sk.anim("Walk", 1.0))

    a = sk.anim("After_Walk", 1.6)                  # puffed out after the walk
    breathe(a, 1.6, 4, 0.04)
    a.t("head", *[(i * 0.2, 0, -4 if i % 2 else -6) for i in range(9)])
    ears(a, (0, 10), (1.6, 10))
    a.r("brow_R", (0, -8), (1.6, -8))
    a.r("brow_L", (0, 8), (1.6, 8))
    look(a, (0, 0, -3), (1.6, 0, -3))
    blink(a, 0.9, 0.25)
    mouth(a, 0, "tongue")

    a = sk.anim("After_Walk2", 1.2)                 # too fast: dizzy stumble
    a.r("body", (0, 0), (0.2, 8), (0.45, -7), (0.7, 5), (0.95, -3), (1.2, 0))
    a.r("head", (0, 0), (0.2, -12), (0.45, 10), (0.7, -8), (0.95, 4), (1.2, 0))
    a.t("hips", (0, 0, 0), (0.2, 12, 0), (0.45, -10, 0), (0.7, 6, 0), (1.2, 0, 0))
    a.r("leg_FR", (0, 0), (0.2, 20), (0.45, -10), (0.7, 8), (1.2, 0))
    a.r("leg_FL", (0, 0), (0.2, -14), (0.45, 12), (0.7, -6), (1.2, 0))
    eyes(a, 0.05, "squeeze"); eyes(a, 1.0, "open")
    mouth(a, 0.05, "o")

    # landing: Step1 bumps down into a dazed sit that Step2 keeps
    a = sk.anim("After_Jump_Step1", 1.0)
    a.t("hips", (0, 0, 0), (0.1, 0, -14), (0.4, 0, -4), (1.0, 0, -6))
    a.s("hips", (0, 1, 1), (0.1, 1.12, 0.8), (0.4, 1.04, 0.94), (1.0, 1.06, 0.9))
    for leg, ang in (("leg_FR", 30), ("leg_FL", -30), ("leg_BR", -24), ("leg_BL", -30)):
        a.r(leg, (0, 0), (0.1, ang), (0.5, ang * 0.5), (1.0, ang * 0.5))
    a.r("head", (0, 0), (0.1, -6), (0.5, 6), (1.0, 6))
    a.t("head", (0, 0, 0), (0.1, 0, -20), (0.5, 0, -10), (1.0, 0, -10))
    ears(a, (0, 0), (0.1, 34), (0.5, 24), (1.0, 24))
    a.r("tail1", (0, 0), (0.1, 30), (1.0, 30))
    sad_brows(a, 0, 0.2, 1.0, 1.0)
    eyes(a, 0.05, "squeeze"); eyes(a, 0.5, "closed")
    mouth(a, 0.05, "o"); mouth(a, 0.5, "sad")

    a = sk.anim("After_Jump_Step2", 1.6)
    a.t("hips", (0, 0, -6), (1.6, 0, -6))
    a.s("hips", (0, 1.06, 0.9), (0.8, 1.07, 0.88), (1.6, 1.06, 0.9))
    for leg, ang in (("leg_FR", 15), ("leg_FL", -15), ("leg_BR", -12), ("leg_BL", -15)):
        a.r(leg, (0, ang), (1.6, ang))
    a.r("head", (0, 6), (0.4, 10), (0.8, 6), (1.2, 2), (1.6, 6))
    a.t("head", (0, 0, -10), (0.4, -4, -8), (0.8, 0, -6), (1.2, 4, -8), (1.6, 0, -10))
    a.r("ear_R", (0, -24), (0.8, -30), (1.6, -24))
    a.r("ear_L", (0, 24), (0.8, 30), (1.6, 24))
    a.r("tail1", (0, 30), (0.8, 26), (1.6, 30))
    a.r("brow_R", (0, -16), (1.6, -16))
    a.r("brow_L", (0, 16), (1.6, 16))
    a.t("brow_R", (0, 0, 4), (1.6, 0, 4))
    a.t("brow_L", (0, 0, 4), (1.6, 0, 4))
    eyes(a, 0, "closed")
    mouth(a, 0, "sad")

    for name, happy in (("Jump_Slow", False), ("Jump_Slow_EB", True)):
        a = sk.anim(name, 0.8)                      # the scene lifts the node; this is the body's bounce
        a.t("hips", (0, 0, 0), (0.1, 0, -10), (0.3, 0, 6), (0.7, 0, 0), (0.8, 0, 0))
        a.s("hips", (0, 1, 1), (0.1, 1.07, 0.88), (0.3, 0.95, 1.08), (0.5, 1, 1), (0.72, 1.02, 0.96), (0.8, 1, 1))
        up = 60 if happy else 22
        a.r("leg_FR", (0, 0), (0.1, 10), (0.3, -8), (0.45, up), (0.65, 0), (0.8, 0))
        a.r("leg_FL", (0, 0), (0.1, -10), (0.3, 8), (0.45, -up), (0.65, 0), (0.8, 0))
        a.r("leg_BR", (0, 0), (0.3, 10), (0.45, -20), (0.65, 0), (0.8, 0))
        a.r("leg_BL", (0, 0), (0.3, 10), (0.45, -22), (0.65, 0), (0.8, 0))
        ears(a, (0, 0), (0.1, 6), (0.3, -12), (0.5, 12), (0.7, 0), (0.8, 0))
        a.r("tail1", (0, 0), (0.3, 20), (0.55, -18), (0.8, 0))
        a.r("head", (0, 0), (0.3, 4 if happy else 2), (0.6, -2), (0.8, 0))
        if happy:
            eyes(a, 0.1, "happy"); eyes(a, 0.7, "open")
            mouth(a, 0.1, "open"); mouth(a, 0.7, "smile")
        else:
            mouth(a, 0.25, "o"); mouth(a, 0.6, "smile")
            look(a, (0, 0, 0), (0.3, 0, 6), (0.6, 0, -4), (0.8, 0, 0))

    a = sk.anim("In_Air_1", 0.6)                    # picked up: legs dangle
    a.s("hips", (0, 1, 1), (0.3, 0.97, 1.06), (0.6, 0.98, 1.04))
    for leg, ang in (("leg_FR", 8), ("leg_FL", -6), ("leg_BR", 6), ("leg_BL", -8)):
        a.r(leg, (0, 0), (0.3, ang), (0.6, ang * 0.6))
        a.t(leg, (0, 0, 0), (0.3, 0, -12), (0.6, 0, -10))
    for s in "RL":
        a.s("eye_" + s, (0, 1, 1), (0.15, 1.15, 1.15), (0.6, 1.08, 1.08))
    ears(a, (0, 0), (0.2, -10), (0.6, -4))
    a.r("tail1", (0, 0), (0.3, 30), (0.6, 26))
    mouth(a, 0.1, "o")

    a = sk.anim("In_Air_EB", 1.2)
    a.s("hips", (0, 0.98, 1.04), (0.6, 0.98, 1.05), (1.2, 0.98, 1.04))
    for leg, ang, ph in (("leg_FR", 8, 1), ("leg_FL", -6, -1), ("leg_BR", 6, -1), ("leg_BL", -8, 1)):
        b = ang * 0.6
        a.r(leg, (0, b), (0.3, b + 7 * ph), (0.9, b - 7 * ph), (1.2, b))
        a.t(leg, (0, 0, -10), (1.2, 0, -10))
    for s in "RL":
        a.s("eye_" + s, (0, 1.08, 1.08), (1.2, 1.08, 1.08))
    ears(a, (0, -4), (0.6, -8), (1.2, -4))
    a.r("tail1", (0, 26), (0.6, 34), (1.2, 26))
    a.r("tail2", (0, 0), (0.3, 10), (0.9, -10), (1.2, 0))
    blink(a, 0.6, 0.14)
    mouth(a, 0, "o")

    # thermometer: she stretches up tall, chin up and mouth open, so that her
    # mouth comes to the spot the health check tests (layer (447,417) with her
    # node at (487,70), scale -1.2): stretch (1), hold still (2), let go (3)
    pose = THERMO_POSE
    a = sk.anim("Thermometer_1", 0.6)
    for bone, kind, v in pose:
        rest = (0,) if kind == "r" else ((0, 0) if kind == "t" else (1, 1))
        getattr(a, kind)(bone, (0, *rest), (0.45, *v), (0.6, *v))
    a.t("pupil_R", (0, 0, 0), (0.4, 4, 6), (0.6, 4, 6))
    a.t("pupil_L", (0, 0, 0), (0.4, 4, 6), (0.6, 4, 6))
    ears(a, (0, 0), (0.45, -6), (0.6, -6))
    mouth(a, 0.25, "o")

    a = sk.anim("Thermometer_2", 1.4)
    for bone, kind, v in pose:
        getattr(a, kind)(bone, (0, *v), (1.4, *v))
    a.t("pupil_R", (0, 4, 6), (1.4, 4, 6))
    a.t("pupil_L", (0, 4, 6), (1.4, 4, 6))
    ears(a, (0, -6), (0.7, -2), (1.4, -6))
    a.s("chest", (0, 1, 1), (0.7, 1.008, 1.02), (1.4, 1, 1))
    wag(a, 1.4, 1, 6, 10)
    blink(a, 0.75)
    mouth(a, 0, "o")

    a = sk.anim("Thermometer_3", 0.8)
    for bone, kind, v in pose:
        rest = (0,) if kind == "r" else ((0, 0) if kind == "t" else (1, 1))
        getattr(a, kind)(bone, (0, *v), (0.5, *rest), (0.8, *rest))
    a.t("pupil_R", (0, 4, 6), (0.3, 0, 0), (0.8, 0, 0))
    a.t("pupil_L", (0, 4, 6), (0.3, 0, 0), (0.8, 0, 0))
    ears(a, (0, -6), (0.5, 0), (0.8, 0))
    mouth(a, 0, "o"); mouth(a, 0.2, "smile")
    eyes(a, 0.25, "happy"); eyes(a, 0.7, "open")

    # showing off the new outfit piece
    a = sk.anim("Dress_Collar", 1.6)                # chin up: look at my collar
    a.r("head", (0, 0), (0.3, 8), (1.2, 8), (1.6, 0))
    a.t("head", (0, 0, 0), (0.3, 0, 12), (1.2, 0, 12), (1.6, 0, 0))
    a.r("leg_FR", (0, 0), (0.4, -22), (1.2, -22), (1.6, 0))
    a.t("leg_FR", (0, 0, 0), (0.4, -6, 28), (1.2, -6, 28), (1.6, 0, 0))
    wag(a, 1.6, 2, 12, 16)
    eyes(a, 0.3, "happy"); eyes(a, 1.3, "open")
    mouth(a, 0.3, "open"); mouth(a, 1.3, "smile")

    a = sk.anim("Dress_Gogolas", 1.6)               # cool head bob
    a.r("head", (0, 0), (0.25, -6), (0.5, 6), (0.75, -6), (1.0, 6), (1.3, 0), (1.6, 0))
    a.t("hips", *[(i * 0.25, 0, 0 if i % 2 == 0 else 8) for i in range(6)], (1.6, 0, 0))
    look(a, (0, 0, 0), (0.25, 6, 0), (0.75, -6, 0), (1.1, 0, 0), (1.6, 0, 0))
    a.r("leg_FR", (0, 0), (0.3, 16), (1.1, 16), (1.4, 0), (1.6, 0))
    wag(a, 1.6, 2, 10, 14)
    mouth(a, 0.2, "open"); mouth(a, 1.2, "smile")

    a = sk.anim("Dress_Happy", 1.8)                 # a twirl-and-hop for the new dress
    a.t("hips", (0, 0, 0), (0.45, -12, 18), (0.9, 12, 0), (1.35, -12, 18), (1.8, 0, 0))
    a.r("body", (0, 0), (0.45, 6), (0.9, -6), (1.35, 6), (1.8, 0))
    a.r("head", (0, 0), (0.45, -6), (0.9, 6), (1.35, -6), (1.8, 0))
    a.r("leg_FR", (0, 0), (0.45, 24), (0.9, 0), (1.35, 24), (1.8, 0))
    a.r("leg_FL", (0, 0), (0.45, -20), (0.9, 0), (1.35, -20), (1.8, 0))
    wag(a, 1.8, 3, 14, 18)
    ears(a, (0, 0), (0.45, 8), (1.35, 8), (1.8, 0))
    eyes(a, 0.15, "happy"); eyes(a, 1.6, "open")
    mouth(a, 0.15, "open"); mouth(a, 1.6, "smile")

    a = sk.anim("Dress_Hat", 1.6)                   # tilt the head to show the hat, and wink
    a.r("head", (0, 0), (0.35, -10), (1.1, -10), (1.6, 0))
    a.t("head", (0, 0, 0), (0.35, 6, 4), (1.1, 6, 4), (1.6, 0, 0))
    ears(a, (0, 0), (0.35, -8), (1.1, -8), (1.6, 0))
    eyes(a, 0.4, "happy", "R"); eyes(a, 1.1, "open", "R")
    mouth(a, 0.3, "tongue"); mouth(a, 1.2, "smile")
    wag(a, 1.6, 2, 10, 14)
