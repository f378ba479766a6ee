"""The treadmill's two bars: the time bar at the bottom with its fill and the
seconds badge, and the speed bar at the top with its under-layer, the two
speed windows and the pointer.

Speed bar: centre (400, 1077) in the layer; the window markers move between
x 202 and 574, so the bar spans x 170..630. The first window fills from the
left at the bar's centre (x 214..586 at 100 %), the later one from the right
at x 336 (212..460 at 100 %)."""

from picture_set import image
from wwstyle import PAL, OUTLINE, light, dark, mix

TRACK_H = 46


def track(s, w, h, fill, r=None):
    s.rect(2, 2, w - 4, h - 4, r if r is not None else (h - 4) / 2, fill, sw=3)


# ---- time bar -------------------------------------------------------------------------
@image("B_progress-bar.png", 600, 140,
       "time bar at (360,81): the seconds (ahronbd 50, ending just before the 's' 40 at local "
       "(96,69)) sit on the cream badge at the left, whose top (layer y 139) stays under the left "
       "press button; the fill's groove is centred (x 150..450) because the fill is a progress "
       "bar at the bar's centre; a star marks the end of the run")
def time_bar(s):
    s.rect(40, 34, 520, 72, 36, PAL["wood_pale"])
    s.rect(148, 46, 304, 48, 24, mix(PAL["wood_deep"], OUTLINE, 0.3), grad=False, sw=3)
    s.star(520, 70, 40, 19, fill=PAL["sun"], sw=3.5)
    s.highlight(508, 56, 10, 6, op=0.6)
    s.circle(80, 70, 58, PAL["sun"])
    s.circle(80, 70, 48, PAL["cream"], sw=3)
    s.highlight(58, 40, 16, 7, op=0.6)


@image("B_progress_bar_inner.png", 300, 44,
       "time fill: progress bar at the time bar's centre filling left to right over 20 s, exactly "
       "the bar's groove (x 150..450 of the bar)")
def time_fill(s):
    s.rect(2, 2, 296, 40, 20, PAL["grass"], sw=3)
    s.rect(14, 8, 200, 8, 4, "#ffffff", grad=False, stroke=None, opacity=0.45)


# ---- speed bar ---------------------------------------------------------------------------
@image("Top_Progress_Back.png", 460, 76,
       "speed bar back at (400,1077): spans x 170..630, a little more than the markers' range "
       "202..574; the pointer's tip reaches its middle")
def speed_back(s):
    s.rect(2, 2, 456, 72, 34, PAL["navy"], sw=4)
    s.rect(14, 8, 160, 8, 4, "#ffffff", grad=False, stroke=None, opacity=0.35)


@image("Top_Progress_second.png", 430, TRACK_H,
       "speed bar under-layer at the bar's centre (x 185..615): the red of the speeds outside the "
       "window, blue (too slow) at the left to red (too fast) at the right")
def speed_track(s):
    track(s, 430, TRACK_H, s.lingrad([(0, PAL["blue"]), (0.5, PAL["lilac"]), (1, PAL["red"])],
                                     x1=0, y1=0, x2=1, y2=0))
    for x in range(40, 430, 40):
        s.line(x, 10, x, TRACK_H - 10, "#ffffff", w=2, opacity=0.35)


def window(s, w):
    track(s, w, TRACK_H, PAL["grass"])
    s.rect(12, 8, w - 24, 8, 4, "#ffffff", grad=False, stroke=None, opacity=0.5)


@image("Top_Progress_main.png", 372, TRACK_H,
       "first speed window: a progress bar from the left at the bar's centre (x 214..586 at "
       "100 %, the markers' opening 202..574), shrinking to 60 % (214..437) as the right marker "
       "comes to 460")
def speed_main(s):
    window(s, 372)


@image("Top_Progress_second copy.png", 248, TRACK_H,
       "later speed window at (336,1076): a progress bar from the right, x 212..460 at 100 % "
       "(markers 202..460), 336..460 at 50 % (markers 326..460), then moving 110 right and back")
def speed_second(s):
    window(s, 248)


@image("Ph5_Erow.png", 44, 72,
       "speed pointer at (232,1040), an arrow pointing up whose tip reaches the middle of the "
       "speed bar (y 1076); only its x counts, two invisible copies are the window markers")
def pointer(s):
    s.path("M 22 3 L 41 32 L 30 32 L 30 68 L 14 68 L 14 32 L 3 32 Z", PAL["sun"], sw=3.5)
    s.highlight(18, 26, 5, 10, rot=0, op=0.6)
