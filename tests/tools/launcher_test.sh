#!/bin/sh
# Checks the launcher's seeding of the user's working directory: the bundled
# dictionary and the welcome text come only on the first run, and a
# dictionary that is already there is never replaced.
# Usage: launcher_test.sh LAUNCHER
set -eu
launcher=$1
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../support/shell_test.sh"
root=$test_tmp

# A bundle and a stand-in program that records where it was started.
mkdir -p "$root/share" "$root/home"
printf 'bundled' > "$root/share/Dict.dat"
printf 'Welcome\r\n' > "$root/share/Welcome.txt"
cat > "$root/program" <<'PROGRAM'
#!/bin/sh
pwd > "$RECORD"
PROGRAM
chmod +x "$root/program"

launch() {
  env "$@" HOME="$root/home" RECORD="$root/started-in" \
    ORVANE_PROGRAM="$root/program" ORVANE_SHARE="$root/share" "$launcher"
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

# Without a bundled dictionary the launcher stops with a message and starts
# nothing.
rm "$root/share/Dict.dat" "$root/started-in"
if launch XDG_DATA_HOME="$root/empty" 2>/dev/null; then
  fail "started without a bundled dictionary"
fi
[ ! -e "$root/started-in" ] || fail "program started without a dictionary"
[ ! -e "$root/empty/orvane/Dict.dat" ] || fail "a Dict.dat appeared"

finish "launcher: all checks passed"
