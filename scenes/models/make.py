#!/usr/bin/env python3
"""Writes the game's models into this folder as .glb files, made from smooth shapes
(shapes.py), no downloaded assets:

  dog0..dog2   the shop's three dogs: a labrador, a husky and a dalmatian
  cat, boy     the cat of the last level and the cat screen; the boy
  <animal>     the eleven hunted kinds, by their tags
  car, jeep, van, roadster, truck   the road's car and the car screen's four
  vase, glass, bowl, sofa, bed, table   props made in unit size, to fill a prop's box

Characters stand on y = 0 facing +z. Their moving parts are nodes the game poses by name:
Head, EarL/EarR, Tail, legs LegFL/LegFR/LegBL/LegBR (a person's LegL/LegR and ArmL/ArmR), a
bird's WingL/WingR, a car's WheelFL/WheelFR/WheelBL/WheelBR. A material named "body" takes the
colour of the renderer that draws the model, so a scene can paint a car or colour a coat.

Run it after editing: python3 scenes/models/make.py
With --check it writes nothing and fails when a file here is not what it makes."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import glb  # noqa: E402
from shapes import cone, ellipsoid, join, lathe, limb, rounded_box, sweep  # noqa: E402

BLACK = (0.05, 0.04, 0.04, 1)
WHITE = (0.96, 0.95, 0.92, 1)
PINK = (0.9, 0.55, 0.6, 1)


def eyes(m, node, x, y, z, r, look=(0, 0, 1)):
    """Two eyes with their pupils, looking along `look` (+z unless told)."""
    m.material("eye", WHITE)
    m.material("pupil", BLACK)
    for side in (-1, 1):
        m.add(node, "eye", ellipsoid((x * side, y, z), (r, r, r * 0.8), 6, 10))
        m.add(node, "pupil", ellipsoid((x * side + look[0] * r * 0.6 * side, y + look[1] * r * 0.6, z + look[2] * r * 0.6),
                                       (r * 0.55, r * 0.6, r * 0.45), 5, 8))


# ----------------------------------------------------------------------------- four legs

def quadruped(m, coat, *, length, height, girth, leg, head, snout, ears, tail, dark=None, belly=None,
              legs_at=None):
    """A four-legged animal: body and chest, head with snout, nose, eyes and ears, four legs and a
    tail, each a node. Sizes in metres; `ears` and `tail` are functions that add those parts."""
    m.material("body", coat)
    dark = m.material("dark", dark or tuple(c * 0.65 for c in coat[:3]) + (1,))
    m.material("nose", BLACK)
    y = leg + girth * 0.55  # the body's middle
    hx, hz = girth * 0.62, length * 0.36
    m.node("Body", None, (0, y, 0))
    m.add("Body", "body", join([ellipsoid((0, y, -length * 0.08), (girth * 0.5, girth * 0.5, length * 0.5), 10, 14),
                                ellipsoid((0, y + girth * 0.05, length * 0.22), (girth * 0.55, girth * 0.56, length * 0.3),
                                          10, 14)]))
    if belly:
        m.material("belly", belly)
        m.add("Body", "belly", ellipsoid((0, y - girth * 0.12, length * 0.26), (girth * 0.42, girth * 0.42, length * 0.2), 8, 12))
    # The head sits ahead of the chest on a short neck.
    hy, hzp = y + girth * 0.55, length * 0.46
    m.node("Head", "Body", (0, hy - head * 0.3, hzp))
    m.add("Head", "body", sweep([((0, y + girth * 0.1, length * 0.3), girth * 0.34), ((0, hy - head * 0.2, hzp), head * 0.5)], 10))
    m.add("Head", "body", ellipsoid((0, hy, hzp + head * 0.2), (head * 0.5, head * 0.47, head * 0.52), 10, 14))
    m.add("Head", "body", rounded_box((0, hy - head * 0.15, hzp + head * 0.55 + snout * 0.4),
                                      (head * 0.5, head * 0.42, snout), 0.5, 8, 12))
    m.add("Head", "nose", ellipsoid((0, hy - head * 0.05, hzp + head * 0.55 + snout * 0.9), (head * 0.13, head * 0.1, head * 0.08), 6, 10))
    eyes(m, "Head", head * 0.2, hy + head * 0.12, hzp + head * 0.6, head * 0.09)
    ears(m, (0, hy, hzp + head * 0.2), head)
    # Legs hang from the shoulders and hips.
    for name, sx, sz in (("LegFL", 1, 1), ("LegFR", -1, 1), ("LegBL", 1, -1), ("LegBR", -1, -1)):
        px, pz = (legs_at or (hx * 0.55, hz))[0] * sx, (legs_at or (hx * 0.55, hz))[1] * sz
        top = (px, y - girth * 0.1, pz)
        m.node(name, "Body", top)
        m.add(name, "body", limb(top, (px, leg * 0.12, pz + 0.01 * sz), girth * 0.2, girth * 0.15))
        m.add(name, dark, ellipsoid((px, leg * 0.07, pz + girth * 0.06), (girth * 0.15, leg * 0.08, girth * 0.2), 6, 10))
    tail(m, (0, y + girth * 0.2, -length * 0.55), girth)
    # Where the snout is, for markings.
    return (0, hy - head * 0.15, hzp + head * 0.55 + snout * 0.4), (head * 0.5, head * 0.42, snout)


def floppy_ears(m, at, head, material="dark", long=1.0):
    for name, s in (("EarL", 1), ("EarR", -1)):
        pivot = (at[0] + head * 0.4 * s, at[1] + head * 0.3, at[2] - head * 0.05)
        m.node(name, "Head", pivot)
        m.add(name, material, ellipsoid((pivot[0] + head * 0.08 * s, pivot[1] - head * 0.32 * long, pivot[2]),
                                        (head * 0.07, head * 0.36 * long, head * 0.24), 6, 10))


def pointed_ears(m, at, head, material="body", tall=1.0):
    m.material("inner", PINK)
    for name, s in (("EarL", 1), ("EarR", -1)):
        pivot = (at[0] + head * 0.28 * s, at[1] + head * 0.34, at[2] - head * 0.05)
        m.node(name, "Head", pivot)
        tip = (pivot[0] + head * 0.1 * s, pivot[1] + head * 0.45 * tall, pivot[2] - head * 0.04)
        m.add(name, material, cone(pivot, tip, head * 0.17, 8))
        m.add(name, "inner", cone((pivot[0], pivot[1] + head * 0.04, pivot[2] + head * 0.05),
                                  (tip[0], tip[1] - head * 0.08, tip[2] + head * 0.03), head * 0.1, 6))


def round_ears(m, at, head, size=0.35):
    m.material("inner", PINK)
    for name, s in (("EarL", 1), ("EarR", -1)):
        pivot = (at[0] + head * 0.3 * s, at[1] + head * 0.35, at[2])
        m.node(name, "Head", pivot)
        m.add(name, "body", ellipsoid((pivot[0] + head * 0.1 * s, pivot[1] + head * size * 0.8, pivot[2]),
                                      (head * size, head * size, head * 0.06), 6, 10))
        m.add(name, "inner", ellipsoid((pivot[0] + head * 0.1 * s, pivot[1] + head * size * 0.8, pivot[2] + head * 0.03),
                                       (head * size * 0.7, head * size * 0.7, head * 0.04), 6, 10))


def long_ears(m, at, head):
    m.material("inner", PINK)
    for name, s in (("EarL", 1), ("EarR", -1)):
        pivot = (at[0] + head * 0.2 * s, at[1] + head * 0.38, at[2] - head * 0.1)
        m.node(name, "Head", pivot)
        m.add(name, "body", ellipsoid((pivot[0] + head * 0.08 * s, pivot[1] + head * 0.7, pivot[2] - head * 0.05),
                                      (head * 0.16, head * 0.75, head * 0.08), 8, 10))
        m.add(name, "inner", ellipsoid((pivot[0] + head * 0.08 * s, pivot[1] + head * 0.7, pivot[2] - head * 0.0),
                                       (head * 0.1, head * 0.6, head * 0.05), 6, 8))


def tail_of(points, material="body"):
    """A tail through `points` (offsets from its root, with radii)."""
    def add(m, root, girth):
        m.node("Tail", "Body", root)
        path = [((root[0] + x * girth, root[1] + y * girth, root[2] + z * girth), r * girth) for x, y, z, r in points]
        m.add("Tail", material, sweep(path, 8))
    return add


DOG_TAIL = tail_of([(0, 0, 0.1, 0.0), (0, 0, 0, 0.12), (0, 0.3, -0.4, 0.1), (0, 0.6, -0.8, 0.08), (0, 0.8, -1.1, 0.04),
                    (0, 0.85, -1.2, 0.0)])
CURLED_TAIL = tail_of([(0, 0, 0.1, 0.0), (0, 0, 0, 0.16), (0, 0.5, -0.3, 0.17), (0, 0.9, -0.2, 0.15),
                       (0, 1.0, 0.2, 0.1), (0, 0.85, 0.4, 0.05), (0, 0.8, 0.45, 0.0)])


def labrador():
    m = glb.Model()
    quadruped(m, (0.86, 0.66, 0.36, 1), length=0.82, height=0.9, girth=0.34, leg=0.38, head=0.27, snout=0.15,
              ears=lambda m, at, h: floppy_ears(m, at, h, "body"), tail=DOG_TAIL)
    return m


def husky():
    m = glb.Model()
    snout, size = quadruped(m, (0.5, 0.52, 0.56, 1), length=0.86, height=0.92, girth=0.37, leg=0.4, head=0.28,
                            snout=0.14, belly=WHITE, ears=lambda m, at, h: pointed_ears(m, at, h), tail=CURLED_TAIL)
    # A white muzzle over the grey.
    m.material("mask", WHITE)
    m.add("Head", "mask", rounded_box((snout[0], snout[1] - size[1] * 0.08, snout[2] + 0.004),
                                      (size[0] * 1.06, size[1] * 0.9, size[2] * 1.02), 0.5, 8, 12))
    return m


def dalmatian():
    m = glb.Model()
    m.material("spots", BLACK)
    quadruped(m, WHITE, length=0.84, height=0.92, girth=0.32, leg=0.42, head=0.26, snout=0.16,
              ears=lambda m, at, h: floppy_ears(m, at, h, "spots"), tail=DOG_TAIL)
    y = 0.42 + 0.32 * 0.55
    spots = [(0.13, 0.08, 0.1), (-0.14, 0.05, -0.05), (0.1, 0.12, -0.22), (-0.08, 0.14, 0.2), (0.15, -0.02, -0.3),
             (-0.15, 0.0, 0.28), (0.0, 0.17, -0.1), (0.06, 0.16, 0.05)]
    m.add("Body", "spots", join([ellipsoid((x, y + dy, z), (0.035 if abs(x) > 0.1 else 0.045,
                                                             0.045 if abs(x) > 0.1 else 0.02, 0.045), 5, 8)
                                 for x, dy, z in spots]))
    return m


def cat():
    m = glb.Model()
    snout, _ = quadruped(m, (0.9, 0.55, 0.25, 1), length=0.62, height=0.6, girth=0.24, leg=0.26, head=0.22, snout=0.06,
              ears=lambda m, at, h: pointed_ears(m, at, h, tall=0.9),
              tail=tail_of([(0, 0, 0.1, 0.0), (0, 0, 0, 0.14), (0, 0.5, -0.6, 0.13), (0, 1.4, -1.0, 0.12),
                            (0, 2.1, -0.9, 0.1), (0, 2.3, -0.7, 0.0)]))
    m.material("whisker", (0.95, 0.95, 0.95, 1))
    x, y, z = snout
    for s in (-1, 1):
        for dy in (-0.01, 0.012):
            m.add("Head", "whisker", sweep([((0.02 * s, y, z + 0.02), 0.003), ((0.13 * s, y + dy, z), 0.0015)], 4))
    return m


# ----------------------------------------------------------------------------- the boy

def boy():
    m = glb.Model()
    skin, shirt, jeans = (0.96, 0.78, 0.62, 1), (0.2, 0.45, 0.85, 1), (0.2, 0.22, 0.38, 1)
    m.material("skin", skin)
    m.material("body", shirt)
    m.material("jeans", jeans)
    m.material("shoe", (0.3, 0.18, 0.12, 1))
    m.material("hair", (0.35, 0.22, 0.1, 1))
    m.node("Body", None, (0, 0.85, 0))
    m.add("Body", "body", rounded_box((0, 1.1, 0), (0.38, 0.5, 0.22), 0.45, 10, 14))
    m.add("Body", "jeans", rounded_box((0, 0.84, 0), (0.34, 0.14, 0.2), 0.5, 6, 12))
    for name, s in (("LegL", 1), ("LegR", -1)):
        top = (0.09 * s, 0.82, 0)
        m.node(name, "Body", top)
        m.add(name, "jeans", limb(top, (0.09 * s, 0.1, 0), 0.075, 0.065))
        m.add(name, "shoe", rounded_box((0.09 * s, 0.05, 0.04), (0.11, 0.1, 0.22), 0.4, 6, 10))
    for name, s in (("ArmL", 1), ("ArmR", -1)):
        top = (0.23 * s, 1.3, 0)
        m.node(name, "Body", top)
        m.add(name, "body", limb(top, (0.26 * s, 1.06, 0.01), 0.058, 0.05))
        m.add(name, "skin", limb((0.26 * s, 1.06, 0.01), (0.27 * s, 0.86, 0.03), 0.045, 0.04))
        m.add(name, "skin", ellipsoid((0.27 * s, 0.83, 0.03), (0.045, 0.055, 0.04), 6, 10))
    m.node("Head", "Body", (0, 1.36, 0))
    m.add("Head", "skin", sweep([((0, 1.3, 0), 0.055), ((0, 1.42, 0), 0.05)], 8))
    m.add("Head", "skin", ellipsoid((0, 1.5, 0), (0.13, 0.15, 0.13), 12, 16))
    m.add("Head", "hair", ellipsoid((0, 1.56, -0.015), (0.14, 0.11, 0.14), 8, 14))
    m.add("Head", "skin", ellipsoid((0, 1.49, 0.13), (0.022, 0.028, 0.03), 5, 8))
    m.material("mouth", (0.7, 0.3, 0.3, 1))
    m.add("Head", "mouth", ellipsoid((0, 1.43, 0.115), (0.04, 0.012, 0.015), 4, 8))
    for s in (-1, 1):
        m.add("Head", "skin", ellipsoid((0.13 * s, 1.5, 0), (0.025, 0.04, 0.03), 5, 8))
    eyes(m, "Head", 0.05, 1.52, 0.11, 0.022)
    return m


# ----------------------------------------------------------------------------- hunted kinds

def mouse():
    m = glb.Model()
    quadruped(m, (0.58, 0.57, 0.6, 1), length=0.5, height=0.35, girth=0.26, leg=0.1, head=0.22, snout=0.12,
              ears=lambda m, at, h: round_ears(m, at, h, 0.38),
              tail=tail_of([(0, 0, 0.1, 0.0), (0, 0, 0, 0.08), (0.2, -0.3, -1, 0.06), (-0.3, -0.5, -2, 0.04),
                            (0.1, -0.55, -3, 0.02), (0.1, -0.55, -3.1, 0.0)], "inner"))
    m.parts["Head"] = [(("inner" if mat == "nose" else mat), s) for mat, s in m.parts["Head"]]
    return m


def rabbit():
    m = glb.Model()
    m.material("tail", WHITE)
    quadruped(m, (0.82, 0.76, 0.7, 1), length=0.5, height=0.6, girth=0.32, leg=0.13, head=0.24, snout=0.06,
              ears=long_ears, tail=tail_of([(0, 0, 0.05, 0.0), (0, 0.1, 0, 0.3), (0, 0.2, -0.15, 0.3), (0, 0.25, -0.3, 0.0)],
                                           "tail"), legs_at=(0.09, 0.18))
    m.parts["Head"] = [(("inner" if mat == "nose" else mat), s) for mat, s in m.parts["Head"]]
    return m


def squirrel():
    m = glb.Model()
    quadruped(m, (0.66, 0.38, 0.18, 1), length=0.45, height=0.5, girth=0.26, leg=0.12, head=0.22, snout=0.07,
              belly=(0.9, 0.8, 0.65, 1), ears=lambda m, at, h: pointed_ears(m, at, h, tall=0.6),
              tail=tail_of([(0, 0, 0.1, 0.0), (0, 0, 0, 0.2), (0, 0.8, -0.6, 0.45), (0, 1.8, -0.6, 0.5),
                            (0, 2.5, -0.2, 0.35), (0, 2.6, 0.1, 0.0)]))
    return m


def frog():
    m = glb.Model()
    green = (0.32, 0.68, 0.26, 1)
    m.material("body", green)
    m.material("belly", (0.85, 0.88, 0.55, 1))
    m.node("Body", None, (0, 0.2, 0))
    m.add("Body", "body", ellipsoid((0, 0.2, 0), (0.24, 0.13, 0.28), 10, 14))
    m.add("Body", "belly", ellipsoid((0, 0.15, 0.05), (0.2, 0.08, 0.22), 8, 12))
    m.node("Head", "Body", (0, 0.24, 0.18))
    m.add("Head", "body", ellipsoid((0, 0.24, 0.24), (0.2, 0.1, 0.14), 8, 12))
    for s in (-1, 1):
        m.add("Head", "body", ellipsoid((0.1 * s, 0.32, 0.24), (0.06, 0.06, 0.06), 6, 10))
    eyes(m, "Head", 0.1, 0.34, 0.27, 0.04)
    for name, sx, sz in (("LegFL", 1, 1), ("LegFR", -1, 1), ("LegBL", 1, -1), ("LegBR", -1, -1)):
        top = (0.16 * sx, 0.16, 0.14 * sz)
        m.node(name, "Body", top)
        if sz > 0:
            m.add(name, "body", limb(top, (0.2 * sx, 0.03, 0.2), 0.035, 0.03))
        else:
            m.add(name, "body", limb(top, (0.3 * sx, 0.04, -0.12), 0.05, 0.035, knee=(0.3 * sx, 0.14, -0.25)))
        m.add(name, "body", ellipsoid((0.22 * sx if sz > 0 else 0.32 * sx, 0.02, 0.24 if sz > 0 else -0.06),
                                      (0.05, 0.015, 0.06), 5, 8))
    return m


def turtle():
    m = glb.Model()
    m.material("body", (0.28, 0.45, 0.2, 1))
    m.material("skin", (0.55, 0.62, 0.35, 1))
    m.material("rim", (0.45, 0.35, 0.18, 1))
    m.node("Body", None, (0, 0.18, 0))
    shell = lathe([(0.0, 0.1), (0.3, 0.1), (0.33, 0.14), (0.3, 0.22), (0.23, 0.3), (0.12, 0.35), (0.0, 0.36)], 16)
    m.add("Body", "body", shell.scaled((1, 1, 1.2)))
    m.add("Body", "rim", lathe([(0.0, 0.08), (0.31, 0.08), (0.34, 0.12), (0.0, 0.12)], 16).scaled((1, 1, 1.2)))
    m.node("Head", "Body", (0, 0.15, 0.35))
    m.add("Head", "skin", sweep([((0, 0.15, 0.3), 0.0), ((0, 0.15, 0.3), 0.07), ((0, 0.19, 0.45), 0.07), ((0, 0.2, 0.5), 0.0)], 8))
    eyes(m, "Head", 0.04, 0.22, 0.46, 0.018)
    for name, sx, sz in (("LegFL", 1, 1), ("LegFR", -1, 1), ("LegBL", 1, -1), ("LegBR", -1, -1)):
        top = (0.22 * sx, 0.12, 0.22 * sz)
        m.node(name, "Body", top)
        m.add(name, "skin", limb(top, (0.28 * sx, 0.03, 0.26 * sz), 0.06, 0.055))
    m.node("Tail", "Body", (0, 0.12, -0.36))
    m.add("Tail", "skin", cone((0, 0.12, -0.34), (0, 0.09, -0.46), 0.035, 6))
    return m


def lobster():
    m = glb.Model()
    red = (0.85, 0.2, 0.12, 1)
    m.material("body", red)
    m.material("dark", (0.6, 0.12, 0.08, 1))
    m.node("Body", None, (0, 0.12, 0))
    segs = [((0, 0.12, 0.25 - 0.1 * i), 0.085 - 0.008 * i) for i in range(6)]
    m.add("Body", "body", sweep([((0, 0.12, 0.33), 0.0)] + segs + [((0, 0.1, -0.3), 0.05), ((0, 0.1, -0.3), 0.0)], 10))
    m.add("Body", "dark", join([lathe([(0, 0), (0.09, 0.01), (0.0, 0.02)], 10).scaled((1, 1, 0.6)).moved((0, 0.09, -0.32))]))
    m.node("Head", "Body", (0, 0.14, 0.3))
    eyes(m, "Head", 0.04, 0.2, 0.33, 0.018)
    m.add("Head", "dark", join([sweep([((0.03 * s, 0.16, 0.33), 0.006), ((0.1 * s, 0.25, 0.6), 0.003)], 4) for s in (-1, 1)]))
    for name, sx, sz in (("LegFL", 1, 1), ("LegFR", -1, 1)):
        top = (0.06 * sx, 0.12, 0.25)
        m.node(name, "Body", top)
        m.add(name, "body", limb(top, (0.15 * sx, 0.1, 0.42), 0.025, 0.02))
        m.add(name, "body", ellipsoid((0.17 * sx, 0.1, 0.5), (0.05, 0.035, 0.09), 6, 10))
    for name, sx in (("LegBL", 1), ("LegBR", -1)):
        top = (0.07 * sx, 0.1, 0.05)
        m.node(name, "Body", top)
        m.add(name, "dark", join([limb((0.07 * sx, 0.1, 0.1 - 0.07 * i), (0.16 * sx, 0.01, 0.1 - 0.07 * i), 0.01)
                                  for i in range(4)]))
    return m


def spider():
    m = glb.Model()
    m.material("body", (0.14, 0.11, 0.1, 1))
    m.material("mark", (0.75, 0.2, 0.1, 1))
    m.node("Body", None, (0, 0.2, 0))
    m.add("Body", "body", ellipsoid((0, 0.24, -0.16), (0.17, 0.15, 0.2), 10, 14))
    m.add("Body", "mark", ellipsoid((0, 0.375, -0.16), (0.05, 0.02, 0.07), 5, 8))
    m.node("Head", "Body", (0, 0.2, 0.08))
    m.add("Head", "body", ellipsoid((0, 0.2, 0.1), (0.11, 0.09, 0.12), 8, 12))
    m.material("glint", (0.8, 0.1, 0.1, 1))
    for s in (-1, 1):
        for dx, dy in ((0.03, 0.25), (0.06, 0.23)):
            m.add("Head", "glint", ellipsoid((dx * s, dy, 0.2), (0.015, 0.015, 0.012), 4, 6))
    # Eight legs, four a side, bent at the knee; the game swings them in two sets.
    for name, sx, zs in (("LegFL", 1, (0.16, 0.02)), ("LegFR", -1, (0.16, 0.02)), ("LegBL", 1, (-0.06, -0.16)),
                         ("LegBR", -1, (-0.06, -0.16))):
        top = (0.08 * sx, 0.2, (zs[0] + zs[1]) / 2 * 0.5)
        m.node(name, "Body", top)
        for z in zs:
            m.add(name, "body", limb((0.08 * sx, 0.2, z * 0.5), (0.36 * sx, 0.01, z * 1.6), 0.018, 0.012,
                                     knee=(0.24 * sx, 0.32, z * 1.1)))
    return m


def snake():
    m = glb.Model()
    m.material("body", (0.45, 0.62, 0.2, 1))
    m.material("belly", (0.85, 0.8, 0.4, 1))
    m.node("Body", None, (0, 0.08, 0))
    path = [((0.12 * math.sin(i * 0.9), 0.08, 0.4 - i * 0.1), 0.07 * min(1.0, (12 - i) / 6.0)) for i in range(13)]
    m.add("Body", "body", sweep([(path[0][0], 0.0)] + path + [(path[-1][0], 0.0)], 10))
    m.node("Head", "Body", (0, 0.08, 0.42))
    m.add("Head", "body", ellipsoid((0, 0.09, 0.5), (0.075, 0.05, 0.1), 8, 12))
    eyes(m, "Head", 0.045, 0.12, 0.54, 0.014)
    m.material("tongue", (0.85, 0.15, 0.2, 1))
    m.add("Head", "tongue", join([sweep([((0, 0.08, 0.59), 0.006), ((0.015 * s, 0.08, 0.66), 0.003)], 4) for s in (-1, 1)]))
    m.node("Tail", "Body", path[7][0])
    return m


def bird(coat, beak, legs, *, size, comb=None, white_head=False, wings=1.0, flat_beak=1.0):
    m = glb.Model()
    m.material("body", coat)
    m.material("beak", beak)
    m.material("legs", legs)
    y = size * 0.45
    m.node("Body", None, (0, y, 0))
    m.add("Body", "body", ellipsoid((0, y, 0), (size * 0.25, size * 0.22, size * 0.34), 10, 14))
    m.add("Body", "body", cone((0, y + size * 0.05, -size * 0.25), (0, y + size * 0.15, -size * 0.45), size * 0.12, 8))
    m.node("Head", "Body", (0, y + size * 0.2, size * 0.22))
    head = (0, y + size * 0.34, size * 0.28)
    if white_head:
        m.material("head", WHITE)
    hm = "head" if white_head else "body"
    m.add("Head", hm, sweep([((0, y + size * 0.1, size * 0.18), size * 0.12), (head, size * 0.1)], 8))
    m.add("Head", hm, ellipsoid(head, (size * 0.13, size * 0.13, size * 0.14), 8, 12))
    m.add("Head", "beak", cone((0, head[1] - size * 0.01, head[2] + size * 0.1), (0, head[1] - size * 0.04, head[2] + size * 0.26),
                               size * 0.05, 8).scaled((flat_beak, 1, 1)))
    eyes(m, "Head", size * 0.07, head[1] + size * 0.04, head[2] + size * 0.08, size * 0.025)
    if comb:
        m.material("comb", comb)
        m.add("Head", "comb", join([ellipsoid((0, head[1] + size * 0.13, head[2] + size * 0.03 - k * size * 0.05),
                                              (size * 0.02, size * 0.05, size * 0.03), 5, 8) for k in range(3)]))
        m.add("Head", "comb", ellipsoid((0, head[1] - size * 0.1, head[2] + size * 0.08), (size * 0.02, size * 0.04, size * 0.02), 5, 8))
    for name, s in (("WingL", 1), ("WingR", -1)):
        pivot = (size * 0.22 * s, y + size * 0.08, size * 0.05)
        m.node(name, "Body", pivot)
        m.add(name, "body", ellipsoid((pivot[0] + size * 0.04 * s * wings, pivot[1] - size * 0.04, pivot[2] - size * 0.12),
                                      (size * 0.05, size * 0.14 * wings, size * 0.26), 8, 10))
    for name, s in (("LegFL", 1), ("LegFR", -1)):
        top = (size * 0.09 * s, y - size * 0.15, 0)
        m.node(name, "Body", top)
        m.add(name, "legs", limb(top, (size * 0.09 * s, size * 0.03, 0.0), size * 0.025))
        m.add(name, "legs", ellipsoid((size * 0.09 * s, size * 0.015, size * 0.05), (size * 0.06, size * 0.015, size * 0.08), 5, 8))
    return m


# ----------------------------------------------------------------------------- cars

def car(length=2.6, width=1.5, body=0.6, cabin=(1.3, 0.45, 1.4, -0.2), wheel=0.4, ride=0.15, boxy=0.3,
        colour=(0.8, 0.15, 0.12, 1), bed=False):
    m = glb.Model()
    m.material("body", colour)
    m.material("glass", (0.3, 0.42, 0.55, 1))
    m.material("tyre", (0.08, 0.08, 0.08, 1))
    m.material("hub", (0.75, 0.75, 0.78, 1))
    m.material("lamp", (1.0, 0.95, 0.75, 1))
    m.material("rear", (0.8, 0.1, 0.1, 1))
    y = ride + body / 2
    m.node("Car", None, (0, y, 0))
    m.add("Car", "body", rounded_box((0, y, 0), (width, body, length), boxy, 10, 16))
    cw, ch, cl, cz = cabin
    cy = y + body / 2 + ch / 2 - 0.06
    m.add("Car", "body", rounded_box((0, cy, cz), (cw, ch, cl), 0.35, 8, 14))
    m.add("Car", "glass", rounded_box((0, cy + 0.02, cz), (cw + 0.02, ch * 0.7, cl * 0.86), 0.3, 8, 14))
    if bed:
        m.add("Car", "tyre", rounded_box((0, y + body / 2, -length * 0.28), (width * 0.86, 0.06, length * 0.38), 0.2, 4, 10))
    for s in (-1, 1):
        m.add("Car", "lamp", ellipsoid((width * 0.33 * s, y + body * 0.1, length / 2 - 0.01), (0.12, 0.07, 0.03), 5, 8))
        m.add("Car", "rear", ellipsoid((width * 0.36 * s, y + body * 0.12, -length / 2 + 0.01), (0.1, 0.05, 0.03), 5, 8))
    for name, sx, sz in (("WheelFL", 1, 1), ("WheelFR", -1, 1), ("WheelBL", 1, -1), ("WheelBR", -1, -1)):
        pivot = (width / 2 * sx - 0.02 * sx, wheel / 2, length * 0.33 * sz)
        m.node(name, "Car", pivot)
        r = wheel / 2
        tyre = lathe([(0.0, -0.12), (r * 0.6, -0.12), (r * 0.92, -0.11), (r, -0.06), (r, 0.06), (r * 0.92, 0.11),
                      (r * 0.6, 0.12), (0.0, 0.12)], 14).turned("z", 90)
        m.add(name, "tyre", tyre.moved(pivot))
        m.add(name, "hub", lathe([(0.0, 0.0), (r * 0.55, 0.0), (r * 0.45, 0.02), (0.0, 0.03)], 10)
              .turned("z", -90 * sx).moved((pivot[0] + 0.12 * sx, pivot[1], pivot[2])))
    return m


# ----------------------------------------------------------------------------- props

def prop(build):
    m = glb.Model()
    m.node("Prop", None, (0, 0, 0))
    build(m)
    return m.fitted((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))


def vase(m):
    m.material("body", (0.25, 0.45, 0.75, 1))
    m.add("Prop", "body", lathe([(0.0, 0.0), (0.3, 0.0), (0.42, 0.15), (0.5, 0.4), (0.42, 0.65), (0.24, 0.82),
                                 (0.2, 0.92), (0.27, 1.0), (0.22, 1.0), (0.0, 0.9)], 16))


def glass(m):
    m.material("body", (0.75, 0.9, 1.0, 1))
    m.add("Prop", "body", lathe([(0.0, 0.0), (0.4, 0.0), (0.42, 0.03), (0.47, 0.6), (0.5, 1.0), (0.45, 1.0),
                                 (0.41, 0.08), (0.0, 0.08)], 16))


def bowl(m):
    m.material("body", (0.85, 0.3, 0.25, 1))
    m.add("Prop", "body", lathe([(0.0, 0.0), (0.35, 0.0), (0.45, 0.3), (0.5, 1.0), (0.44, 1.0), (0.38, 0.45),
                                 (0.0, 0.4)], 18))


def sofa(m):
    m.material("body", (0.55, 0.25, 0.3, 1))
    # Made along z, as the house's sofa stands; its back is a piece of its own.
    m.add("Prop", "body", rounded_box((0, 0.22, 0), (1.0, 0.44, 3.0), 0.3, 8, 14))
    for z in (-0.72, 0.72):
        m.add("Prop", "body", rounded_box((-0.05, 0.5, z), (0.85, 0.18, 1.36), 0.35, 8, 12))
    for z in (-1.42, 1.42):
        m.add("Prop", "body", rounded_box((0, 0.55, z), (1.0, 0.3, 0.22), 0.4, 8, 12))


def bed(m):
    m.material("body", (0.45, 0.3, 0.2, 1))
    m.material("sheet", (0.92, 0.92, 0.96, 1))
    m.material("blanket", (0.4, 0.55, 0.8, 1))
    m.add("Prop", "body", rounded_box((0, 0.15, 0), (2.0, 0.3, 3.2), 0.2, 6, 12))
    m.add("Prop", "sheet", rounded_box((0, 0.38, 0), (1.9, 0.18, 3.1), 0.3, 6, 12))
    m.add("Prop", "blanket", rounded_box((0, 0.47, -0.3), (1.94, 0.06, 2.3), 0.25, 6, 12))
    m.add("Prop", "sheet", rounded_box((0, 0.53, 1.2), (1.2, 0.14, 0.45), 0.5, 8, 12))


def table(m):
    m.material("body", (0.72, 0.5, 0.3, 1))
    m.add("Prop", "body", rounded_box((0, 0.0, 0), (1.8, 0.08, 1.2), 0.2, 6, 12))


BIRDS = {
    "duck": lambda: bird((0.95, 0.9, 0.35, 1), (0.95, 0.55, 0.1, 1), (0.95, 0.55, 0.1, 1), size=0.8, flat_beak=1.6),
    "chicken": lambda: bird(WHITE, (0.95, 0.75, 0.2, 1), (0.95, 0.75, 0.2, 1), size=0.8, comb=(0.85, 0.1, 0.1, 1)),
    "eagle": lambda: bird((0.38, 0.25, 0.14, 1), (0.95, 0.8, 0.2, 1), (0.95, 0.8, 0.2, 1), size=0.8,
                          white_head=True, wings=1.4),
}

MODELS = {
    "dog0": labrador, "dog1": husky, "dog2": dalmatian, "cat": cat, "boy": boy,
    "mouse": mouse, "rabbit": rabbit, "squirrel": squirrel, "frog": frog, "turtle": turtle, "lobster": lobster,
    "spider": spider, "snake": snake, **BIRDS,
    "car": car,
    "jeep": lambda: car(length=3.6, width=1.8, body=0.8, cabin=(1.7, 0.7, 1.9, -0.4), wheel=0.75, ride=0.3, boxy=0.2,
                        colour=(0.35, 0.5, 0.25, 1)),
    "van": lambda: car(length=4.4, width=1.9, body=1.0, cabin=(1.85, 0.8, 3.3, -0.4), wheel=0.65, ride=0.2, boxy=0.25,
                       colour=(0.9, 0.9, 0.92, 1)),
    "roadster": lambda: car(length=3.9, width=1.75, body=0.55, cabin=(1.4, 0.42, 1.2, -0.5), wheel=0.6, ride=0.12,
                            boxy=0.45, colour=(0.85, 0.12, 0.1, 1)),
    "truck": lambda: car(length=5.2, width=2.0, body=0.9, cabin=(1.9, 0.9, 1.6, 1.3), wheel=0.85, ride=0.35, boxy=0.2,
                         colour=(0.2, 0.35, 0.7, 1), bed=True),
    "vase": lambda: prop(vase), "glass": lambda: prop(glass), "bowl": lambda: prop(bowl),
    "sofa": lambda: prop(sofa), "bed": lambda: prop(bed), "table": lambda: prop(table),
}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for name, make in MODELS.items():
        path = os.path.join(HERE, name + ".glb")
        data = glb.to_bytes(make())
        if check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(path)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("not what scenes/models/make.py makes (run it): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
