#!/usr/bin/env python3
"""Writes one SVG per parents' corner picture into svg/ and a manifest (file,
width, height, why) that assets/art-parents/build.sh renders from."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))

import picture_set  # noqa: E402
import parents_corner, parents_nap  # noqa: E402,F401

if __name__ == "__main__":
    picture_set.main(os.path.join(HERE, "svg"))
