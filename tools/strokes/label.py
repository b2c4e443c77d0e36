#!/usr/bin/env python3
# Labels a stroke recorder file with what each stroke was meant to be, for the recorded-stroke
# fixture (tests/data/strokes/README.md). LABELS has one line "<pattern> <stroke> <meant>" per
# stroke drawn, in order; a record is matched to the next label (within eight) whose stroke starts
# and ends where the record does, so strokes the surface never judged only skip their labels.
#
#   tools/strokes/label.py RECORDS LABELS OUT
import json, math, os, sys
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
recs = [json.loads(l) for l in open(sys.argv[1])]
labels = [l.split() for l in open(sys.argv[2])]
pats = {}
def pat(name):
    if name not in pats:
        pats[name] = [s['points'] for s in json.load(open(ROOT + '/content/Patterns/Hangul/%s.json' % name))['strokes']]
    return pats[name]
def ends(name, i, meant):
    s = pat(name)[i]
    if meant == 'reversed': s = s[::-1]
    if meant == 'fragment': n = len(s); s = s[int(n * 0.4):int(n * 0.6) + 1]
    return s[0], s[-1]
out = []; li = 0
for r in recs:
    if not r['fixedArea']:
        continue   # the free-shape check of a stroke already recorded
    pts = r['strokes'][-1]
    for k in range(li, min(li + 8, len(labels))):
        name, i, meant = labels[k][0], int(labels[k][1]), labels[k][2]
        a, b = ends(name, i, meant)
        if math.dist(a, pts[0]) < 0.06 and math.dist(b, pts[-1]) < 0.06:
            r2 = dict(r); r2['pattern'] = name; r2['stroke'] = i; r2['meant'] = meant
            out.append(r2); li = k + 1; break
    else:
        print('unmatched record', r['letter'], r['strokeIndex'], file=sys.stderr)
with open(sys.argv[3], 'w') as f:
    for r in out: f.write(json.dumps(r, ensure_ascii=False, sort_keys=True, separators=(',', ':')) + '\n')
print(len(recs), 'records,', len(out), 'labelled', file=sys.stderr)
