#!/bin/sh
# Kills the diagram editor's saves: starts a program that saves a diagram and exports its bitmaps
# in a loop through the editor's own controller (sseugi-diagram-savestress), kills it with SIGKILL
# at a random moment, and checks that k.json is then the last diagram saved or the one being
# saved, whole, that every bitmap beside it is a whole picture, and that nothing else is left in
# the folder once the editor's clean-up of interrupted writes (run by its next save) has run.
# Repeats, and prints the counts; exit status 1 on any torn, lost or left-over file.
#   tools/kill-diagram-editor.sh [ROUNDS] [BUILD]    (default: 100 rounds, build folder "build")
# Another script may source it with KILL_DIAGRAM_EDITOR_LIB=1 set and call
# kill_diagram_editor ROUNDS BUILD itself.
set -eu

kill_diagram_editor() {
    rounds=$1
    build=$2
    tool=$build/bin/sseugi-diagram-savestress
    [ -x "$tool" ] || { echo "no $tool: build first (make build BUILD=$build)" >&2; return 2; }
    work=$(mktemp -d)
    data=$work/data
    mkdir "$data"
    file=$data/k.json
    old=0 new=0 none=0 bad=0 leftovers=0 saves=0 interrupted=0
    expected=0 # the diagram in the file after the last round (0: no file yet)
    r=0
    while [ $r -lt "$rounds" ]; do
        r=$((r + 1))
        "$tool" save "$data" >"$work/out" 2>"$work/err" &
        pid=$!
        # Up to 150 ms: the program starts in a few tens of milliseconds, then saves every few.
        micros=$(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % 150000))
        sleep "$(printf '0.%06d' "$micros")"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        if [ -s "$work/err" ]; then
            echo "round $r: the saving program failed: $(cat "$work/err")" >&2
            rm -rf "$work"
            return 1
        fi
        last=$(sed -n 's/^start //p; s/^saved //p' "$work/out" | tail -n 1)
        [ -n "$last" ] || last=$expected
        start=$(sed -n 's/^start //p' "$work/out")
        [ -n "$start" ] && saves=$((saves + last - start))

        if [ ! -e "$file" ]; then
            if [ "$last" -eq 0 ]; then
                none=$((none + 1))
            else
                echo "round $r: k.json is gone (last saved: $last)" >&2
                bad=$((bad + 1))
            fi
        elif got=$("$tool" check "$data"); then
            if [ "$got" -eq "$last" ]; then
                old=$((old + 1))
            elif [ "$got" -eq $((last + 1)) ]; then
                new=$((new + 1))
            else
                echo "round $r: k.json holds diagram $got, expected $last or $((last + 1))" >&2
                bad=$((bad + 1))
            fi
            expected=$got
        else
            keep=${TMPDIR:-/tmp}/kill-diagram-editor-round-$r
            rm -rf "$keep" && cp -r "$data" "$keep"
            echo "round $r: $got (kept in $keep)" >&2
            bad=$((bad + 1))
            rm -rf "$data" && mkdir "$data"
            expected=0
        fi

        cleaned=$("$tool" clean "$data")
        interrupted=$((interrupted + cleaned))
        for f in "$data"/* "$data"/.[!.]*; do
            [ -e "$f" ] || continue
            case $(basename "$f") in
            k.json | k_[0-9].png) continue ;;
            esac
            echo "round $r: left behind: $(basename "$f")" >&2
            leftovers=$((leftovers + 1))
            rm -rf "$f"
        done
    done
    rm -rf "$work"
    echo "diagram editor: rounds: $rounds, saves completed: $saves"
    echo "diagram editor: after the kill: old diagram $old, new diagram $new, none yet $none," \
        "torn or wrong $bad, files left behind $leftovers"
    echo "diagram editor: temporary files of interrupted writes removed by the next save:" \
        "$interrupted"
    [ $bad -eq 0 ] && [ $leftovers -eq 0 ]
}

if [ -z "${KILL_DIAGRAM_EDITOR_LIB:-}" ]; then
    cd "$(dirname "$0")/.."
    kill_diagram_editor "${1:-100}" "${2:-build}"
fi
