#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual pages: each renders without a warning from groff (UTF-8 input),
# and each has an entry (a ".TP" heading) for every command, option and
# variable its program offers: for orvane-cli those its --help lists, for the
# launcher the ORVANE_*/XDG_* variables and the --options its script reads.
#   man_pages_test.sh MAN_DIR ORVANE_CLI LAUNCHER
set -euo pipefail
man_dir=$1
cli=$2
launcher=$3
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../support/shell_test.sh"

# The headings of the page's entries (the line after each ".TP"), as a reader
# sees them: font escapes removed, "\-" as "-".
entry_headings() {
  awk 'previous == ".TP" { print } { previous = $0 }' "$man_dir/$1" |
    sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g'
}

# Prints those of NAMES... that no entry heading of PAGE holds as a word.
unlisted() {
  local text name
  text=$(entry_headings "$1")
  shift
  for name in "$@"; do
    grep -Eq -- "(^|[^[:alnum:]_-])$name([^[:alnum:]_-]|$)" <<<"$text" ||
      echo "$name"
  done
}

for page in "$man_dir"/*.1; do
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1) ||
    fail "$(basename "$page"): groff failed"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

# "  orvane-cli COMMAND ARGS" lines of the usage: each command, and each
# option written in them, besides -h and --help.
usage=$("$cli" --help)
mapfile -t commands < <(sed -n 's/^  orvane-cli \([a-z][a-z-]*\).*/\1/p' <<<"$usage")
mapfile -t options < <(grep -oE -- '(^|[^[:alnum:]])--?[a-z][a-z-]*' <<<"$usage" |
  sed 's/^[^-]*//' | sort -u)
[ "${#commands[@]}" -gt 0 ] || fail "no command found in orvane-cli --help"
missing=$(unlisted orvane-cli.1 "${commands[@]}" "${options[@]}" -h --help)
[ -z "$missing" ] || fail "orvane-cli.1 has no entry for: ${missing//$'\n'/ }"

# The launcher's variables and options.
mapfile -t names < <(grep -oE 'ORVANE_[A-Z_]+|XDG_[A-Z_]+|(^|[^[:alnum:]$])--[a-z][a-z-]*' "$launcher" |
  sed 's/^[^-A-Z]*//' | sort -u)
missing=$(unlisted orvane-launch.1 "${names[@]}")
[ -z "$missing" ] || fail "orvane-launch.1 has no entry for: ${missing//$'\n'/ }"

finish "checked: ${commands[*]} ${options[*]} ${names[*]}"
