#!/bin/sh
# Checks what the package installs as a desktop app: the desktop entry, the store listing (and its
# pictures) and the package itself, each with its own validator, failing on any error or warning.
#   tests/package/lint-test.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: lint-test.sh BUILD_DIR}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
"$top/tools/install-deps.sh" desktop-file-utils appstream lintian
deb=$(ls "$build"/sseugi_*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "lint-test: no package in $build: run make package first" >&2; exit 1; }

desktop-file-validate "$top/packaging/app.sseugi.sseugi.desktop"
appstreamcli validate --pedantic --no-net --explain "$build/packaging/app.sseugi.sseugi.metainfo.xml"
# Its pictures are the ones tools/make-screenshots.sh made, at the sizes it states.
python3 "$top/tests/package/screenshots.py" "$build/packaging/app.sseugi.sseugi.metainfo.xml" \
    "$top/packaging/screenshots"
# lintian warns that it runs as root; that is CI's choice, not the package's.
status=0
out=$(lintian --fail-on error,warning --pedantic "$deb" 2>&1) || status=$?
printf '%s\n' "$out" | grep -v '^running with root privileges' || true
[ "$status" -eq 0 ] || { echo "lint-test: lintian found errors or warnings" >&2; exit 1; }
echo "lint-test: ok ($(basename "$deb"), its desktop entry and its store listing)"
