#!/bin/sh
# Builds the fuzz targets with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer and runs
# each for a bounded time:
#   recogniser_fuzz  the stroke recogniser; aborts on a NaN in a result or a disagreement with the
#                    reference recogniser
#   content_fuzz     the content loader (lesson, character, pattern, primitive and text table
#                    records); aborts when a loaded record breaks what the app relies on
#   record_fuzz      the learner's record read and fitted to the shipped course; aborts when a
#                    fitted record still names a phase, script, lesson, character or language
#                    the course does not have
#   progress_fuzz    an import of progress: a file read and checked as the import does; aborts
#                    when a file taken would still need fitting to the course or does not read
#                    back the same once exported again
#   settings_fuzz    the learner's settings: the record's settings section and the settings.json
#                    of earlier versions, fitted to the shipped course; aborts when a fitted
#                    position is not a place in its script's course or the settings do not read
#                    back
# Fails on a crash, a hang, a sanitizer report or such an abort.
#   FUZZ_SECONDS   run time of each target in seconds (default 60)
#   FUZZ_TARGETS   the targets to run (default "recogniser content record settings progress")
#   FUZZ_BUILD     build and corpus directory (default build-fuzz)
# shellcheck disable=SC2317 # the build functions are called by name, as build_$target
set -eu
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
targets=${FUZZ_TARGETS:-recogniser content record settings progress}
out=${FUZZ_BUILD:-build-fuzz}
mkdir -p "$out"

flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
# The content loader is Qt code: Qt's headers want position-independent code, and its records
# hold Qt Gui types; Assets.h declares the image provider, hence Quick and Svg.
qt_modules="Qt6Core Qt6Gui Qt6Quick Qt6Svg"

# libFuzzer needs clang and the compiler-rt runtime; install them when a trivial target won't link.
probe_ok() {
    command -v clang++ >/dev/null 2>&1 || return 1
    command -v pkg-config >/dev/null 2>&1 || return 1
    # shellcheck disable=SC2086
    pkg-config --exists $qt_modules || return 1
    printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' \
        >"$out/probe.cpp"
    # shellcheck disable=SC2086
    clang++ $flags "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1
}

if ! probe_ok; then
    tools/install-deps.sh clang libclang-rt-14-dev pkg-config qt6-base-dev qt6-declarative-dev \
        qt6-svg-dev
    probe_ok || { echo "fuzz/run.sh: clang cannot build a libFuzzer target" >&2; exit 1; }
fi

build_recogniser() {
    # shellcheck disable=SC2086
    clang++ $flags -Isrc -Itests/drawing/recogniser \
        fuzz/recogniser_fuzz.cpp \
        src/drawing/recogniser/MatchScore.cpp \
        src/drawing/recogniser/StrokeGeometry.cpp \
        src/drawing/recogniser/Recogniser.cpp \
        src/drawing/recogniser/ThreadWork.cpp \
        tests/drawing/recogniser/ReferenceRecogniser.cpp \
        -o "$out/recogniser_fuzz"
}

# build_qt NAME SOURCE...: one object per source, compiled side by side (Qt's headers make each
# one slow), linked into $out/NAME_fuzz.
build_qt() {
    name=$1
    shift
    mkdir -p "$out/$name-obj"
    pids=""
    objs=""
    for src in "$@"; do
        obj="$out/$name-obj/$(basename "$src" .cpp).o"
        # shellcheck disable=SC2046,SC2086
        clang++ $flags -fPIC -Isrc -DSSEUGI_CONTENT_DIR="\"$PWD/content\"" \
            $(pkg-config --cflags $qt_modules) -c "$src" -o "$obj" &
        pids="$pids $!"
        objs="$objs $obj"
    done
    ok=0
    for pid in $pids; do
        wait "$pid" || ok=1
    done
    [ "$ok" -eq 0 ] || return 1
    # shellcheck disable=SC2046,SC2086
    clang++ $flags $objs $(pkg-config --libs $qt_modules) -o "$out/${name}_fuzz"
}

build_content() {
    build_qt content fuzz/content_fuzz.cpp src/core/Content.cpp src/platform/Assets.cpp \
        src/platform/SafeFile.cpp src/platform/Log.cpp
}

build_record() {
    build_qt record fuzz/record_fuzz.cpp src/core/Userdata.cpp src/core/LearnerSettings.cpp \
        src/memory/Memory.cpp src/hangul/Syllable.cpp src/core/CourseFit.cpp src/core/Course.cpp src/core/Content.cpp src/platform/Assets.cpp \
        src/platform/SafeFile.cpp src/platform/Log.cpp
}

build_settings() {
    build_qt settings fuzz/settings_fuzz.cpp src/core/Userdata.cpp src/core/LearnerSettings.cpp \
        src/memory/Memory.cpp src/hangul/Syllable.cpp src/core/CourseFit.cpp src/core/Course.cpp src/core/Content.cpp src/platform/Assets.cpp \
        src/platform/SafeFile.cpp src/platform/Log.cpp
}

build_progress() {
    build_qt progress fuzz/progress_fuzz.cpp src/core/ProgressFile.cpp src/core/Userdata.cpp \
        src/core/LearnerSettings.cpp src/memory/Memory.cpp src/hangul/Syllable.cpp \
        src/core/CourseFit.cpp src/core/Course.cpp src/core/Content.cpp src/platform/Assets.cpp \
        src/platform/SafeFile.cpp src/platform/Log.cpp
}

# Exports as the app writes them, and a record inside another app's envelope.
progress_seeds() {
    seeds="$out/progress-seeds"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    # shellcheck disable=SC2016 # no expansion meant
    record='{"$type": "Userdata", "version": "0.1.0", "lessonIndex": 0, "characterIndex": 1, "appPhase": 2, "kanaSet": 2, "progress": [{"$type": "CharProg", "exp": 120, "kana": "ㅣ", "lessonSecs": 40}], "locIndex": 3, "recordVersion": 3, "settings": {"$type": "Settings", "scripts": {}, "leftHanded": true, "strictSizeAndPlace": false}, "cards": [{"$type": "Card", "script": "Hangul", "letter": "ㅣ", "stability": 3.173, "difficulty": 5.28, "lastReview": 1767225600, "due": 1767499747, "reps": 1, "lapses": 0}], "reviews": [{"$type": "Review", "at": 1767225600, "script": "Hangul", "letter": "ㅣ", "grade": 3, "firstTry": true, "xp": 12}]}'
    # shellcheck disable=SC2016
    printf '{"$type": "SseugiProgress", "app": "Sseugi", "formatVersion": 1, "exported": "2026-12-31T17:00:00Z", "record": %s}' "$record" >"$seeds/export"
    # shellcheck disable=SC2016
    printf '{"$type": "SseugiProgress", "app": "Other", "formatVersion": 1, "record": %s}' "$record" >"$seeds/other"
}

settings_seeds() {
    seeds="$out/settings-seeds"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    n=0
    for reader in '\000' '\001'; do
        for place in '"lessonIndex": 1, "characterIndex": 0, "appPhase": 2' \
            '"lessonIndex": 2147483647, "characterIndex": 0, "appPhase": 2' \
            '"lessonIndex": 3, "characterIndex": 99, "appPhase": 3'; do
            # shellcheck disable=SC2059,SC2016 # the reader's byte leads the format; no expansion
            printf "$reader"'{"$type": "Settings", "scripts": {"Hiragana": {%s}, "Katakana": {%s}, "Hangul": {%s}}, "leftHanded": true, "reminderTime": "2030-01-02T03:04:00Z"}' \
                "$place" "$place" "$place" >"$seeds/$n"
            n=$((n + 1))
        done
    done
}

record_seeds() {
    seeds="$out/record-seeds"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    n=0
    for phase in 0 1 2 3 7 8 5; do
        printf '{"$type": "Userdata", "version": "0.1.0", "lessonIndex": %d, "characterIndex": 1, "appPhase": %d, "kanaSet": 2, "progress": [{"$type": "CharProg", "exp": 5, "kana": "x", "lessonSecs": 3}], "locIndex": 1}' \
            "$n" "$phase" >"$seeds/$n"
        n=$((n + 1))
    done
    # The memory model's cards and the review log (record version 3).
    for at in 1767225600 0 253402300799; do
        printf '{"$type": "Userdata", "version": "0.1.0", "lessonIndex": 1, "appPhase": 2, "kanaSet": 2, "locIndex": 0, "recordVersion": 3, "cards": [{"$type": "Card", "script": "Hangul", "letter": "x", "stability": 3.173, "difficulty": 5.28, "lastReview": %d, "due": %d, "reps": 2, "lapses": 1}, {"$type": "Card", "script": "Hiragana", "word": "xy", "stability": 0.4, "difficulty": 10, "lastReview": %d, "due": %d, "reps": 1, "lapses": 0}], "reviews": [{"$type": "Review", "at": %d, "script": "Hangul", "letter": "x", "grade": 3, "firstTry": true, "xp": 10}, {"$type": "Review", "at": %d, "script": "Hiragana", "word": "xy", "grade": 1, "firstTry": false, "xp": 0}]}' \
            "$at" "$at" "$at" "$at" "$at" "$at" >"$seeds/$n"
        n=$((n + 1))
    done
    # The words written in the lessons' "Words" stage (record version 3).
    printf '{"$type": "Userdata", "version": "0.1.0", "lessonIndex": 2, "appPhase": 3, "kanaSet": 2, "locIndex": 0, "recordVersion": 3, "wordsWritten": ["\xea\xb3\xa0\xea\xb8\xb0", "\xeb\x88\x88", 7, ""]}' >"$seeds/$n"
}

content_seeds() {
    seeds="$out/content-seeds"
    rm -rf "$seeds"
    mkdir -p "$seeds"
    n=0
    for f in tests/data/course/Lessons/*/*.json tests/data/course/Characters/*/*.json \
        tests/data/course/Patterns/*/*.json tests/data/course/Primitives/*.json \
        tests/data/numbers/*/*.json tests/data/numbers/*/*/*.json tests/data/gaps/*/*/*.json; do
        case $f in
        */Lessons/*) kind='\000' ;;
        */Characters/*) kind='\001' ;;
        */Patterns/*) kind='\002' ;;
        *) kind='\003' ;;
        esac
        # shellcheck disable=SC2059
        { printf "$kind"; cat "$f"; } >"$seeds/$n"
        n=$((n + 1))
    done
    { printf '\004'; head -n 20 tests/data/course/Localisation/TextStrings.tsv; } >"$seeds/tsv"
}

# The targets build side by side.
builds=""
for target in $targets; do
    echo "building $out/${target}_fuzz"
    "build_$target" &
    builds="$builds $!"
done
for pid in $builds; do
    wait "$pid" || { echo "fuzz/run.sh: a fuzz target did not build" >&2; exit 1; }
done

status=0
for target in $targets; do
    corpus="$out/corpus-$target"
    mkdir -p "$corpus"
    extra=""
    if [ "$target" = content ]; then
        content_seeds
        extra="$out/content-seeds -dict=fuzz/content.dict -max_len=8192"
    elif [ "$target" = record ]; then
        record_seeds
        extra="$out/record-seeds -dict=fuzz/record.dict -max_len=4096"
    elif [ "$target" = progress ]; then
        progress_seeds
        extra="$out/progress-seeds -dict=fuzz/record.dict -max_len=4096"
    elif [ "$target" = settings ]; then
        settings_seeds
        extra="$out/settings-seeds -dict=fuzz/settings.dict -max_len=2048"
    else
        extra="-max_len=2048 -len_control=20"
    fi
    echo "fuzzing ${target}_fuzz for ${seconds}s"
    log="$out/$target.log"
    run=0
    # shellcheck disable=SC2086
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$out/${target}_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$out/$target-" $extra "$corpus" >"$log" 2>&1 || run=$?
    tail -n 3 "$log"
    if [ "$run" -ne 0 ] || grep -q -e 'runtime error' -e 'ERROR: AddressSanitizer' \
        -e 'ERROR: libFuzzer' -e "${target}_fuzz:" "$log"; then
        echo "fuzz/run.sh: ${target}_fuzz FAILED (status $run); see $log and $out/$target-*" >&2
        status=1
    else
        echo "fuzz/run.sh: ${target}_fuzz: no crash, hang or sanitizer report in ${seconds}s"
    fi
done
exit $status
