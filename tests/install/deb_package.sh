#!/bin/bash
# Builds the Debian package of the build with cpack and reads it back: the
# runtime libraries it depends on, the files and links it installs, and the
# program it unpacks answering --version.
# Usage: deb_package.sh BUILD-DIRECTORY. Exit 77 (skipped) without dpkg-deb.
set -uo pipefail
build="$1"
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
    { echo "dpkg-deb or dpkg-shlibdeps not installed: skipped"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $1"; failed=1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
package="$(ls "$work"/zephalin_*.deb 2>/dev/null | head -1)"
[ -n "$package" ] || { echo "FAIL: no zephalin_*.deb"; exit 1; }
depends="$(dpkg-deb -f "$package" Depends)"
for library in libncursesw6 libiscsi7; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends names no $library: $depends"
done
contents="$(dpkg-deb -c "$package")"
for entry in "./usr/lib/zephalin/zephalin" "./usr/lib/zephalin/zeph_record" "./usr/lib/zephalin/Zephalin.Hlp" \
             "./usr/lib/zephalin/Demo.alone" "./usr/bin/zephalin -> ../lib/zephalin/zephalin" \
             "./usr/bin/zeph_record -> ../lib/zephalin/zeph_record" "./usr/share/man/man1/zephalin.1" \
             "./usr/share/man/man1/zeph_record.1"; do
    grep -qF -- "$entry" <<<"$contents" || fail "the package holds no $entry"
done
dpkg-deb -x "$package" "$work/root"
[ "$("$work/root/usr/bin/zephalin" --version)" = "ZEPHALIN Version 11.0F Beta" ] ||
    fail "the unpacked program does not answer --version"

[ $failed -eq 0 ] && echo "deb package passed"
exit $failed
