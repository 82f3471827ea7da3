#!/bin/bash
# Installs the build into a temporary prefix and runs what was installed: the
# links in bin, the help file and Demo.alone beside the program, manual pages
# without warnings, a headless /DEMO run whose option file lands beside the
# program, and, with the prefix read-only, in the configuration folder.
# Usage: install_run.sh BUILD-DIRECTORY
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/prefix"
failed=0
fail() { echo "FAIL: $1"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
folder="$prefix/lib/zephalin"
for file in zephalin zeph_record Zephalin.Hlp Demo.alone; do
    [ -f "$folder/$file" ] || fail "no $folder/$file"
done
for program in zephalin zeph_record; do
    [ "$(readlink "$prefix/bin/$program")" = "../lib/zephalin/$program" ] || fail "bin/$program is no link to the program"
    [ "$("$prefix/bin/$program" --version)" = "ZEPHALIN Version 11.0F Beta" ] || fail "$program --version"
    page="$prefix/share/man/man1/$program.1"
    [ -f "$page" ] || { fail "no $page"; continue; }
    if command -v man >/dev/null; then
        warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
        [ -z "$warnings" ] || fail "$page: $warnings"
        grep -q "^EXIT STATUS" <<<"$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)" || fail "$page has no exit statuses"
    fi
done

# Standard input not a terminal: no full screen; its end stands for F3.
(cd "$work" && "$prefix/bin/zephalin" /DEMO </dev/null >/dev/null)
[ $? -eq 0 ] || fail "installed /DEMO run did not end with status 0"
[ -f "$folder/Zephalin.Opt" ] || fail "no option file beside the installed program"
(cd "$work" && "$prefix/bin/zephalin" /ALONE "$folder/Demo.alone" </dev/null >/dev/null) ||
    fail "the installed Demo.alone does not start"

# A read-only prefix: the option file goes to the user's configuration folder.
rm -f "$folder/Zephalin.Opt"
chmod -R a-w "$prefix"
config="$work/config"
mkdir "$config"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    # root writes anywhere: run as nobody, for whom the prefix is read-only
    command -v setpriv >/dev/null || { echo "setpriv not installed: skipped"; exit 77; }
    chown nobody "$config"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
(cd "$config" && "${as_user[@]}" env HOME=/nonexistent XDG_CONFIG_HOME="$config" \
    "$prefix/bin/zephalin" /DEMO </dev/null >/dev/null)
[ $? -eq 0 ] || fail "/DEMO from a read-only prefix did not end with status 0"
[ -f "$config/zephalin/Zephalin.Opt" ] || fail "no option file in \$XDG_CONFIG_HOME/zephalin"
[ -e "$folder/Zephalin.Opt" ] && fail "an option file was written into the read-only prefix"

[ $failed -eq 0 ] && echo "install run passed"
exit $failed
