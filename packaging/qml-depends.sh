#!/bin/sh
# Prints the Debian packages of the QML modules that the QML files under the given folders import,
# as a Depends list ("a, b"): each module's qmldir, found in Qt's QML folder, names its package.
# The project's own modules (Sseugi*) are compiled into the programs and need no package.
set -eu
qml_dir=$(qtpaths6 --query QT_INSTALL_QML 2>/dev/null || true)
[ -n "$qml_dir" ] || qml_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/qt6/qml
modules=$(find "$@" -name '*.qml' -exec sed -n 's/^[[:space:]]*import[[:space:]]\{1,\}\([A-Za-z][A-Za-z0-9_.]*\).*/\1/p' {} + |
    grep -v '^Sseugi' | sort -u | tr '\n' ' ')
# A module's qmldir may import or depend on others (QtQuick imports QtQml, which imports
# QtQml.WorkerScript): follow those too, since Debian's packages do not always name each other.
packages="" seen=" " todo="$modules"
while [ -n "$todo" ]; do
    # shellcheck disable=SC2086 # the list is split on purpose
    set -- $todo
    module=$1
    shift
    todo="$*"
    case "$seen" in *" $module "*) continue ;; esac
    seen="$seen$module "
    qmldir="$qml_dir/$(printf '%s' "$module" | tr . /)/qmldir"
    if [ ! -f "$qmldir" ]; then
        # A module another one imports may live inside a Qt library (QtQml.Models does), which the
        # shared libraries' dependencies already name; one the QML itself imports must be there.
        case " $modules " in *" $module "*)
            echo "no qmldir for QML module $module at $qmldir" >&2
            exit 1 ;;
        esac
        continue
    fi
    package=$(dpkg-query -S "$qmldir" 2>/dev/null | head -n 1 | cut -d: -f1)
    if [ -z "$package" ]; then
        echo "no Debian package holds $qmldir (QML module $module)" >&2
        exit 1
    fi
    packages="$packages $package"
    # A module whose own QML is compiled into its library imports what its qmldir does not name:
    # the file dialogs, when no platform dialog serves, are Qt Quick's own, built on these.
    case "$module" in
    QtQuick.Dialogs) todo="$todo QtQuick.Dialogs.quickimpl Qt.labs.folderlistmodel QtQuick.Controls QtQuick.Layouts QtQuick.Templates" ;;
    esac
    todo="$todo $(sed -n 's/^[[:space:]]*\(import\|depends\)[[:space:]]\{1,\}\([A-Za-z][A-Za-z0-9_.]*\).*/\2/p' "$qmldir" | tr '\n' ' ')"
done
printf '%s\n' $packages | sort -u | paste -sd, - | sed 's/,/, /g'
