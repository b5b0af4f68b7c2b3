#!/usr/bin/env bash
# test_package.sh BUILD_DIR SOURCE_DIR: packs the built tree into the Debian package (without
# building anything), unpacks it into a throw-away root and checks what a user gets: the file
# list, the control data, the desktop entries, the metainfo, the manual pages, the copyright
# file and that the installed zevrin-cli runs. Skipped (77) only where dpkg-deb is missing.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is missing"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if eval "$1"; then echo "ok: $2"; else fail "$2"; fi; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
deb=$(bash "$source/scripts/make-deb.sh" "$build" "$work/out")
root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/control"

version=$(sed -n 's/^#define ZEVRIN_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/zevrin_version.h")
[ -n "$version" ] || { echo "FAIL: no version in the build"; exit 1; }
arch=$(dpkg --print-architecture)
check '[ "$(basename "$deb")" = "zevrin_${version}_${arch}.deb" ]' "the file is named zevrin_${version}_${arch}.deb"
field() { sed -n "s/^$1: //p" "$work/control/control"; }
check '[ "$(field Package)" = zevrin ] && [ "$(field Version)" = "$version" ]' "package name and version"
# Dependencies read from the binaries by dpkg-shlibdeps, not written by hand.
depends=$(field Depends)
for library in libqt6core6 libqt6widgets6 libqt6pdf6 libssl3 libargon2-1 libtesseract5 libicu72 libqt6keychain1 libc6; do
    check '[[ "$depends" == *"$library"* ]]' "Depends names $library"
done
# A link, not a configuration file: `apt remove` must not leave it behind.
check '[ "$(readlink "$root/etc/xdg/autostart/zevrin-reminders.desktop")" = /usr/share/zevrin/zevrin-reminders.desktop ]' "the autostart entry links the installed one"
check '[ ! -e "$work/control/conffiles" ] || [ ! -s "$work/control/conffiles" ]' "the package has no configuration files"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
# The files, exactly: nothing left out, nothing stray (headers, static libraries, /usr/local).
expected=$(cat <<LIST
etc/xdg/autostart/zevrin-reminders.desktop
usr/bin/zevrin
usr/bin/zevrin-cli
usr/bin/zevrin-reminders
usr/lib/$multiarch/zevrin/libzevrin_app.so
usr/share/applications/zevrin.desktop
usr/share/zevrin/zevrin-reminders.desktop
$(for size in 16 22 24 32 48 64 128 256 512; do echo "usr/share/icons/hicolor/${size}x${size}/apps/zevrin.png"; done)
usr/share/icons/hicolor/scalable/apps/zevrin.svg
usr/share/metainfo/org.zevrin.zevrin.metainfo.xml
usr/share/man/man1/zevrin.1.gz
usr/share/man/man1/zevrin-cli.1.gz
usr/share/man/man1/zevrin-reminders.1.gz
usr/share/doc/zevrin/copyright
usr/share/doc/zevrin/changelog.gz
LIST
)
actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" = "$(echo "$expected" | sort)" ]; then
    echo "ok: the file list"
else
    fail "the file list differs (< expected, > in the package):"
    diff <(echo "$expected" | sort) <(echo "$actual") || true
fi
check '[ -z "$(find "$root" -type d ! -perm 755)" ]' "folders are 0755"

# The desktop entries: valid (hints are allowed), translated, with keywords and categories.
for entry in "$root/usr/share/applications/zevrin.desktop" "$root/usr/share/zevrin/zevrin-reminders.desktop"; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $(basename "$entry"): $report"
    check '! grep -qE "(error|warning):" <<<"$report"' "$(basename "$entry") has no errors or warnings"
done
desktop=$root/usr/share/applications/zevrin.desktop
for language in ko ja vi; do
    check 'grep -q "^Name\[$language\]=" "$desktop" && grep -q "^Comment\[$language\]=" "$desktop" && grep -q "^Keywords\[$language\]=" "$desktop"' "the desktop entry speaks $language"
done
check 'grep -qx "Categories=Utility;Security;Qt;" "$desktop" && grep -qx "Exec=zevrin" "$desktop"' "categories and command"

# The metainfo: valid for a software centre, offline, in four languages, with this release.
metainfo=$root/usr/share/metainfo/org.zevrin.zevrin.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) && echo "ok: appstreamcli validate" ||
    fail "appstreamcli validate: $report"
for language in ko ja vi; do
    check 'grep -q "<summary xml:lang=\"$language\">" "$metainfo" && grep -q "<p xml:lang=\"$language\">" "$metainfo"' "the metainfo speaks $language"
done
check 'grep -q "<release version=\"$version\"" "$metainfo"' "the metainfo announces $version"
check 'grep -q "<content_rating type=\"oars-1.1\"" "$metainfo" && grep -q "<project_license>" "$metainfo"' "content rating and licence"
check '[ "$(grep -c "<screenshot" "$metainfo")" -ge 4 ]' "screenshots"

# The manual page of zevrin-cli names every command and exit code its --help lists.
export LD_LIBRARY_PATH=
cli_help=$("$root/usr/bin/zevrin-cli" --help)
cli_page=$(zcat "$root/usr/share/man/man1/zevrin-cli.1.gz")
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$cli_help" | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "no commands in zevrin-cli --help"
for command in $commands; do
    command_roff=${command//-/\\-}
    check 'grep -qF "$command_roff" <<<"$cli_page"' "zevrin-cli(1) describes $command"
done
codes=$(sed -n '/^Exit codes:/,$p' <<<"$cli_help" | sed -n 's/^  \([0-9]\) .*/\1/p')
for code in $codes; do
    check 'grep -A1 "^\.TP" <<<"$cli_page" | grep -x ".B $code" >/dev/null' "zevrin-cli(1) explains exit code $code"
done
for option in data\\-dir title url user note hint help version; do
    check 'grep -qF "\\-\\-$option" <<<"$cli_page"' "zevrin-cli(1) explains --${option//\\/}"
done
for page in zevrin zevrin-cli zevrin-reminders; do
    check 'LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null | { ! grep -q .; }' "$page(1) renders without warnings"
done

# The copyright file holds every component of the one list, and the fonts' full licence texts.
copyright=$root/usr/share/doc/zevrin/copyright
while IFS= read -r name; do
    check 'grep -qF "$name" "$copyright"' "the copyright file names $name"
done < <(sed -n 's/^ *"name": "\(.*\)",$/\1/p' "$source/assets/licenses/components.json")
check 'grep -q "SIL OPEN FONT LICENSE Version 1.1" "$copyright" && grep -q "/usr/share/common-licenses/Apache-2.0" "$copyright"' "the fonts' licence texts"

# The installed programs run from where they were installed.
check '"$root/usr/bin/zevrin-cli" --version | grep -F "$version" >/dev/null' "the installed zevrin-cli --version prints $version"
check 'ldd "$root/usr/bin/zevrin" | grep "libzevrin_app.so => $root/usr/bin/../lib/$multiarch/zevrin/libzevrin_app.so" >/dev/null' "zevrin finds its library in its private folder"
check '! ldd "$root/usr/bin/zevrin" | grep "not found" >/dev/null' "every library of zevrin is found"

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
