#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the launcher's seeding of the user's working directory: the bundled
# dictionary and the welcome text come only on the first run, and a
# dictionary that is already there is never replaced; the accent of the
# first dictionary comes from --accent or else the locale, and --accent on a
# later run switches with orvane-cli.
# Usage: launcher_test.sh LAUNCHER
set -eu
launcher=$1
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../support/shell_test.sh"
root=$test_tmp

# A bundle and a stand-in program that records where it was started.
mkdir -p "$root/share" "$root/home"
printf 'bundled' > "$root/share/Dict.dat"
printf 'bundled-gb' > "$root/share/Dict-GB.dat"
printf 'Welcome\r\n' > "$root/share/Welcome.txt"
cat > "$root/program" <<'PROGRAM'
#!/bin/sh
pwd > "$RECORD"
echo "$*" > "$RECORD.args"
PROGRAM
cat > "$root/cli" <<'CLI'
#!/bin/sh
echo "$(pwd) $ORVANE_SHARE $*" > "$RECORD.cli"
CLI
chmod +x "$root/program" "$root/cli"

# launch [env options and assignments] [-- launcher arguments]: no locale
# but what the caller gives.
launch() {
  options=
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    options="$options $1"
    shift
  done
  [ $# -gt 0 ] && shift
  # shellcheck disable=SC2086  # the options are words without spaces
  env -u LC_ALL -u LC_MESSAGES -u LANG $options HOME="$root/home" \
    RECORD="$root/started-in" ORVANE_PROGRAM="$root/program" \
    ORVANE_CLI="$root/cli" ORVANE_SHARE="$root/share" "$launcher" "$@"
}

# First run, XDG_DATA_HOME unset: ~/.local/share/orvane is made and seeded.
launch -u XDG_DATA_HOME
dir="$root/home/.local/share/orvane"
[ "$(cat "$root/started-in")" = "$dir" ] || fail "not started in $dir"
[ "$(cat "$dir/Dict.dat")" = "bundled" ] || fail "Dict.dat not seeded"
[ "$(cat "$dir/Tmp.txt")" = "$(cat "$root/share/Welcome.txt")" ] ||
  fail "Tmp.txt not seeded"
[ ! -e "$dir/.Dict.dat.seed" ] || fail "temporary copy left behind"

# A user's own dictionary and text stay as they are.
printf 'edited' > "$dir/Dict.dat"
printf 'my text' > "$dir/Tmp.txt"
launch -u XDG_DATA_HOME
[ "$(cat "$dir/Dict.dat")" = "edited" ] || fail "user's Dict.dat replaced"
[ "$(cat "$dir/Tmp.txt")" = "my text" ] || fail "user's Tmp.txt replaced"

# XDG_DATA_HOME is honoured; a text the user deleted is not brought back
# as long as the dictionary is there.
xdg="$root/xdg"
launch XDG_DATA_HOME="$xdg"
[ "$(cat "$root/started-in")" = "$xdg/orvane" ] || fail "XDG_DATA_HOME ignored"
rm "$xdg/orvane/Tmp.txt"
launch XDG_DATA_HOME="$xdg"
[ ! -e "$xdg/orvane/Tmp.txt" ] || fail "welcome text seeded again"

# The first dictionary's accent: --accent, else the locale; in that case
# the program is told to let the user choose.
first_dictionary() {
  rm -rf "$root/first"
  launch XDG_DATA_HOME="$root/first" "$@"
  echo "$(cat "$root/first/orvane/Dict.dat") [$(cat "$root/started-in.args")]"
}
check_first() {
  expected=$1
  shift
  got=$(first_dictionary "$@")
  [ "$got" = "$expected" ] || fail "$* gave $got, not $expected"
}
check_first "bundled [--choose-accent]"
check_first "bundled [--choose-accent]" LANG=en_US.UTF-8
check_first "bundled-gb [--choose-accent]" LANG=en_GB.UTF-8
check_first "bundled-gb [--choose-accent]" LANG=zh_CN.UTF-8
check_first "bundled [--choose-accent]" LANG=zh_TW.UTF-8
check_first "bundled-gb [--choose-accent]" LANG=C LC_ALL=en_GB.UTF-8
check_first "bundled [--choose-accent]" LANG=en_GB.UTF-8 LC_MESSAGES=de_DE.UTF-8
check_first "bundled-gb []" -- --accent gb
check_first "bundled-gb []" -- --accent=gb
check_first "bundled []" LANG=zh_CN.UTF-8 -- --accent us
[ ! -e "$root/started-in.cli" ] || fail "orvane-cli ran on a first run"

# --accent on a later run switches with orvane-cli in the working folder and
# then starts the program; without it nothing is switched.
launch XDG_DATA_HOME="$root/first"
[ ! -e "$root/started-in.cli" ] || fail "switched without --accent"
[ -z "$(cat "$root/started-in.args")" ] || fail "asked again on a later run"
rm "$root/started-in"
launch XDG_DATA_HOME="$root/first" -- --accent gb
[ "$(cat "$root/started-in.cli")" = "$root/first/orvane $root/share accent gb" ] ||
  fail "no switch: $(cat "$root/started-in.cli" 2>/dev/null)"
[ -e "$root/started-in" ] || fail "program not started after the switch"

# A wrong command line starts nothing.
rm -f "$root/started-in"
for args in "--accent fr" "--accent" "--colour red"; do
  # shellcheck disable=SC2086  # each case is a list of words
  if launch XDG_DATA_HOME="$root/first" -- $args 2>/dev/null; then
    fail "accepted $args"
  fi
done
[ ! -e "$root/started-in" ] || fail "program started after a usage error"

# Without a bundled dictionary the launcher stops with a message and starts
# nothing.
rm -f "$root/share/Dict.dat" "$root/started-in"
if launch XDG_DATA_HOME="$root/empty" 2>/dev/null; then
  fail "started without a bundled dictionary"
fi
[ ! -e "$root/started-in" ] || fail "program started without a dictionary"
[ ! -e "$root/empty/orvane/Dict.dat" ] || fail "a Dict.dat appeared"

finish "launcher: all checks passed"
