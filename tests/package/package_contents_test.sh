#!/usr/bin/env bash
# What the Debian package holds and says about itself:
# - the program under /usr/bin, stripped; its desktop entry (named after the application id)
#   whose Exec and Icon name what the package installs; the icon as SVG and as PNGs whose
#   pixel sizes match their folders; the AppStream metadata; the manual page; the copyright
#   and changelog;
# - one version everywhere: the package's, the metainfo's release (with its date), the
#   manual page's and the changelog's newest entry;
# - runtime dependencies found by dpkg-shlibdeps (GTK, WebKitGTK), and nothing of the build
#   or test tools.
# Usage: package_contents_test.sh PACKAGE VERSION RELEASE_DATE
set -euo pipefail
package=$1 version=$2 release_date=$3
app_id=com.quorvel.quorvelcrm

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

root=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root"
field() { dpkg-deb -f "$package" "$1"; }

[ "$(field Package)" = quorvel-crm ] || fail "package name is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "package version is '$(field Version)', expected $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture is '$(field Architecture)'"
depends=$(field Depends)
echo "Depends: $depends"
echo "Installed-Size: $(field Installed-Size) KiB"
# The package names alone, one a line (versions and alternatives left out).
depended=$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for library in libgtk-4-1 libwebkitgtk-6.0-4 libsqlite3-0; do
  grep -qx "$library" <<<"$depended" || fail "Depends does not name $library"
done
for tool in nodejs npm gcc g++ clang cmake chromium xvfb; do
  ! grep -qx "$tool" <<<"$depended" || fail "Depends names $tool"
done

expected=(
  usr/bin/quorvel-crm
  "usr/share/applications/$app_id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  "usr/share/icons/hicolor/32x32/apps/$app_id.png"
  "usr/share/icons/hicolor/128x128/apps/$app_id.png"
  "usr/share/icons/hicolor/256x256/apps/$app_id.png"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/man/man1/quorvel-crm.1.gz
  usr/share/doc/quorvel-crm/copyright
  usr/share/doc/quorvel-crm/changelog.gz
)
for path in "${expected[@]}"; do
  [ -f "$root/$path" ] || fail "the package has no /$path"
done

program="$root/usr/bin/quorvel-crm"
[ -x "$program" ] || fail "the program is not executable"
file "$program" | grep -q ', stripped' || fail "the program is not stripped: $(file "$program")"
! readelf -S "$program" | grep -q '\.debug_' || fail "the program carries debug sections"

entry="$root/usr/share/applications/$app_id.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which the package does not install"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$app_id" ] || fail "the desktop entry's icon is not $app_id"
for size in 32 128 256; do
  pixels=$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
  [ "$pixels" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $pixels"
done

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
grep -q "<release version=\"$version\" date=\"$release_date\"/>" "$metainfo" ||
  fail "the metainfo's release is not $version of $release_date"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
zcat "$root/usr/share/man/man1/quorvel-crm.1.gz" | grep -q "^\.TH QUORVEL-CRM 1 \"$release_date\" \"Quorvel CRM $version\"" ||
  fail "the manual page's header does not carry $version of $release_date"
[ "$(zcat "$root/usr/share/doc/quorvel-crm/changelog.gz" | head -n 1 | cut -d ' ' -f 1,2)" = "quorvel-crm ($version)" ] ||
  fail "the changelog's newest entry is not $version"
echo "PASS"
