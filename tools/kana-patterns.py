#!/usr/bin/env python3
"""Builds the stroke patterns of the basic hiragana and katakana from stroke-order SVG files.

usage: tools/kana-patterns.py SVG_DIR [CONTENT_DIR]

SVG_DIR holds one file per character, named by its code point as five lower-case hex digits
(03042.svg for あ), in the layout of the KanjiVG data set: a 109 x 109 box, y down, one <path> per
stroke in writing order, each with an id ending in "-s<N>". The files themselves are not part of
the course; only the patterns derived from them are (see the CREDITS file beside them).

Each stroke's path is flattened, resampled to evenly spaced points (at least twenty, more on long
strokes so that a curve keeps its shape) and mapped into the unit square of the drawing area,
x right, y up. Like the Hangul letters, every character is centred and scaled so that its longer
side spans 0.12..0.88; its proportions are kept. The output is
CONTENT_DIR/Patterns/Hiragana/<romaji>.json and CONTENT_DIR/Patterns/Katakana/<romaji>.json.
Writing a file only when its bytes change keeps reruns quiet.
"""
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

# Hepburn romanisation in gojuon order, with the hiragana of each; the katakana is 0x60 above.
GOJUON = [
    ("a", "あ"), ("i", "い"), ("u", "う"), ("e", "え"), ("o", "お"),
    ("ka", "か"), ("ki", "き"), ("ku", "く"), ("ke", "け"), ("ko", "こ"),
    ("sa", "さ"), ("shi", "し"), ("su", "す"), ("se", "せ"), ("so", "そ"),
    ("ta", "た"), ("chi", "ち"), ("tsu", "つ"), ("te", "て"), ("to", "と"),
    ("na", "な"), ("ni", "に"), ("nu", "ぬ"), ("ne", "ね"), ("no", "の"),
    ("ha", "は"), ("hi", "ひ"), ("fu", "ふ"), ("he", "へ"), ("ho", "ほ"),
    ("ma", "ま"), ("mi", "み"), ("mu", "む"), ("me", "め"), ("mo", "も"),
    ("ya", "や"), ("yu", "ゆ"), ("yo", "よ"),
    ("ra", "ら"), ("ri", "り"), ("ru", "る"), ("re", "れ"), ("ro", "ろ"),
    ("wa", "わ"), ("wo", "を"), ("n", "ん"),
]
KATAKANA_OFFSET = 0x60

BOX = 109.0          # side of the source box
SPAN = 0.76          # the longer side of a character in the unit square (0.12..0.88)
MIN_POINTS = 20      # the fewest points of a pattern stroke
SPACING = 0.02       # the wanted distance between neighbouring points, in the unit square
MAX_POINTS = 101     # the recogniser resamples to 101 points: more would add nothing
CURVE_STEPS = 64     # line pieces per Bezier segment when flattening

TOKEN = re.compile(r"[MmCcSsLlHhVvZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def cubic(p0, p1, p2, p3, steps):
    out = []
    for k in range(1, steps + 1):
        t = k / steps
        u = 1 - t
        out.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return out


def flatten(d):
    """The polyline of an SVG path's d attribute: M, C, S, L, H, V and Z, absolute or relative.
    A second moveto inside one stroke's path is refused: a stroke is one continuous line."""
    tokens = TOKEN.findall(d)
    pts = []
    cur = (0.0, 0.0)
    start = None
    last_ctrl = None  # the second control point of the previous cubic, for S
    cmd = None
    i = 0

    def num():
        nonlocal i
        if i >= len(tokens) or tokens[i].isalpha():
            raise ValueError(f"path {d!r}: number expected")
        v = float(tokens[i])
        i += 1
        return v

    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
        elif cmd is None:
            raise ValueError(f"path {d!r}: starts without a command")
        rel = cmd.islower()
        c = cmd.upper()
        if c == "M":
            if pts:
                raise ValueError(f"path {d!r}: a stroke with two pieces")
            x, y = num(), num()
            cur = (cur[0] + x, cur[1] + y) if rel else (x, y)
            start = cur
            pts.append(cur)
            cmd = "l" if rel else "L"  # further pairs after a moveto are linetos
            last_ctrl = None
        elif c == "C":
            v = [num() for _ in range(6)]
            if rel:
                v = [v[k] + cur[k % 2] for k in range(6)]
            p1, p2, p3 = (v[0], v[1]), (v[2], v[3]), (v[4], v[5])
            pts += cubic(cur, p1, p2, p3, CURVE_STEPS)
            last_ctrl, cur = p2, p3
        elif c == "S":
            v = [num() for _ in range(4)]
            if rel:
                v = [v[k] + cur[k % 2] for k in range(4)]
            p1 = (2 * cur[0] - last_ctrl[0], 2 * cur[1] - last_ctrl[1]) if last_ctrl else cur
            p2, p3 = (v[0], v[1]), (v[2], v[3])
            pts += cubic(cur, p1, p2, p3, CURVE_STEPS)
            last_ctrl, cur = p2, p3
        elif c == "L":
            x, y = num(), num()
            cur = (cur[0] + x, cur[1] + y) if rel else (x, y)
            pts.append(cur)
            last_ctrl = None
        elif c == "H":
            x = num()
            cur = (cur[0] + x if rel else x, cur[1])
            pts.append(cur)
            last_ctrl = None
        elif c == "V":
            y = num()
            cur = (cur[0], cur[1] + y if rel else y)
            pts.append(cur)
            last_ctrl = None
        elif c == "Z":
            if start is not None:
                cur = start
                pts.append(cur)
            last_ctrl = None
        else:
            raise ValueError(f"path {d!r}: command {cmd} is not supported")
    if len(pts) < 2:
        raise ValueError(f"path {d!r}: fewer than two points")
    return pts


def length(pts):
    return sum(math.dist(pts[k], pts[k + 1]) for k in range(len(pts) - 1))


def resample(pts, n):
    """n points evenly spaced along the polyline, its first and last point included."""
    cum = [0.0]
    for k in range(len(pts) - 1):
        cum.append(cum[-1] + math.dist(pts[k], pts[k + 1]))
    total = cum[-1]
    if total == 0:
        return [pts[0]] * n
    out = []
    k = 0
    for j in range(n):
        s = total * j / (n - 1)
        while k < len(pts) - 2 and cum[k + 1] < s:
            k += 1
        seg = cum[k + 1] - cum[k]
        f = 0.0 if seg == 0 else min(1.0, max(0.0, (s - cum[k]) / seg))
        out.append((pts[k][0] + (pts[k + 1][0] - pts[k][0]) * f,
                    pts[k][1] + (pts[k + 1][1] - pts[k][1]) * f))
    return out


def strokes_of(svg_file):
    """The d attributes of the file's strokes, in the order of their -s<N> numbers."""
    tree = ET.parse(svg_file)
    found = []
    for el in tree.iter():
        if not el.tag.endswith("path"):
            continue
        m = re.search(r"-s(\d+)$", el.get("id", ""))
        if m and el.get("d"):
            found.append((int(m.group(1)), el.get("d")))
    found.sort()
    numbers = [n for n, _ in found]
    if numbers != list(range(1, len(found) + 1)):
        raise ValueError(f"{svg_file}: stroke numbers {numbers} are not 1..{len(found)}")
    return [d for _, d in found]


def pattern(pattern_id, svg_file):
    lines = [flatten(d) for d in strokes_of(svg_file)]
    if not lines:
        raise ValueError(f"{svg_file}: no strokes")
    xs = [p[0] for line in lines for p in line]
    ys = [p[1] for line in lines for p in line]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    side = max(max(xs) - min(xs), max(ys) - min(ys))
    scale = SPAN / side
    strokes = []
    for line in lines:
        # Centred on the drawing area, y flipped to point up.
        unit = [(0.5 + (x - cx) * scale, 0.5 - (y - cy) * scale) for x, y in line]
        n = max(MIN_POINTS, min(MAX_POINTS, math.ceil(length(unit) / SPACING) + 1))
        pts = resample(unit, n)
        strokes.append({"points": [[round(x, 4), round(y, 4)] for x, y in pts], "closedLine": False})
    return {"type": "StrokePattern", "id": pattern_id, "strokes": strokes,
            "useLinesOrder": True, "useLinesDirections": True}


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return False
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return True


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    svg_dir = argv[1]
    content = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
    written = missing = 0
    for script, offset in (("Hiragana", 0), ("Katakana", KATAKANA_OFFSET)):
        out_dir = os.path.join(content, "Patterns", script)
        os.makedirs(out_dir, exist_ok=True)
        for romaji, hira in GOJUON:
            code = ord(hira) + offset
            svg = os.path.join(svg_dir, f"{code:05x}.svg")
            if not os.path.exists(svg):
                print(f"{svg}: missing; no pattern for {script} {romaji}", file=sys.stderr)
                missing += 1
                continue
            p = pattern(f"{script.lower()}_{romaji}", svg)
            text = json.dumps(p, indent=2, ensure_ascii=False) + "\n"
            if write_if_changed(os.path.join(out_dir, romaji + ".json"), text):
                written += 1
    print(f"{2 * len(GOJUON) - missing} patterns, {written} written, {missing} missing")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
