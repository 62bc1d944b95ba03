# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=sh
# Sourced by the shell tests: a temporary directory, removed when the test
# exits, and failed checks that are reported without stopping the test.
#   . "$(dirname "$0")/../support/shell_test.sh"
#   [ "$got" = "$want" ] || fail "what went wrong"
#   finish "what passed"   # exits with 1 after any failure
test_tmp=$(mktemp -d)
trap 'rm -rf "$test_tmp"' EXIT
failures=0

# Reports one failed check on standard error; the test goes on.
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Ends the test: status 1 when a check failed, else 0 and MESSAGE.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "$1"
  exit 0
}
