#!/bin/sh
# Kills programs with SIGKILL at random moments while they save, and checks what is left on disk.
# One function per target, target_NAME ROUNDS, each printing its counts and failing on a loss:
#   store     sseugi-savestress plays a learner through the learner store (a stroke per turn of
#             its event loop, a commit per repetition of six, the place and every setting changed
#             with each commit) and is killed: user.dat must then hold exactly a committed
#             repetition, at least the last one the store reported on the disk and at most the
#             last one committed (no XP the store reported saved is lost, no repetition is half
#             counted, progress and settings come from one commit), and nothing but the save's
#             own temporary files may be left beside it, which a later start removes
#   settings  the first start after an update, which moves settings.json and the reminder's INI
#             file into the record, is killed: user.dat must be the old record or the migrated one
#             whole, and the old files stay as they were
#   editor    the diagram editor's saves and exports (tools/kill-diagram-editor.sh)
# CI runs it for a bounded number of rounds (.ci/run).
#   tools/kill-during-save.sh [ROUNDS] [BUILD] [TARGET...]
#       ROUNDS per target (default 300), build folder (default "build"), targets (default: all)
#
# Adding a target: write target_NAME ROUNDS using the helpers below (kill_soon, fail, note),
# add NAME to all_targets. A target leaves its files in a folder of its own under $work.
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-300}
build=${2:-build}
if [ $# -gt 2 ]; then shift 2; else set --; fi
all_targets="store settings editor"
targets=${*:-$all_targets}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# fail TARGET ROUND MESSAGE: reports a loss; the run goes on and fails at the end.
fail() {
    echo "$1 round $2: $3" >&2
    failures=$((failures + 1))
}

# note TEXT: one line of a target's counts.
note() {
    echo "$*"
}

# kill_soon PID MAX_MICROS: kills PID with SIGKILL after a random wait of up to MAX_MICROS
# microseconds, and reaps it.
kill_soon() {
    micros=$(($(od -An -N4 -tu4 /dev/urandom | tr -d ' ') % $2))
    sleep "$(printf '%d.%06d' $((micros / 1000000)) $((micros % 1000000)))"
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# need TOOL: the path of a built program, or a stop with a hint.
need() {
    [ -x "$build/bin/$1" ] || { echo "no $build/bin/$1: build first (make build BUILD=$build)" >&2; exit 2; }
    echo "$build/bin/$1"
}

target_store() {
    tool=$(need sseugi-savestress)
    data=$work/store
    mkdir -p "$data"
    file=$data/user.dat
    committed=0 reported=0 unreported=0 none=0 temps=0 left=0 commits=0
    r=0
    while [ "$r" -lt "$1" ]; do
        r=$((r + 1))
        "$tool" store "$data" >"$work/out" 2>"$work/err" &
        # Up to 80 ms: the record is created and loaded within the first few.
        kill_soon $! 80000
        start=$(sed -n 's/^start //p' "$work/out")
        saved=$(sed -n 's/^saved //p' "$work/out" | tail -n 1)
        last=$(sed -n 's/^commit //p' "$work/out" | tail -n 1)
        if [ -z "$start" ]; then
            # Killed before it had read the record: nothing of this round can be lost.
            [ -e "$file" ] || { none=$((none + 1)); continue; }
            start=$("$tool" check "$file" 2>/dev/null || echo 0)
        fi
        saved=${saved:-$start}
        last=${last:-$start}
        commits=$((commits + last - start))
        if [ ! -e "$file" ]; then
            if [ "$last" -eq 0 ]; then
                none=$((none + 1))
            else
                fail store "$r" "user.dat is gone (last saved: $saved)"
            fi
            continue
        fi
        if ! got=$("$tool" check "$file"); then
            keep=${TMPDIR:-/tmp}/kill-during-save-store-$r.dat
            cp "$file" "$keep"
            fail store "$r" "$got (kept as $keep)"
            rm -f "$file"
            continue
        fi
        if [ "$got" -lt "$saved" ]; then
            fail store "$r" "user.dat holds repetition $got, but $saved was reported saved"
        elif [ "$got" -gt "$last" ]; then
            fail store "$r" "user.dat holds repetition $got, but only $last was committed"
        elif [ "$got" -eq "$saved" ]; then
            reported=$((reported + 1))
        else
            unreported=$((unreported + 1)) # on the disk before the store could say so
        fi
        committed=$((committed + got - start))

        # A kill leaves at most the temporary of the save it interrupted, newer than the record;
        # the next save that lands makes them older and removes them (so do later starts), and
        # nothing else is ever there.
        temps=$((temps + $("$tool" clean "$data")))
        for f in "$data"/* "$data"/.[!.]*; do
            [ -e "$f" ] || continue
            [ "$f" = "$file" ] && continue
            case $(basename "$f") in
            user.dat.sseugi-unfinished-save-????????????????)
                # Only one older than the record is stale: one of the same instant may be in flight.
                [ -z "$(find "$file" -newer "$f")" ] ||
                    fail store "$r" "a stale temporary stayed: $(basename "$f")"
                ;;
            *)
                fail store "$r" "left behind: $(basename "$f")"
                left=$((left + 1))
                rm -rf "$f"
                ;;
            esac
        done
    done
    note "store: $1 rounds, $commits repetitions committed, $committed on the disk after the kills"
    note "store: after the kill: the last reported $reported, a later commit $unreported, no record yet $none"
    note "store: temporaries of interrupted saves removed at a later start: $temps; other files left: $left"
}

target_settings() {
    tool=$(need sseugi-savestress)
    old=0 new=0 r=0
    while [ "$r" -lt "$1" ]; do
        r=$((r + 1))
        data=$work/settings
        rm -rf "$data"
        "$tool" legacy "$data"
        "$tool" migrate "$data" >"$work/out" 2>"$work/err" &
        # The migration's one save lands within a few milliseconds of the start.
        kill_soon $! 25000
        if ! got=$("$tool" migrated "$data"); then
            fail settings "$r" "$got"
            continue
        fi
        [ "$got" = old ] && old=$((old + 1)) || new=$((new + 1))
        # The next start finds either record and ends with the migrated one.
        "$tool" migrate "$data" >/dev/null 2>&1
        [ "$("$tool" migrated "$data")" = new ] || fail settings "$r" "the next start did not migrate"
    done
    note "settings: $1 rounds; after the kill: the old record $old, the migrated record $new"
}

target_editor() {
    # In a subshell: the editor's script keeps its counts in variables of its own names.
    (
        export KILL_DIAGRAM_EDITOR_LIB=1
        # shellcheck disable=SC1091 # sourced from the repository's root
        . tools/kill-diagram-editor.sh
        kill_diagram_editor "$1" "$build"
    ) || fail editor "-" "torn, lost or left-over files (above)"
}

for t in $targets; do
    "target_$t" "$rounds"
done
[ "$failures" -eq 0 ] || { echo "kill-during-save: $failures failure(s)" >&2; exit 1; }
