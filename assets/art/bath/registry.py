"""Registry of the bath pictures: each drawing function is registered with its
file name, natural size in pixels and the reason for that size (how the game
places, scales and hit-tests the picture)."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from wwstyle import Svg  # noqa: E402

IMAGES = []


def image(name, w, h, why, k=1.0):
    def deco(fn):
        IMAGES.append((name, w, h, why, k, fn))
        return fn
    return deco


def build(name, w, h, k, fn):
    s = Svg(w, h, k)
    fn(s)
    return s
