#!/bin/sh
# Lints every QML module the build defines (each floor's and the diagram editor's) through CMake's
# all_qmllint target; any warning fails, also one that the linter reports with a zero exit code.
# Usage: tools/qmllint.sh [BUILD_DIR]   (default: build, configured already)
set -eu
cd "$(dirname "$0")/.."
BUILD=${1:-build}
status=0
out=$(cmake --build "$BUILD" --target all_qmllint 2>&1) || status=$?
if [ "$status" -ne 0 ] || printf '%s\n' "$out" | grep -q '^Warning:'; then
    printf '%s\n' "$out" | grep -v '^\[' >&2
    echo "qmllint: $(printf '%s\n' "$out" | grep -c '^Warning:') warnings" \
        "(CONTRIBUTING.md, \"List screens and typed QML\", says how to meet them)" >&2
    exit 1
fi
echo "qmllint: no warnings"
