#!/usr/bin/env python3
"""Writes first drafts of the Hangul letters' position variants from their plain patterns.

A consonant written beside a vertical vowel (가, 사, 자) is not its plain shape squeezed: ㄱ and ㅋ
bend their tail down and to the left, towards the vowel's foot, and ㅅ ㅈ ㅊ (and the doubled ㅆ
ㅉ, ㄲ) pull their right leg in, short and high, so the vowel keeps its room. And in a block the
top tick of ㅎ and ㅊ does not shrink with the letter: it stays a short dash, slanted down to the
right, still long enough to be written (하, 한, 친; and in a wide, short place, above a horizontal
or combined vowel or as a final: 화, 최, 좋, 꽃). Each draft keeps the plain pattern's strokes, their order and their direction, and
moves only what handwriting moves; the rest of each stroke is the plain one, point for point.

    tools/hangul-variants.py [--force] [CONTENT_DIR]

writes CONTENT_DIR/Patterns/Hangul/Variants/<letter>_beside.json and <letter>_wide.json in the
diagram editor's pattern
format, leaving an existing file alone unless --force: a variant mended in the editor
(`sseugi-diagram-editor`, pattern field "Hangul/Variants/g_beside") is the one that counts. Run
`sseugi-content check` afterwards, and look at the blocks (`sseugi-content blocks 가사자`).
"""
import json
import math
import os
import sys


def resample(path, n):
    """n points evenly spaced along the polyline path."""
    lengths = [0.0]
    for a, b in zip(path, path[1:]):
        lengths.append(lengths[-1] + math.dist(a, b))
    total = lengths[-1]
    out, k = [], 0
    for i in range(n):
        s = total * i / (n - 1)
        while k < len(path) - 2 and lengths[k + 1] < s:
            k += 1
        span = lengths[k + 1] - lengths[k]
        t = 0.0 if span == 0 else (s - lengths[k]) / span
        a, b = path[k], path[k + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def bezier(p0, p1, p2, steps=40):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def bent_giyeok(stroke, end_x, end_y):
    """ㄱ's stroke with its tail bent: the bar as it is, then down from the corner and curving
    left to (end_x, end_y)."""
    pts = [tuple(p) for p in stroke]
    corner = max(range(len(pts)), key=lambda i: pts[i][0] + pts[i][1] * 0.01)
    bar = pts[:corner + 1]
    cx, cy = pts[corner]
    # The tail leaves the corner going straight down, then sweeps into the curve.
    tail = bezier((cx, cy), (cx, end_y + (cy - end_y) * 0.25), (end_x, end_y))
    bar_part = resample(bar, max(2, len(bar)))
    tail_part = resample(tail, max(2, len(pts) - len(bar) + 1))
    return bar_part + tail_part[1:]


def shortened(stroke, keep_to):
    """A straight leg from its own start towards keep_to: the same way, a shorter reach."""
    return resample([tuple(stroke[0]), keep_to], len(stroke))


def variants(plain):
    g, k, kk = plain["g"]["strokes"], plain["k"]["strokes"], plain["kk"]["strokes"]
    s, ss = plain["s"]["strokes"], plain["ss"]["strokes"]
    j, jj, ch = plain["j"]["strokes"], plain["jj"]["strokes"], plain["ch"]["strokes"]
    out = {}
    out["g"] = [bent_giyeok(g[0]["points"], 0.32, 0.12)]
    # ㅋ: its bar ends on the bent tail, where the plain one ended on the straight one.
    k0 = bent_giyeok(k[0]["points"], 0.32, 0.12)
    bar_y = k[1]["points"][0][1]
    tail_x = min((p for p in k0 if p[1] <= bar_y + 1e-9), key=lambda p: bar_y - p[1])[0]
    out["k"] = [k0, resample([tuple(k[1]["points"][0]), (tail_x - 0.02, bar_y)],
                             len(k[1]["points"]))]
    # ㄲ: the first ㄱ bends a little (its neighbour is close), the second as ㄱ does.
    out["kk"] = [bent_giyeok(kk[0]["points"], 0.28, 0.14),
                 bent_giyeok(kk[1]["points"], 0.64, 0.12)]
    out["s"] = [s[0]["points"], shortened(s[1]["points"], (0.66, 0.30))]
    out["ss"] = [ss[0]["points"], shortened(ss[1]["points"], (0.36, 0.30)),
                 ss[2]["points"], shortened(ss[3]["points"], (0.80, 0.30))]
    out["j"] = [j[0]["points"], shortened(j[1]["points"], (0.72, 0.30))]
    out["jj"] = [jj[0]["points"], shortened(jj[1]["points"], (0.40, 0.30)),
                 jj[2]["points"], shortened(jj[3]["points"], (0.82, 0.30))]
    out["ch"] = [tick(ch[0]["points"]), ch[1]["points"], shortened(ch[2]["points"], (0.72, 0.27))]
    h = plain["h"]["strokes"]
    out["h"] = [tick(h[0]["points"]), h[1]["points"], h[2]]
    return out


def tick(stroke):
    """The top tick of ㅎ or ㅊ as a block writes it: a short dash slanted down to the right,
    long enough to stay a stroke when the letter is small."""
    x = stroke[0][0]
    return resample([(x - 0.08, 0.96), (x + 0.08, 0.80)], len(stroke))


def wide_variants(plain):
    """ㅎ and ㅊ for a wide, short place: the tick slanted and long enough to stay a stroke."""
    h, ch = plain["h"]["strokes"], plain["ch"]["strokes"]
    return {"h": [tick(h[0]["points"]), h[1]["points"], h[2]],
            "ch": [tick(ch[0]["points"]), ch[1]["points"], ch[2]["points"]]}


def to_json(pattern_id, strokes):
    """The record as the diagram editor writes it."""
    def num(v):
        return repr(round(float(v), 4)).rstrip("0").rstrip(".") if v else "0"
    lines = ['{', '  "type": "StrokePattern",', '  "id": %s,' % json.dumps(pattern_id),
             '  "strokes": [']
    for i, stroke in enumerate(strokes):
        # A stroke is its points, or a plain stroke record kept whole (a closed ㅇ stays closed).
        pts = stroke["points"] if isinstance(stroke, dict) else stroke
        closed = isinstance(stroke, dict) and stroke.get("closedLine", False)
        points = ", ".join("[%s, %s]" % (num(x), num(y)) for x, y in pts)
        lines.append('    {')
        lines.append('      "points": [%s],' % points)
        lines.append('      "closedLine": %s' % ("true" if closed else "false"))
        lines.append('    }' + ("," if i + 1 < len(strokes) else ""))
    lines += ['  ],', '  "useLinesOrder": true,', '  "useLinesDirections": true', '}']
    return "\n".join(lines) + "\n"


def main():
    args = [a for a in sys.argv[1:] if a != "--force"]
    force = "--force" in sys.argv[1:]
    content = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "content")
    folder = os.path.join(content, "Patterns", "Hangul")
    plain = {}
    for name in ("g", "k", "kk", "s", "ss", "j", "jj", "ch", "h"):
        with open(os.path.join(folder, name + ".json"), encoding="utf-8") as f:
            plain[name] = json.load(f)
    out_dir = os.path.join(folder, "Variants")
    os.makedirs(out_dir, exist_ok=True)
    drafts = [(n + "_beside", s) for n, s in variants(plain).items()]
    drafts += [(n + "_wide", s) for n, s in wide_variants(plain).items()]
    for name, strokes in drafts:
        path = os.path.join(out_dir, name + ".json")
        if os.path.exists(path) and not force:
            print("kept", path)
            continue
        with open(path, "w", encoding="utf-8") as f:
            f.write(to_json("hangul_" + name, strokes))
        print("wrote", path)


if __name__ == "__main__":
    main()
