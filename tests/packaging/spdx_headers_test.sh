#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/spdx-headers.sh on a small tree: which files it marks, where the
# line goes in each comment syntax, what it leaves alone, that --check lists
# exactly the unmarked files, and that a second run changes nothing.
#   spdx_headers_test.sh SCRIPT
set -euo pipefail
script=$1
# shellcheck source=tests/support/shell_test.sh
. "$(dirname "$0")/../support/shell_test.sh"
tree=$test_tmp

c='// SPDX-License-Identifier: GPL-3.0-or-later'
s='# SPDX-License-Identifier: GPL-3.0-or-later'
# path | contents before (printf %b) | contents after, "=" for unchanged
cases=(
  "src/a.cc|// Does a.\nint a;\n|$c\n\n// Does a.\nint a;\n"
  "src/a.h|#pragma once\n|$c\n\n#pragma once\n"
  "src/empty.h||$c\n"
  "src/b.cpp|$c\nint b;\n|="
  "src/mit.cc|// SPDX-License-Identifier: MIT\nint m;\n|="
  "src/late.cc|int l;\n$c\n|$c\n\nint l;\n$c\n"
  "scripts/run.sh|#!/bin/sh\n# Runs.\necho\n|#!/bin/sh\n$s\n\n# Runs.\necho\n"
  "scripts/done.sh|#!/bin/sh\n$s\necho\n|="
  "scripts/mention.sh|# Writes SPDX-License-Identifier: lines\n|$s\n\n# Writes SPDX-License-Identifier: lines\n"
  "tools/launch|#!/bin/sh\n\necho\n|#!/bin/sh\n$s\n\necho\n"
  "tools/comment.py|#\n# Tool.\n|$s\n#\n# Tool.\n"
  "CMakeLists.txt|project(x)\n|$s\n\nproject(x)\n"
  "cmake/layers.cmake|set(x 1)\n|$s\n\nset(x 1)\n"
  "data/Dict.txt|a=b\n|="
  "src/page.html|<html></html>\n|="
  "fuzz/corpus/sample|#!a corpus file, not executable\n|="
  "fuzz/corpus/bytes|int x;\n|="
  "build-x/generated.cc|int g;\n|="
)

for row in "${cases[@]}"; do
  IFS='|' read -r path before _ <<<"$row"
  mkdir -p "$tree/$(dirname "$path")"
  printf '%b' "$before" >"$tree/$path"
done
chmod +x "$tree/scripts/run.sh" "$tree/tools/launch"

expected_unmarked() {
  for row in "${cases[@]}"; do
    IFS='|' read -r path before after <<<"$row"
    [ "$after" = "=" ] || echo "$path"
  done | sort
}

# --check lists the unmarked files, changes nothing, and fails.
if listed=$("$script" --check "$tree" 2>&1); then
  fail "--check passed on a tree with unmarked files"
fi
listed=$(sed -n 's/: no ".*$//p' <<<"$listed" | sort)
[ "$listed" = "$(expected_unmarked)" ] ||
  fail "--check listed:"$'\n'"$listed"$'\n'"expected:"$'\n'"$(expected_unmarked)"
[ "$(cat "$tree/src/a.cc")" = "$(printf '%b' '// Does a.\nint a;')" ] ||
  fail "--check changed src/a.cc"

"$script" "$tree" >/dev/null
for row in "${cases[@]}"; do
  IFS='|' read -r path before after <<<"$row"
  [ "$after" = "=" ] && after=$before
  expected=$(mktemp)
  printf '%b' "$after" >"$expected"
  cmp -s "$expected" "$tree/$path" ||
    fail "$path:"$'\n'"$(diff "$expected" "$tree/$path" || true)"
  rm -f "$expected"
done
[ -x "$tree/scripts/run.sh" ] || fail "scripts/run.sh lost its executable mode"

# Marked once, marked for good.
again=$("$script" "$tree")
[ -z "$again" ] || fail "a second run changed files: $again"
"$script" --check "$tree" || fail "--check failed after marking"

finish "all cases passed"
