#!/bin/sh
# Prints the Debian packages of the QML modules that the QML files under the given folders import,
# as a Depends list ("a, b"): each module's qmldir, found in Qt's QML folder, names its package.
# The project's own modules (Sseugi*) are compiled into the programs and need no package.
set -eu
qml_dir=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || true)
[ -n "$qml_dir" ] || qml_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/qt6/qml
modules=$(find "$@" -name '*.qml' -exec sed -n 's/^[[:space:]]*import[[:space:]]\{1,\}\([A-Za-z][A-Za-z0-9_.]*\).*/\1/p' {} + |
    grep -v '^Sseugi' | sort -u)
packages=""
for module in $modules; do
    qmldir="$qml_dir/$(printf '%s' "$module" | tr . /)/qmldir"
    if [ ! -f "$qmldir" ]; then
        echo "no qmldir for QML module $module at $qmldir" >&2
        exit 1
    fi
    package=$(dpkg-query -S "$qmldir" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -z "$package" ]; then
        echo "no Debian package holds $qmldir (QML module $module)" >&2
        exit 1
    fi
    packages="$packages $package"
done
printf '%s\n' $packages | sort -u | paste -sd, - | sed 's/,/, /g'
