#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the licence line "SPDX-License-Identifier: GPL-3.0-or-later" at the top
# of every source file that has none, in the file's own comment syntax:
#   // for C++ (.cc .h .cpp .hpp .c)
#   #  for shell, CMake and Python (.sh .cmake .py, CMakeLists.txt, and
#      executable files without a name extension that begin with "#!"),
#      right after the "#!" line.
# A file counts as marked when an SPDX-License-Identifier line already stands
# in that place, whatever licence it names; running the script again changes
# nothing. Data, pages and fixtures of other kinds are left alone, since
# their bytes matter (the view's page is printed by orvane-cli annotate).
#
#   scripts/spdx-headers.sh [DIR]          mark the files of DIR (default: the repository)
#   scripts/spdx-headers.sh --check [DIR]  change nothing; list the unmarked
#                                          files and exit with 1 when there are any
#
# In a git work tree the files are those git tracks or would add (ignored
# ones are skipped); elsewhere every file under DIR but build*/ folders.
set -euo pipefail

readonly licence_id="SPDX-License-Identifier: GPL-3.0-or-later"

check=false
if [ "${1:-}" = "--check" ]; then
  check=true
  shift
fi
root=${1:-"$(dirname "$0")/.."}
root=$(cd "$root" && pwd)

# Prints the comment leader for the file at RELATIVE path, or nothing when it
# is not a source.
comment_leader() {
  local relative=$1 file=$root/$1
  case "$relative" in
    *.cc | *.h | *.cpp | *.hpp | *.c) echo "//" ;;
    *.sh | *.cmake | *.py | */CMakeLists.txt | CMakeLists.txt) echo "#" ;;
    */*.* | *.*) ;;  # other kinds of files, with a name extension
    *)
      if [ -x "$file" ]; then
        read_head "$file"
        if [[ $first == '#!'* ]]; then echo "#"; fi
      fi
      ;;
  esac
}

list_files() {
  if [ "$(git -C "$root" rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    git -C "$root" ls-files --cached --others --exclude-standard
  else
    (cd "$root" && find . -path './build*' -prune -o -type f -print |
      sed 's|^\./||')
  fi
}

# Reads FILE's first two lines into `first` and `second` (empty when absent).
read_head() {
  first='' second=''
  { IFS= read -r first || true; IFS= read -r second || true; } <"$1"
}

# Whether the licence line stands where it belongs: line 2 after a "#!" line,
# else line 1.
is_marked() {
  local line
  read_head "$1"
  if [[ $first == '#!'* ]]; then line=$second; else line=$first; fi
  [[ $line =~ ^(//|#)\ SPDX-License-Identifier:\ [^\ ] ]]
}

# Inserts the licence line, and an empty line when the file's text follows
# directly. The new text is renamed over the file, with the file's mode, so
# that a shell running the file (this script, too) keeps reading the old one.
mark() {
  local file=$1 leader=$2 n=1 rest tmp
  read_head "$file"
  rest=$first
  if [[ $first == '#!'* ]]; then
    n=2
    rest=$second
  fi
  tmp=$(mktemp "$file.XXXXXX")
  {
    [ "$n" -eq 2 ] && printf '%s\n' "$first"
    printf '%s %s\n' "$leader" "$licence_id"
    if [ -n "$rest" ] && [ "$rest" != "$leader" ]; then echo; fi
    tail -n "+$n" "$file"
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

# Listed in full first, so that the files this run writes are not among them.
mapfile -t files < <(list_files)
unmarked=0
for relative in "${files[@]}"; do
  file=$root/$relative
  if [ ! -f "$file" ] || [ -L "$file" ]; then continue; fi
  leader=$(comment_leader "$relative")
  [ -n "$leader" ] || continue
  is_marked "$file" && continue
  unmarked=$((unmarked + 1))
  if $check; then
    echo "$relative: no \"$licence_id\" line at the top" >&2
  else
    mark "$file" "$leader"
    echo "marked $relative"
  fi
done

if $check && [ "$unmarked" -gt 0 ]; then
  echo "$unmarked source file(s) without the licence line;" \
    "scripts/spdx-headers.sh adds it" >&2
  exit 1
fi
exit 0
