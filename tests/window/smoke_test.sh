#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole program as a user meets it, on a virtual display with a window
# manager: start it on the bundled dictionary and a "Tmp.txt", type the
# moment the window shows, store an entry through the fields, close it with
# the window manager, answer the question with Enter (Yes), and check what
# "Tmp.txt" and "Dict.dat" hold afterwards.
#
# Usage (under xvfb-run): smoke_test.sh PROGRAM BUNDLED_DICT_DAT CLI
set -euo pipefail
program=$1
bundled=$2
cli=$3
test_name="smoke test"
# shellcheck source=tests/window/desktop_driver.sh
. "$(dirname "$0")/desktop_driver.sh"

start_desktop "$bundled"
printf 'the cat sat\r\non the mat\r\n' >"$work/Tmp.txt"
start_program "$program"

# Type as soon as the window is there, before the page can be ready.
window=$(find_window "$title") || fail "the window did not show"
xdotool type --delay 30 'hello '

# The word field sits at the bar's left end, along the window's bottom.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 60 $((HEIGHT - 20)) click 1
sleep 0.3
xdotool type --delay 30 'zyzzyva'
xdotool key Tab
sleep 0.3
xdotool type --delay 150 'ˈzɪzivə'
xdotool key Return
sleep 0.5

wmctrl -c "$title"
# The question box, titled with the application's name; Enter is Yes.
find_window '^Orvane$' >/dev/null || fail "no question at close"
xdotool key Return
expect_ended "$program_pid" 300

tmp=$(cat "$work/Tmp.txt")
expected=$(printf 'hello the cat sat\r\non the mat\r\n')
[ "$tmp" = "$expected" ] || fail "Tmp.txt holds: $(od -c "$work/Tmp.txt" | head)"
stored=$(cd "$work" && "$cli" lookup zyzzyva)
[ "$stored" = 'ˈzɪzivə' ] || fail "Dict.dat gives \"$stored\" for zyzzyva"
[ "$(head -c 6 "$work/Dict.dat" | tail -c 2 | od -An -tx1 | tr -d ' ')" = 78da ] ||
  fail "Dict.dat is not one zlib stream marked 78 DA"
echo "smoke test passed"
