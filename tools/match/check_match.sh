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

# Coordinates are single-precision floats: the largest one is accepted, anything beyond is refused
# wherever it stands, rather than turning into an infinity that matches or not by accident.
request() { # pattern coordinate, drawn coordinate
    printf '{"patterns": [{"id": "p", "strokes": [{"points": [[0, 0], [%s, 1]]}]}],
        "strokes": [{"points": [[0, 0], [%s, 1]]}], "normaliseScale": true}' "$1" "$2"
}
for ok in 3.4e38 -3.4028234e38 1e-50; do
    request 1 "$ok" | "$match" >/dev/null 2>&1 || fail "coordinate $ok: refused"
done
for far in 1e39 -3.5e38 1e308; do
    for where in pattern drawing; do
        if [ $where = pattern ]; then req=$(request "$far" 1); else req=$(request 1 "$far"); fi
        err=$(printf '%s' "$req" | "$match" 2>&1 >/dev/null)
        code=$?
        [ $code -eq 2 ] || fail "coordinate $far in the $where: exit status $code"
        case $err in
        *"beyond the range of a single-precision float"*) ;;
        *) fail "coordinate $far in the $where: message '$err'" ;;
        esac
    done
done

# Input size is bounded: an endless stream is cut off at the bound with a message.
err=$(timeout 20 "$match" </dev/zero 2>&1 >/dev/null)
code=$?
[ $code -eq 2 ] || fail "endless input: exit status $code"
case $err in
*"input is larger than"*) ;;
*) fail "endless input: message '$err'" ;;
esac

[ $status -eq 0 ] && echo "sseugi-match checks passed"
exit $status
