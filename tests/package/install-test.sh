#!/bin/sh
# Installs the Debian package into a fresh Debian 12 root, as a learner's apt would, and uses it
# there: the installed app starts from the root's own libraries and QML modules, shows the course
# intro, keeps the learner's record over an upgrade and leaves it when the package is removed.
#   tests/package/install-test.sh BUILD_DIR
# Needs root (debootstrap and chroot) and Debian's package archive, from this machine's own apt
# sources. The base root is made once and kept as BUILD_DIR/package-root.tar.
set -eu
build=$(cd "${1:?usage: install-test.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
deb=$(ls "$build"/sseugi_*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "install-test: no package in $build: run make package first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "install-test: needs root (debootstrap, chroot)" >&2; exit 1; }
"$here/../../tools/install-deps.sh" debootstrap

# The archive this machine installs from, so the test asks no other host.
mirror=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "install-test: no Debian archive in this machine's apt sources" >&2; exit 1; }

base="$build/package-root.tar"
if [ ! -f "$base" ]; then
    echo "install-test: making a Debian 12 root (once)"
    tmp=$(mktemp -d)
    debootstrap --variant=minbase bookworm "$tmp/root" "$mirror" >"$build/package-root.log" 2>&1 ||
        { tail -n 20 "$build/package-root.log" >&2; rm -rf "$tmp"; exit 1; }
    tar -C "$tmp/root" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$tmp"
fi

root=$(mktemp -d)
cleanup() {
    for m in dev/pts dev proc; do umount "$root/$m" 2>/dev/null || true; done
    rm -rf "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
as_learner() {
    chroot --userspec=learner:learner "$root" /usr/bin/env -i PATH=/usr/bin:/bin \
        HOME=/home/learner LANG=C.UTF-8 "$@"
}

echo "install-test: installing $(basename "$deb")"
cp "$deb" "$root/tmp/sseugi.deb"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/sseugi.deb >"$build/package-install.log" 2>&1 ||
    { tail -n 30 "$build/package-install.log" >&2; exit 1; }
in_root useradd --create-home learner

fail() { echo "install-test: FAIL: $*" >&2; exit 1; }
version=$(dpkg-deb -f "$deb" Version)
out=$(as_learner sseugi --version 2>/dev/null) || fail "sseugi --version failed"
[ "$out" = "Sseugi $version" ] || fail "sseugi --version printed '$out', not 'Sseugi $version'"
as_learner sseugi-content --version >/dev/null || fail "sseugi-content --version failed"
as_learner sseugi-diagram-editor --version >/dev/null || fail "sseugi-diagram-editor --version failed"
for page in sseugi sseugi-content sseugi-diagram-editor; do
    [ -s "$root/usr/share/man/man1/$page.1.gz" ] || fail "no manual page for $page"
done

# The first start, from a folder that is not the install's: the course intro, and a new record.
shot() {
    as_learner sh -c "cd /tmp && sseugi -platform offscreen --size 360x640 --screenshot /tmp/$1" \
        >"$build/package-$1.log" 2>&1 || { cat "$build/package-$1.log" >&2; fail "the installed app did not start"; }
}
shot intro.png
grep -q "created new userdata" "$build/package-intro.png.log" || fail "the first start made no record"
# Once its first frame is shown the app loads its sound module from the package's private folder.
grep -q "sound module: /usr/lib/.*/sseugi/libsseugi-sound.so" "$build/package-intro.png.log" ||
    fail "the installed app did not load its sound module"
record=$root/home/learner/.local/share/Sseugi/user.dat
[ -s "$record" ] || fail "no record at ~/.local/share/Sseugi/user.dat"

# What the build tree's own app shows on a first start is the course intro; the installed one must
# show the same screen (fonts may differ a little, the screen may not).
ref=$(mktemp -d)
env -u DISPLAY XDG_DATA_HOME="$ref/data" XDG_CONFIG_HOME="$ref/config" QT_QPA_PLATFORM=offscreen \
    "$build/bin/sseugi" --size 360x640 --screenshot "$ref/intro.png" >/dev/null 2>&1 ||
    fail "the build tree's app did not start"
python3 "$here/same-screen.py" "$ref/intro.png" "$root/tmp/intro.png" ||
    fail "the installed app's first screen is not the course intro"
rm -rf "$ref"

# An upgrade keeps the learner's record; so does removing the package.
sum=$(md5sum <"$record")
up=$(mktemp -d)
dpkg-deb -R "$deb" "$up/pkg"
sed -i "s/^Version: .*/Version: $version+1/" "$up/pkg/DEBIAN/control"
dpkg-deb -b --root-owner-group "$up/pkg" "$root/tmp/sseugi-up.deb" >/dev/null
rm -rf "$up"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/sseugi-up.deb >>"$build/package-install.log" 2>&1 ||
    fail "the upgrade did not install"
[ "$(md5sum <"$record")" = "$sum" ] || fail "the upgrade changed the learner's record"
shot again.png
grep -q "loaded userdata" "$build/package-again.png.log" || fail "the upgraded app did not load the record"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sseugi >>"$build/package-install.log" 2>&1 ||
    fail "the package did not purge"
[ ! -e "$root/usr/bin/sseugi" ] || fail "purging left /usr/bin/sseugi"
[ -s "$record" ] || fail "removing the package removed the learner's record"
echo "install-test: ok ($(basename "$deb"): installed, started on the course intro, upgraded and purged with the record kept)"
