#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The guesser's figures: held-out accuracy against eSpeak NG alone, and the
# coverage of technical English found on this machine (licences, READMEs,
# manual pages), with and without eSpeak NG. Builds guess-check in the
# build directory (ORVANE_BUILD_DIR, default build) first.
#
# scripts/guess_figures.sh [WORD_LIST [HELD_OUT]]
# WORD_LIST defaults to data/Dict.txt, HELD_OUT to bench/data/held_out_words.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ORVANE_BUILD_DIR:-build}
list=${1:-data/Dict.txt}
held_out=${2:-bench/data/held_out_words.txt}
cmake -S . -B "$build" -G Ninja -DORVANE_BUILD_GUI=OFF > /dev/null
cmake --build "$build" --target guess-check > /dev/null
check="$build/tools/guess-check"

echo "== Held-out accuracy ($held_out)"
"$check" accuracy "$list" "$held_out"

texts=$(mktemp -d)
trap 'rm -rf "$texts"' EXIT
cp /usr/share/common-licenses/* "$texts"/ 2>/dev/null || true
n=0
for readme in /usr/share/doc/*/README*; do
  [ -f "$readme" ] || continue
  n=$((n + 1))
  case $readme in
    *.gz) zcat "$readme" > "$texts/readme_$n.txt" 2>/dev/null || true ;;
    *) cp "$readme" "$texts/readme_$n.txt" ;;
  esac
done
for page in bash cmake cp curl find gcc git grep gzip ls make man mv ps \
            rsync sed ssh tar top; do
  MANWIDTH=80 man -P cat "$page" > "$texts/man_$page.txt" 2>/dev/null || true
done
# Only non-empty plain-text files count.
find "$texts" -type f -empty -delete

echo
echo "== Coverage of $(ls "$texts" | wc -l) texts"
"$check" coverage "$list" "$texts"/* | grep -v '^  '
echo
echo "== The same without eSpeak NG"
"$check" coverage --no-spelling "$list" "$texts"/* | grep -v '^  '
