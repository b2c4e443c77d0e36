#!/usr/bin/env python3
# Writes a letter's strokes on the app's real window with the X server's pointer (xdotool on an
# Xvfb display :99 of 430x932), with the stroke recorder on, so that the recorded strokes have gone
# the whole way a mouse's do. Each stroke follows the letter's pattern with a slow wobble of a few
# pixels, pixel rounding and uneven timing; "rough" adds a larger wobble and the flick of landing
# and lifting. Beside the recorder's file it appends, per stroke drawn, "<pattern> <stroke> <meant>"
# to FILE.labels for label.py.
#
#   tools/install-deps.sh xvfb xdotool
#   Xvfb :99 -screen 0 430x932x24 &
#   tools/strokes/drive-window.py PATTERN LESSON CHAR MODE [REPS] [FILE]
#
# LESSON and CHAR place the learner at the letter; MODE is plain, reversed or fragment (each stroke
# first drawn backwards or as its middle fifth, then right), optionally prefixed with "rough-".
import json, math, os, random, subprocess, sys, tempfile, time
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
letter, lesson, char, mode = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
rough = mode.startswith('rough')
if rough:
    mode = mode[len('rough-'):] if '-' in mode else 'plain'
reps = int(sys.argv[5]) if len(sys.argv) > 5 else 3
out = sys.argv[6] if len(sys.argv) > 6 else 'strokes.jsonl'
data = tempfile.mkdtemp(prefix='sseugi-record-')  # the learner's record for this run
env = dict(os.environ, DISPLAY=':99', XDG_DATA_HOME=data, QT_QPA_PLATFORM='xcb')
os.makedirs(data + '/Sseugi', exist_ok=True)
json.dump({"$type": "Userdata", "version": "0.1.0", "lessonIndex": lesson, "characterIndex": char,
           "appPhase": 2, "kanaSet": 2, "progress": [], "locIndex": 0},
          open(data + '/Sseugi/user.dat', 'w'))
pat = json.load(open(ROOT + '/content/Patterns/Hangul/%s.json' % letter))
app = subprocess.Popen([ROOT + '/build/bin/sseugi', '--size', '430x932', '--record-strokes', out],
                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
time.sleep(3)
def xdo(*a): subprocess.run(['xdotool'] + [str(x) for x in a], env=env, check=True)
X0, Y0, S = 25, 326, 380   # the drawing box in the window at 430x932
def scr(p): return X0 + p[0] * S, Y0 + (1 - p[1]) * S
xdo('mousemove', 215, 753); xdo('click', 1); time.sleep(1.0)
rnd = random.Random(hash((letter, mode)) & 0xffff)
def stroke(points):
    pts = [scr(p) for p in points]
    # resample along the path at ~2.5 px, with a slow wobble of a few px and pixel rounding
    seg = [0]
    for a, b in zip(pts, pts[1:]): seg.append(seg[-1] + math.dist(a, b))
    L = seg[-1]; n = max(4, int(L / 2.5))
    ph = [rnd.uniform(0, 6.28) for _ in range(4)]
    amp = rnd.uniform(2.0, 4.0) if rough else rnd.uniform(0.8, 2.2)
    path = []
    for k in range(n + 1):
        s = L * k / n; i = 1
        while i < len(seg) - 1 and seg[i] < s: i += 1
        t = 0 if seg[i] == seg[i-1] else (s - seg[i-1]) / (seg[i] - seg[i-1])
        x = pts[i-1][0] + (pts[i][0] - pts[i-1][0]) * t; y = pts[i-1][1] + (pts[i][1] - pts[i-1][1]) * t
        u = s / 150  # the wobble's waves by distance travelled, as a hand's are by time
        x += amp * math.sin(6.28 * 1.3 * u + ph[0]) + 0.5 * amp * math.sin(6.28 * 3.1 * u + ph[1])
        y += amp * math.sin(6.28 * 1.7 * u + ph[2]) + 0.5 * amp * math.sin(6.28 * 2.3 * u + ph[3])
        path.append((round(x), round(y)))
    if rough and len(path) > 3:
        # a hand's landing and lifting: a flick of 4 to 8 px turned off the stroke at an end
        def flick(end, near):
            a = math.atan2(end[1] - near[1], end[0] - near[0]) + rnd.choice([-1, 1]) * rnd.uniform(1.2, 2.4)
            l = rnd.uniform(4, 8)
            return [(round(end[0] + math.cos(a) * l * t / 2), round(end[1] + math.sin(a) * l * t / 2)) for t in (1, 2)]
        if rnd.random() < 0.6: path = flick(path[0], path[2])[::-1] + path
        if rnd.random() < 0.6: path = path + flick(path[-1], path[-3])
    xdo('mousemove', *path[0]); xdo('mousedown', 1)
    for q in path[1:]:
        xdo('mousemove', *q); time.sleep(rnd.uniform(0.004, 0.012))
    xdo('mouseup', 1); time.sleep(1.2)
strokes = [s['points'] for s in pat['strokes']]
labels = open(out + '.labels', 'a')
for r in range(reps):
    for i, s in enumerate(strokes):
        if r == 0 and mode == 'reversed':
            stroke(s[::-1]); labels.write('%s %d reversed\n' % (letter, i))
        if r == 0 and mode == 'fragment':
            n = len(s); stroke(s[int(n * 0.4):int(n * 0.6) + 1]); labels.write('%s %d fragment\n' % (letter, i))
        stroke(s); labels.write('%s %d correct\n' % (letter, i))
    time.sleep(2.5)
app.terminate(); app.wait()
