#!/usr/bin/env bash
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
title='音标标注工具: Orvane 1.0; 制作: Tavro'

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "smoke test: $*" >&2
  exit 1
}

cp "$bundled" "$work/Dict.dat"
printf 'the cat sat\r\non the mat\r\n' >"$work/Tmp.txt"
# The program's settings go to a folder of this run.
export XDG_CONFIG_HOME=$work/config

openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "no window manager"

(cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# Waits until a visible window whose title matches $1 is there and prints
# its id. (xdotool's own --sync gives up when one of WebEngine's short-lived
# windows vanishes during the search.)
find_window() {
  local id
  for _ in $(seq 1200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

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
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
wait "$program_pid" || fail "the program ended with an error"

tmp=$(cat "$work/Tmp.txt")
expected=$(printf 'hello the cat sat\r\non the mat\r\n')
[ "$tmp" = "$expected" ] || fail "Tmp.txt holds: $(od -c "$work/Tmp.txt" | head)"
stored=$(cd "$work" && "$cli" lookup zyzzyva)
[ "$stored" = 'ˈzɪzivə' ] || fail "Dict.dat gives \"$stored\" for zyzzyva"
[ "$(head -c 6 "$work/Dict.dat" | tail -c 2 | od -An -tx1 | tr -d ' ')" = 78da ] ||
  fail "Dict.dat is not one zlib stream marked 78 DA"
echo "smoke test passed"
