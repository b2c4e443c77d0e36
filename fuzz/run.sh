#!/bin/sh
# Builds the recogniser fuzz target with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# and runs it for a bounded time. Fails on a crash, a sanitizer report, a NaN in a result or a
# disagreement with the reference recogniser (the target aborts on the last two).
#   FUZZ_SECONDS   run time in seconds (default 90)
#   FUZZ_BUILD     build and corpus directory (default build-fuzz)
set -eu
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-90}
out=${FUZZ_BUILD:-build-fuzz}
mkdir -p "$out/corpus"

flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"

# libFuzzer needs clang and the compiler-rt runtime; install them when a trivial target won't link.
probe_ok() {
    command -v clang++ >/dev/null 2>&1 || return 1
    printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
        'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' \
        >"$out/probe.cpp"
    # shellcheck disable=SC2086
    clang++ $flags "$out/probe.cpp" -o "$out/probe" >/dev/null 2>&1
}

if ! probe_ok; then
    tools/install-deps.sh clang libclang-rt-14-dev
    probe_ok || { echo "fuzz/run.sh: clang cannot build a libFuzzer target" >&2; exit 1; }
fi

echo "building $out/recogniser_fuzz"
# shellcheck disable=SC2086
clang++ $flags -Isrc -Itests/drawing/recogniser \
    fuzz/recogniser_fuzz.cpp \
    src/drawing/recogniser/MatchScore.cpp \
    src/drawing/recogniser/StrokeGeometry.cpp \
    src/drawing/recogniser/Recogniser.cpp \
    tests/drawing/recogniser/ReferenceRecogniser.cpp \
    -o "$out/recogniser_fuzz"

echo "fuzzing for ${seconds}s"
log="$out/fuzz.log"
status=0
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$out/recogniser_fuzz" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -max_len=2048 -len_control=20 -artifact_prefix="$out/" "$out/corpus" >"$log" 2>&1 ||
    status=$?

tail -n 5 "$log"
if [ "$status" -ne 0 ] || grep -q -e 'runtime error' -e 'ERROR: AddressSanitizer' \
    -e 'ERROR: libFuzzer' -e 'recogniser_fuzz:' "$log"; then
    echo "fuzz/run.sh: FAILED (status $status); see $log and the crash-* files in $out" >&2
    exit 1
fi
echo "fuzz/run.sh: no crash, sanitizer report or NaN in ${seconds}s"
