#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Takes main-window.png, the screenshot of the AppStream metadata, from a real
# run: the window of a build tree under Xvfb, started in a temporary working
# directory with the bundled dictionary and a short text, which a double-click
# into the editor shows whole. Needs the Debian packages xvfb, xauth,
# x11-utils, xdotool and imagemagick.
#   packaging/screenshots/take-screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
for tool in xvfb-run xwininfo xdotool import convert; do
  command -v "$tool" >/dev/null ||
    { echo "take-screenshot.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/share/orvane/Dict.dat" "$work/"
printf '%s\r\n' \
  "Through, though, thought and tough: four words that look alike and sound different." \
  "Read the text aloud, then check every word against its transcription." \
  "A teacher can print the page for the whole class." >"$work/Tmp.txt"

export ORVANE_PROGRAM="$build/src/window/orvane" WORK="$work" OUT="$here/main-window.png"
# shellcheck disable=SC2016  # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24" bash -euo pipefail -c '
  cd "$WORK"
  "$ORVANE_PROGRAM" >"$WORK/log" 2>&1 &
  program=$!
  window=$(xdotool search --sync --onlyvisible --name "Orvane" | head -n 1)
  xdotool windowsize --sync "$window" 960 600
  sleep 4
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # A double-click into the editor, which fills the lower part of the window,
  # shows the whole text.
  xdotool mousemove --window "$window" 200 $((HEIGHT - 120)) click --repeat 2 1
  sleep 3
  import -window root "$WORK/root.png"
  convert "$WORK/root.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    -strip "$OUT"
  kill "$program"
'
echo "wrote $here/main-window.png"
