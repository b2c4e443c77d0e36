#!/bin/sh
# Makes the store listing's pictures (packaging/screenshots/) with the app's own --screenshot, at
# the 360×640 of a small phone, drawn at twice its pixels so that a store shows them sharp:
#   tools/make-screenshots.sh [BUILD]   (default build; run `make` first)
# Each picture starts from a learner's record of its own in a throwaway data folder; the names are
# the ones the store listing (packaging/app.sseugi.sseugi.metainfo.xml) points at.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
app="$build/bin/sseugi"
out="$top/packaging/screenshots"
[ -x "$app" ] || { echo "make-screenshots: no $app: run make first" >&2; exit 1; }
version=$("$app" --version | awk '{print $2}')
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# shot NAME RECORD [BUTTONS]: RECORD is the learner's place ("" for a first start), BUTTONS the
# buttons pressed on the way, comma-separated.
shot() {
    rm -rf "$data/Sseugi"
    mkdir -p "$data/Sseugi"
    if [ -n "$2" ]; then
        printf '{"$type": "Userdata", "version": "%s", %s, "locIndex": 0, "progress": []}\n' \
            "$version" "$2" > "$data/Sseugi/user.dat"
    fi
    XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$data" QT_SCALE_FACTOR=2 \
        "$app" -platform offscreen --size 360x640 ${3:+--press "$3"} --screenshot "$out/$1.png"
}

lesson='"lessonIndex": 0, "characterIndex": 0, "appPhase": 2, "kanaSet": 2'
shot intro ""
shot lesson "$lesson"
shot drawing "$lesson" drawButton,drawContinueButton
# The listing gives each picture's size; a store lays them out from it.
for f in "$out"/*.png; do
    python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(sys.argv[1].rsplit("/",1)[1], *struct.unpack(">II", d[16:24]))' "$f"
done
