#!/usr/bin/env bash
# Builds the Debian package with cpack, unpacks it into a temporary root and
# checks what a user gets: files in their places, a valid desktop entry and
# AppStream metadata, icons of the right size, a program that answers
# --version and --help without a display, and the declared dependencies.
#
# usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION HAS_CLI(0|1)
set -uo pipefail
build=$1 source=$2 version=$3 has_cli=$4

tmp=$(mktemp -d /tmp/lodo-package-XXXXXX)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  echo "FAIL: cpack did not build the package"
  exit 1
fi
debs=("$tmp"/out/lodo_"$version"_*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  ls -l "$tmp/out"
  echo "FAIL: expected one lodo_${version}_<arch>.deb"
  exit 1
fi
deb=${debs[0]}
root=$tmp/root
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }

# ---- files in their places ---------------------------------------------------
expected=(
  usr/bin/lodo
  usr/share/lodo/reference/CSV/Kontenliste.csv
  usr/share/applications/lodo.desktop
  usr/share/icons/hicolor/scalable/apps/lodo.svg
  usr/share/icons/hicolor/48x48/apps/lodo.png
  usr/share/icons/hicolor/128x128/apps/lodo.png
  usr/share/icons/hicolor/256x256/apps/lodo.png
  usr/share/metainfo/lodo.metainfo.xml
)
[ "$has_cli" = 1 ] && expected+=(usr/bin/lodo-cli)
for f in "${expected[@]}"; do
  [ -f "$root/$f" ] || fail "missing /$f"
done
for f in usr/bin/lodo usr/bin/lodo-cli; do
  if [ -e "$root/$f" ] && [ ! -x "$root/$f" ]; then fail "/$f is not executable"; fi
done
# Nothing outside /usr, and every reference file of the source tree (but its
# README) installed unchanged.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "files outside /usr: $outside"
if ! diff -r -x README.md "$source/reference" "$root/usr/share/lodo/reference" >"$tmp/diff.log"; then
  cat "$tmp/diff.log"
  fail "installed reference files differ from the source tree's"
fi

# ---- desktop entry, metadata, icons -------------------------------------------
desktop=$root/usr/share/applications/lodo.desktop
if ! desktop-file-validate "$desktop"; then fail "desktop-file-validate rejects lodo.desktop"; fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
exec_cmd=${exec_line%% *}
[ -x "$root/usr/bin/$exec_cmd" ] || fail "Exec=$exec_line does not name an installed program"
for key in 'Name' 'Name\[de\]' 'Comment' 'Comment\[de\]' 'Icon=lodo$' 'Categories=Office;Finance;$'; do
  grep -q "^$key" "$desktop" || fail "desktop entry lacks $key"
done
if command -v appstreamcli >/dev/null; then
  # The one warning allowed: the component id "lodo" is not a reverse domain name.
  appstreamcli validate --no-net "$root/usr/share/metainfo/lodo.metainfo.xml" >"$tmp/as.log" 2>&1
  if grep -E '^[EW]:' "$tmp/as.log" | grep -v 'cid-desktopapp-is-not-rdns' | grep -q .; then
    cat "$tmp/as.log"
    fail "appstreamcli validate reports problems"
  fi
  grep -q '<launchable type="desktop-id">lodo.desktop</launchable>' "$root/usr/share/metainfo/lodo.metainfo.xml" ||
    fail "metadata does not name lodo.desktop"
else
  echo "note: appstreamcli not installed, metadata not validated"
fi
# Width and height of a PNG are the big-endian words at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 48 128 256; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/lodo.png
  [ -f "$png" ] || continue
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png"), not ${size}x${size}"
done
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/lodo.svg" || fail "lodo.svg is no SVG drawing"

# ---- the program answers without a display ------------------------------------
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/lodo" --version 2>&1)
rc=$?
[ "$rc" = 0 ] && [ "$out" = "Lodo $version" ] || fail "lodo --version gave rc=$rc: $out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/lodo" --help 2>&1)
rc=$?
[ "$rc" = 0 ] && grep -q -- '--version' <<<"$out" && grep -q 'Datenbankverzeichnis' <<<"$out" ||
  fail "lodo --help gave rc=$rc: $out"
# Stripped for the package.
if command -v file >/dev/null && file "$root/usr/bin/lodo" | grep -q 'not stripped'; then
  fail "/usr/bin/lodo is not stripped"
fi

# ---- control data ---------------------------------------------------------------
info=$(dpkg-deb -I "$deb")
grep -q '^ Package: lodo$' <<<"$info" || fail "package name is not lodo"
grep -q "^ Version: $version\$" <<<"$info" || fail "version is not $version"
depends=$(sed -n 's/^ Depends: //p' <<<"$info")
for lib in 'libwx_gtk3u_core-3\.2|libwxgtk3\.2' 'libcurl' 'libsodium' 'zlib1g' 'libqpdf'; do
  grep -Eq "(^|, )($lib)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package $(basename "$deb") checked"
