"""The home screen's nurse cat ("mainnnn") and the five bath germs ("Germ_0".."Germ_4")."""

import math

import parts_cat as pc
import parts_others as pn
from cat_rig import blink, ears, eyes, look, mouth
from skel import Skeleton

N_HEAD = (-30.0, 650.0)
N_TILT = 4.0


def nface(u, v):
    a = math.radians(N_TILT)
    return (N_HEAD[0] + u * math.cos(a) - v * math.sin(a), N_HEAD[1] + u * math.sin(a) + v * math.cos(a))


def build_nurse():
    """Standing nurse cat, feet at y 0, head top ~790, body x ~-140..80 (her tap area)."""
    sk = Skeleton("mainnnn")
    sk.sw = 4
    furs = (pn.N_FUR, pn.N_DARK, pn.N_CREAM)
    P = {p.name: p for p in (
        pn.n_body(), pn.n_arm(), pn.n_leg(), pn.n_cap(), pn.n_clipboard(),
        pc.tail("n_tail_1", False, furs), pc.tail("n_tail_2", True, furs),
        pc.head("n_head", furs), pc.ear("n_ear", furs), pc.eye_open(), pc.pupil(iris="#3d5fa8"),
        pc.eye_line("eye_closed", "closed"), pc.eye_line("eye_happy", "happy"), pc.brow(), pc.nose(),
        pc.blush(), pc.whisker("whisker", 96, 46), *(pc.mouth("", k) for k in ("smile", "open", "o")))}

    sk.bone("hips", "root", -30, 200)
    sk.bone("body", "hips", -30, 215)
    sk.bone("tail1", "hips", -110, 250, 170, 92)
    t1 = (-110 + 92 * math.cos(math.radians(170)), 250 + 92 * math.sin(math.radians(170)))
    sk.bone("tail2", "tail1", t1[0], t1[1], 110, 96)
    sk.bone("leg_L", "hips", -72, 215, -90, 200)
    sk.bone("leg_R", "hips", 12, 215, -90, 200)
    sk.bone("arm_L", "body", -118, 500, -68, 170)
    sk.bone("arm_R", "body", 60, 500, -82, 170)
    sk.bone("neck", "body", -30, 530, 90, 14)
    sk.bone("head", "neck", -30, 544, 90 + N_TILT, 110)
    for side, u in (("R", 1), ("L", -1)):
        sk.bone("ear_" + side, "head", *nface(72 * u, 86), 90 + N_TILT - 16 * u, 60)
        sk.bone("eye_" + side, "head", *nface(52 * u, 40), N_TILT)
        sk.bone("pupil_" + side, "eye_" + side, *nface(52 * u, 37), N_TILT)
        sk.bone("brow_" + side, "head", *nface(50 * u, 82), N_TILT)
    sk.bone("mouth", "head", *nface(0, -84), N_TILT)

    def along(bone, dist):
        w = sk.world(bone)
        ang = math.degrees(math.atan2(w[2], w[0]))
        return w[4] + dist * math.cos(math.radians(ang)), w[5] + dist * math.sin(math.radians(ang)), ang

    for slot, bone, part in (("Tail_2", "tail2", "n_tail_2"), ("Tail_1", "tail1", "n_tail_1")):
        sk.slot(slot, bone, part)
        x, y, ang = along(bone, 46)
        sk.attach(slot, P[part], x, y, ang)
    for slot, bone in (("Leg_L", "leg_L"), ("Leg_R", "leg_R")):
        sk.slot(slot, bone, "n_leg")
        sk.attach(slot, P["n_leg"], sk.world(bone)[4], P["n_leg"].h / 2 - 4)
    sk.slot("Body", "body", "n_body")
    sk.attach("Body", P["n_body"], -30, 200 + 332 / 2)
    sk.slot("Arm_R", "arm_R", "n_arm")
    x, y, ang = along("arm_R", 78)
    sk.attach("Arm_R", P["n_arm"], x, y, ang + 90)
    sk.slot("Clipboard", "arm_L", "n_clipboard")
    x, y, ang = along("arm_L", 160)
    sk.attach("Clipboard", P["n_clipboard"], x + 22, y - 30, -6)
    sk.slot("Arm_L", "arm_L", "n_arm")
    x, y, ang = along("arm_L", 78)
    sk.attach("Arm_L", P["n_arm"], x, y, ang + 90)
    for side in ("L", "R"):
        sk.slot("Ear_" + side, "ear_" + side, "n_ear")
        x, y, ang = along("ear_" + side, 38)
        sk.attach("Ear_" + side, P["n_ear"], x, y, ang - 90)
    sk.slot("Head", "head", "n_head")
    sk.attach("Head", P["n_head"], *nface(0, -3), N_TILT)
    for side, u in (("L", -1), ("R", 1)):
        sk.slot("Blush_" + side, "head", "blush")
        sk.attach("Blush_" + side, P["blush"], *nface(84 * u, -22), N_TILT)
        sk.slot("Whisker_" + side, "head", "whisker")
        sk.attach("Whisker_" + side, P["whisker"], *nface(100 * u, -52), N_TILT, sx=-u)
    for side, u in (("L", -1), ("R", 1)):
        sk.slot("Eye_" + side, "eye_" + side, "eye_open")
        for nm in ("eye_open", "eye_closed", "eye_happy"):
            sk.attach("Eye_" + side, P[nm], *nface(52 * u, 40 if nm == "eye_open" else 36), N_TILT)
        sk.slot("Pupil_" + side, "pupil_" + side, "pupil")
        sk.attach("Pupil_" + side, P["pupil"], *nface(49 * u, 36), N_TILT)
        sk.slot("Brow_" + side, "brow_" + side, "brow")
        sk.attach("Brow_" + side, P["brow"], *nface(50 * u, 82), N_TILT, sx=-u)
    sk.slot("Nose", "head", "nose")
    sk.attach("Nose", P["nose"], *nface(0, -52), N_TILT)
    sk.slot("Mouth", "mouth", "mouth_smile")
    for k, dy in (("smile", -4), ("open", -16), ("o", -12)):
        sk.attach("Mouth", P["mouth_" + k], *nface(0, -84 + dy), N_TILT)
    sk.slot("Cap", "head", "n_cap")
    sk.attach("Cap", P["n_cap"], *nface(0, 118), N_TILT)

    def base(a, d, cycles=1):
        keys = []
        for i in range(cycles):
            t = d * i / cycles
            keys += [(t, 1, 1), (t + d / cycles / 2, 1.01, 1.025)]
        a.s("body", *keys, (d, 1, 1))
        a.r("tail1", (0, 0), (d * 0.25, 8), (d * 0.75, -8), (d, 0))
        a.r("tail2", (0, 0), (d * 0.35, 12), (d * 0.85, -12), (d, 0))

    a = sk.anim("Idle", 2.4)
    base(a, 2.4)
    a.r("head", (0, 0), (1.2, -2), (2.4, 0))
    a.t("head", (0, 0, 0), (1.2, 0, 3), (2.4, 0, 0))
    a.r("arm_R", (0, 0), (1.2, 3), (2.4, 0))
    a.r("arm_L", (0, 0), (1.2, -2), (2.4, 0))
    blink(a, 1.6)
    mouth(a, 0, "smile")

    a = sk.anim("Idle_EB", 2.4)
    base(a, 2.4, 2)
    a.r("head", (0, 0), (0.6, 7), (1.5, 7), (2.1, 0), (2.4, 0))
    look(a, (0, 0, 0), (0.6, 4, 3), (1.5, 4, 3), (2.1, 0, 0), (2.4, 0, 0))
    a.r("ear_R", (0, 0), (1.0, 0), (1.1, -12), (1.2, 0), (2.4, 0))
    blink(a, 0.4)
    blink(a, 1.9)
    mouth(a, 0.6, "open"); mouth(a, 1.5, "smile")

    a = sk.anim("Lookaround", 3.0)
    base(a, 3.0)
    a.r("head", (0, 0), (0.5, 6), (1.1, 6), (1.5, -6), (2.2, -6), (2.8, 0), (3.0, 0))
    a.t("head", (0, 0, 0), (0.5, -10, 0), (1.1, -10, 0), (1.5, 10, 0), (2.2, 10, 0), (2.8, 0, 0), (3.0, 0, 0))
    look(a, (0, 0, 0), (0.5, -9, 1), (1.1, -9, 1), (1.5, 9, 1), (2.2, 9, 1), (2.8, 0, 0), (3.0, 0, 0))
    ears(a, (0, 0), (0.5, -6), (1.1, -6), (1.5, 6), (2.2, 6), (2.8, 0), (3.0, 0))
    blink(a, 1.3)
    mouth(a, 0, "smile"); mouth(a, 1.6, "o"); mouth(a, 2.2, "smile")

    a = sk.anim("Random", 2.0)                      # a cheerful wave hello
    base(a, 2.0)
    wave = [(0, 0), (0.3, 140)]
    for i in range(6):
        wave.append((0.45 + i * 0.15, 140 + (18 if i % 2 == 0 else -6)))
    wave += [(1.5, 140), (1.8, 0), (2.0, 0)]
    a.r("arm_R", *wave)
    a.t("hips", (0, 0, 0), (0.15, 0, -6), (0.35, 0, 14), (0.55, 0, 0), (2.0, 0, 0))
    a.r("head", (0, 0), (0.3, -8), (1.5, -8), (1.9, 0), (2.0, 0))
    ears(a, (0, 0), (0.3, 6), (1.5, 6), (1.9, 0), (2.0, 0))
    eyes(a, 0.25, "happy"); eyes(a, 1.6, "open")
    mouth(a, 0.25, "open"); mouth(a, 1.6, "smile")
    sk.finish(neutral_slots=("Eye_R", "Eye_L", "Pupil_R", "Pupil_L", "Mouth"))
    return sk


def build_germ(n):
    """Germ n centred on its node, about 130-170 units across."""
    sk = Skeleton(f"Germ_{n}")
    sk.sw = 4
    body = pn.g_body(n)
    eye, eye_c = pn.g_eye(), pn.g_eye_closed()
    big_eye, big_eye_c = pn.g_eye("g_eye_big", 24, "#2a5a2a"), pn.g_eye_closed("g_eye_big_closed", 24)
    sk.bone("body", "root", 0, -40)
    limbs = []
    if n == 1:
        pod = pn.g_limb("g1_pod", "#b07ae0", 60, 44, "pseudopod")
        limbs = [("arm_R", (58, -6), 0, pod, "Pod_R"), ("arm_L", (-58, -6), 180, pod, "Pod_L")]
    elif n == 2:
        fl = pn.g_limb("g2_flagellum", "#ffd27a", 90, 40, "flagellum")
        limbs = [("tail", (-78, 4), 180, fl, "Tail")]
    elif n == 3:
        ten = pn.g_limb("g3_tentacle", "#5fb8ee", 40, 70, "tentacle")
        limbs = [(f"leg_{i}", (x, -44), -90, ten, f"Leg_{i}") for i, x in enumerate((-36, 0, 36))]
    for bone, (x, y), rot, part, slot in limbs:
        sk.bone(bone, "body", x, y, rot, 40)
    sk.bone("face", "body", 0, 0)
    # limbs behind the body
    for bone, (x, y), rot, part, slot in limbs:
        sk.slot(slot, bone, part.name)
        L = part.w / 2 - 6 if rot in (0, 180) else part.h / 2 - 6
        ang = math.radians(rot)
        sk.attach(slot, part, x + L * math.cos(ang), y + L * math.sin(ang), 0 if rot != 180 else 180 if n != 2 else 180)
    sk.slot("Body", "body", body.name)
    sk.attach("Body", body, 0, 0, -12 if n == 2 else 0)
    mouth_kind = {0: "grin", 1: "tongue", 2: "teeth", 3: "grin", 4: "tongue"}[n]
    m = pn.g_mouth(f"g_mouth_{mouth_kind}", mouth_kind)
    m2 = pn.g_mouth("g_mouth_wavy", "wavy", 50, 24)
    if n == 1:
        sk.bone("eye_C", "face", 0, 18)
        sk.slot("Eye_C", "eye_C", big_eye.name)
        sk.attach("Eye_C", big_eye, 0, 18)
        sk.attach("Eye_C", big_eye_c, 0, 14)
    else:
        ey = 12 if n != 2 else 8
        for side, u in (("L", -1), ("R", 1)):
            sk.bone("eye_" + side, "face", 24 * u, ey)
            sk.slot("Eye_" + side, "eye_" + side, eye.name)
            sk.attach("Eye_" + side, eye, 24 * u, ey)
            sk.attach("Eye_" + side, eye_c, 24 * u, ey - 4)
    if n == 3:
        br = pn.g_brow()
        for side, u in (("L", -1), ("R", 1)):
            sk.slot("Brow_" + side, "face", br.name)
            sk.attach("Brow_" + side, br, 24 * u, 36, 0, sx=-u)
    sk.bone("mouth", "face", 0, -22)
    sk.slot("Mouth", "mouth", m.name)
    sk.attach("Mouth", m, 0, -22)
    sk.attach("Mouth", m2, 0, -20)

    d = {0: 1.2, 1: 1.4, 2: 1.0, 3: 1.2, 4: 1.6}[n]
    a = sk.anim("Idle", d)
    a.s("body", (0, 1, 1), (d * 0.25, 1.08, 0.93), (d * 0.5, 1, 1), (d * 0.75, 0.94, 1.07), (d, 1, 1))
    a.r("body", (0, 0), (d * 0.25, 6), (d * 0.75, -6), (d, 0))
    a.t("body", (0, 0, 0), (d * 0.5, 0, 8), (d, 0, 0))
    a.t("face", (0, 0, 0), (d * 0.25, 3, 2), (d * 0.75, -3, 2), (d, 0, 0))
    a.s("mouth", (0, 1, 1), (d * 0.5, 1.15, 1.2), (d, 1, 1))
    eye_slots = ["Eye_C"] if n == 1 else ["Eye_L", "Eye_R"]
    closed = big_eye_c.name if n == 1 else eye_c.name
    opened = big_eye.name if n == 1 else eye.name
    for s in eye_slots:
        a.a(s, (0, opened), (d * 0.62, closed), (d * 0.62 + 0.12, opened))
    a.a("Mouth", (0, m.name), (d * 0.3, m2.name), (d * 0.55, m.name))
    for bone, (x, y), rot, part, slot in limbs:
        ph = (x > 0) - (x < 0) or 1
        amp = {1: 22, 2: 30, 3: 16}[n]
        a.r(bone, (0, 0), (d * 0.25, amp * ph), (d * 0.75, -amp * ph), (d, 0))
    sk.finish(neutral_slots=tuple(eye_slots) + ("Mouth",))
    return sk
