#!/bin/sh
# Developer check, not run in CI: starts a program that saves the learner's record in a loop
# (sseugi-savestress, through UserdataFile::write), kills it with SIGKILL at a random moment, and
# checks that user.dat is then the last record saved or the one being saved, whole, and that
# nothing is left beside it once the app's start-up clean-up of interrupted saves has run.
# Repeats, and prints the counts.
#   tools/kill-during-save.sh [ROUNDS] [BUILD]     (default: 300 rounds, build folder "build")
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-300}
build=${2:-build}
tool=$build/bin/sseugi-savestress
[ -x "$tool" ] || { echo "no $tool: build first (make build BUILD=$build)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
file=$data/user.dat

old=0 new=0 none=0 bad=0 leftovers=0 saves=0 interrupted=0
expected=0 # the record in the file after the last round (0: no file yet)
r=0
while [ $r -lt "$rounds" ]; do
    r=$((r + 1))
    "$tool" save "$data" >"$work/out" 2>"$work/err" &
    pid=$!
    # Up to 60 ms: the first saves land a few milliseconds after the start.
    micros=$(($(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 60000))
    sleep "$(printf '0.%06d' "$micros")"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -s "$work/err" ]; then
        echo "round $r: the saving program failed: $(cat "$work/err")" >&2
        exit 1
    fi

    # The last number the program reported (start N, then saved N+1, ...), if it got that far.
    last=$(sed -n 's/^start //p; s/^saved //p' "$work/out" | tail -n 1)
    [ -n "$last" ] || last=$expected
    start=$(sed -n 's/^start //p' "$work/out")
    [ -n "$start" ] && saves=$((saves + last - start))

    if [ ! -e "$file" ]; then
        if [ "$last" -eq 0 ]; then
            none=$((none + 1))
        else
            echo "round $r: user.dat is gone (last saved: $last)" >&2
            bad=$((bad + 1))
        fi
    elif got=$("$tool" check "$file"); then
        if [ "$got" -eq "$last" ]; then
            old=$((old + 1))
        elif [ "$got" -eq $((last + 1)) ]; then
            new=$((new + 1))
        else
            echo "round $r: user.dat holds record $got, expected $last or $((last + 1))" >&2
            bad=$((bad + 1))
        fi
        expected=$got
    else
        keep=${TMPDIR:-/tmp}/kill-during-save-round-$r.dat
        cp "$file" "$keep"
        echo "round $r: $got (kept as $keep)" >&2
        bad=$((bad + 1))
        rm -f "$file"
        expected=0
    fi

    # A kill can leave the save's temporary file; the app removes it at its next start.
    cleaned=$("$tool" clean "$data")
    interrupted=$((interrupted + cleaned))
    for f in "$data"/* "$data"/.[!.]*; do
        [ -e "$f" ] || continue
        [ "$f" = "$file" ] && continue
        echo "round $r: left behind: $(basename "$f")" >&2
        leftovers=$((leftovers + 1))
        rm -rf "$f"
    done
done

echo "rounds: $rounds, saves completed: $saves"
echo "after the kill: old record $old, new record $new, no record yet $none, torn or wrong $bad"
echo "temporary files of interrupted saves removed at the next start: $interrupted"
echo "other files left behind: $leftovers"
[ $bad -eq 0 ] && [ $leftovers -eq 0 ]
