#!/bin/sh
# Installs Debian packages only when some are missing: with no arguments the ones the build, the
# app and the tests need; otherwise the packages named (other scripts use it for theirs).
set -eu
DEFAULT_PACKAGES="cmake make ninja-build g++ pkg-config
qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
qt6-declarative-private-dev qt6-svg-dev
qt6-multimedia-dev qt6-tools-dev qt6-qpa-plugins libqt6svg6 libqt6opengl6-dev
qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml qml6-module-qtqml-workerscript
qml6-module-qtquick-shapes qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
qml6-module-qtmultimedia qml6-module-qttest
libgl-dev libvulkan-dev libxkbcommon-dev fonts-noto-cjk
dbus-daemon dbus-session-bus-common python3 help2man dpkg-dev libopusfile-dev"
PACKAGES=${*:-$DEFAULT_PACKAGES}

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "missing Debian packages:$missing; run this as root or install sudo" >&2
    exit 1
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
