# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the whole-program tests: a working folder with the bundled
# dictionary, a window manager on the virtual display, and the steps that
# drive the program from outside. The sourcing script sets test_name and
# then calls start_desktop BUNDLED_DICT_DAT.
#   . "$(dirname "$0")/desktop_driver.sh"

# shellcheck disable=SC2034  # used by the scripts that source this one
title='音标标注工具: Orvane 1.0; 制作: Tavro'
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "${test_name:?}: $*" >&2
  exit 1
}

# The folder gets the dictionary $1; the program's settings go to a folder
# of this run; openbox manages the windows.
start_desktop() {
  cp "$1" "$work/Dict.dat"
  export XDG_CONFIG_HOME=$work/config
  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
  wmctrl -m >/dev/null 2>&1 || fail "no window manager"
}

# Starts the program $1 in the folder; its id is then in program_pid.
start_program() {
  (cd "$work" && exec "$1") >>"$work/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
}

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

# Waits up to $2 tenths of a second for the program $1 to end, and fails
# unless it ended by itself with status 0.
expect_ended() {
  for _ in $(seq "$2"); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "the program did not end"
  wait "$1" || fail "the program ended with an error"
}
