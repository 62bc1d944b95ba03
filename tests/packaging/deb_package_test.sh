#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from the build tree's install rules (nothing is
# rebuilt), checks its control fields and contents, unpacks it with dpkg -x
# into a temporary root, and runs the programs from there on the bundled
# dictionary, as an installed copy would run.
#   deb_package_test.sh BUILD_DIR WITH_WINDOW(ON|OFF)
set -euo pipefail
build=$(cd "$1" && pwd)
with_window=$2
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../support/shell_test.sh"
tmp=$test_tmp

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; exit 1; }
debs=("$tmp"/out/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "FAIL: cpack made no single .deb: ${debs[*]}" >&2
  exit 1
fi
deb=${debs[0]}

# Control fields: the libraries dpkg-shlibdeps found, the fonts the window
# needs, and the fields a user sees.
depends=$(dpkg-deb --field "$deb" Depends)
required=(libc6 libstdc++6 libicu zlib1g)
[ "$with_window" = ON ] &&
  required+=(libqt6webenginewidgets6 fonts-dejavu-core fonts-sil-charis fonts-noto-cjk)
for package in "${required[@]}"; do
  [[ ", $depends" == *", $package"* ]] || fail "Depends lacks $package: $depends"
done
for field in Package Version Architecture Maintainer Section Homepage Description; do
  [ -n "$(dpkg-deb --field "$deb" "$field")" ] || fail "no $field field"
done

# Contents: what the install rules put where the programs look for it.
contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }' | sed 's|^\./||')
expected=(
  usr/bin/orvane-cli
  usr/bin/orvane-launch
  usr/share/orvane/Dict.dat
  usr/share/orvane/Dict-GB.dat
  usr/share/orvane/Readings.txt
  usr/share/orvane/Readings-GB.txt
  usr/share/orvane/Welcome.txt
  usr/share/orvane/CMUDICT-LICENSE.txt
  usr/share/doc/orvane/copyright
  usr/share/man/man1/orvane-cli.1.gz
  usr/share/man/man1/orvane-launch.1.gz
)
if [ "$with_window" = ON ]; then
  expected+=(
    usr/bin/orvane
    usr/share/orvane/orvane-help.html
    usr/share/man/man1/orvane.1.gz
    usr/share/applications/orvane.desktop
    usr/share/metainfo/io.github.orvane.orvane.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/orvane.svg
  )
  for size in 16 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/orvane.png")
  done
fi
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

root=$tmp/root
dpkg -x "$deb" "$root"

# The CLI from the package, on the packaged dictionary.
mkdir "$tmp/work"
cp "$root/usr/share/orvane/Dict.dat" "$tmp/work/"
looked_up=$(cd "$tmp/work" && LC_ALL=C.UTF-8 "$root/usr/bin/orvane-cli" lookup apple understand)
[ "$looked_up" = "$(printf 'ˈæpəl\nˌʌndɚˈstænd')" ] ||
  fail "orvane-cli lookup from the package printed: $looked_up"
all=$(cd "$tmp/work" && LC_ALL=C.UTF-8 "$root/usr/bin/orvane-cli" lookup --all record)
[ "$all" = "ˈrɛkɚd (noun); rɪˈkɔrd (verb)" ] ||
  fail "orvane-cli lookup --all from the package printed: $all"
annotated=$(cd "$tmp/work" && echo "Hello world" |
  LC_ALL=C.UTF-8 "$root/usr/bin/orvane-cli" annotate)
grep -q '<rt>həˈloʊ</rt>' <<<"$annotated" ||
  fail "orvane-cli annotate from the package printed: $annotated"

# The launcher finds the packaged data beside itself and seeds a new working
# directory from it; the stand-in program reports where it was started.
printf '#!/bin/sh\npwd\n' >"$tmp/program"
chmod +x "$tmp/program"
started=$(env -u XDG_DATA_HOME HOME="$tmp/home" ORVANE_PROGRAM="$tmp/program" \
  "$root/usr/bin/orvane-launch")
[ "$started" = "$tmp/home/.local/share/orvane" ] ||
  fail "the launcher started the program in $started"
cmp -s "$root/usr/share/orvane/Dict.dat" "$tmp/home/.local/share/orvane/Dict.dat" ||
  fail "the launcher did not seed Dict.dat from the package"

# The desktop entry, icon and metadata as installed belong together.
if [ "$with_window" = ON ]; then
  appstreamcli validate-tree --no-net "$root/usr" >"$tmp/tree.log" 2>&1 ||
    fail "appstreamcli validate-tree: $(cat "$tmp/tree.log")"
fi
for program in "$root"/usr/bin/*; do
  if [ "$(head -c 4 "$program")" = $'\x7fELF' ] &&
    readelf -S "$program" | grep -q '\.symtab'; then
    fail "${program#"$root"/} is not stripped"
  fi
done

finish "$(basename "$deb"): Depends: $depends"
