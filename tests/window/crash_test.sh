#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The whole program when things go wrong, on a virtual display with a window
# manager: a second start in the same folder hands over to the first window
# and ends; a kill (SIGKILL) while the user types loses at most the last few
# seconds of typing, and the next start offers the text back.
#
# Usage (under xvfb-run): crash_test.sh PROGRAM BUNDLED_DICT_DAT
set -euo pipefail
program=$1
bundled=$2
test_name="crash test"
# shellcheck source=tests/window/desktop_driver.sh
. "$(dirname "$0")/desktop_driver.sh"
# Characters xdotool types per second (--delay 100 ms), and the longest
# stretch of typing a kill may lose.
rate=10
max_lost_seconds=5

start_desktop "$bundled"
printf 'start\r\n' >"$work/Tmp.txt"

start_program "$program"
first_pid=$program_pid
find_window "$title" >/dev/null || fail "the window did not show"

# A second start in the same folder ends at once, and the first stays alone.
start_program "$program"
expect_ended "$program_pid" 100
[ "$(xdotool search --onlyvisible --name "$title" | wc -l)" -eq 1 ] ||
  fail "a second window opened"

# Once the start-up's work is done, type without a pause for ten seconds,
# then kill the program the moment typing ends.
sleep 3
typed='the quick brown fox jumps over the lazy dog and then it runs back home '
typed+='to sleep all day '
xdotool type --delay $((1000 / rate)) "$typed"
kill -9 "$first_pid"
wait "$first_pid" 2>/dev/null || true

recovery="$work/Tmp.recovery.txt"
[ -f "$recovery" ] || fail "no recovery file after the kill"
kept=$(cat "$recovery")
kept=${kept%$'start\r'}
[ "${typed#"$kept"}" != "$typed" ] || [ -z "$kept" ] ||
  fail "the recovery file holds \"$kept\", not a beginning of the typed text"
lost=$((${#typed} - ${#kept}))
echo "typed ${#typed} characters at $rate a second; the kill lost $lost" \
  "($((lost * 1000 / rate)) ms of typing)"
[ "$lost" -le $((max_lost_seconds * rate)) ] ||
  fail "lost more than $max_lost_seconds s of typing"

# The next start offers the text back (Enter is Yes); a clean close keeps it
# in Tmp.txt and removes the recovery file.
start_program "$program"
find_window '^Orvane$' >/dev/null || fail "no offer to restore"
xdotool key Return
find_window "$title" >/dev/null || fail "the window did not show again"
sleep 1
wmctrl -c "$title"
expect_ended "$program_pid" 300
[ "$(cat "$work/Tmp.txt")" = "$(printf '%s' "$kept"; printf 'start\r\n')" ] ||
  fail "Tmp.txt holds: $(od -c "$work/Tmp.txt" | head)"
[ ! -e "$recovery" ] || fail "the recovery file stayed after a clean close"
echo "crash test passed"
