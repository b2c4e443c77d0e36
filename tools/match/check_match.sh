#!/bin/sh
# Checks sseugi-match end to end: a drawing that matches, one that matches nothing, and malformed
# requests. Usage: check_match.sh path/to/sseugi-match
set -u
match=$1
status=0

fail() {
    echo "FAIL: $1" >&2
    status=1
}

line='{"points": [[0.1, 0.2], [0.9, 0.7]], "closedLine": false}'

if ! out=$(printf '{"patterns": [{"id": "other", "strokes": [{"points": [[0.5, 0], [0.5, 1]]}]},
    {"id": "ga \\"1\\"", "strokes": [%s], "useLinesOrder": true, "useLinesDirections": true}],
    "strokes": [%s], "normaliseScale": false, "fullCharacterRecognition": false}' "$line" "$line" |
    "$match"); then
    fail "good request: exit status"
fi
expected='{"id": "ga \"1\"", "positionDistance": 0, "curvatureDistance": 0, "angleDistance": 0, "score": 1}'
[ "$out" = "$expected" ] || fail "good request printed: $out"

out=$(printf '{"patterns": [{"id": "two", "strokes": [%s, %s]}], "strokes": [%s]}' \
    "$line" "$line" "$line" | "$match")
expected='{"id": null, "positionDistance": 3.40282347e+38, "curvatureDistance": 3.40282347e+38, "angleDistance": 3.40282347e+38, "score": 0}'
[ "$out" = "$expected" ] || fail "no match printed: $out"

for bad in '{"patterns": [' '[1, 2]' '{"strokes": []}' \
    '{"patterns": [], "strokes": [{"points": [[0, "a"]]}]}' \
    '{"patterns": [{"id": 3, "strokes": []}], "strokes": []}'; do
    err=$(printf '%s' "$bad" | "$match" 2>&1 >/dev/null)
    code=$?
    [ $code -eq 2 ] || fail "malformed request '$bad': exit status $code"
    [ -n "$err" ] || fail "malformed request '$bad': no message"
done

[ $status -eq 0 ] && echo "sseugi-match checks passed"
exit $status
