#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make_targets.sh SOURCE_DIR BUILD_DIR: every file the Makefile's targets run or read (found in a
# dry run of each target against BUILD_DIR: paths in the build or in the tree's scripts, tests,
# fuzz, web and tools folders) exists once the build is done, and every cmake target they build
# is one the project defines.
set -uo pipefail
src="$(cd "$1" && pwd)" build="$(cd "$2" && pwd)"
cd "$src"
targets=$(sed -n 's/^\.PHONY: *//p' Makefile | tr ' ' '\n' | grep -v -x -e '' -e clean)
# (Not through the build folders: tests running meanwhile make and remove folders there, and a
# folder gone in the middle of grep's walk ends the walk.)
defined=$(grep -rhoE 'add_(custom_target|executable|library)\( *[A-Za-z0-9_]+' --include=CMakeLists.txt \
  --exclude-dir='build*' --exclude-dir=.git . \
  | sed 's/.*( *//' | sort -u)
failed=0
for t in $targets; do
  if ! dry=$(make -n -s BUILD="$build" "$t" 2>&1); then
    echo "make $t: the dry run fails:"; echo "$dry" | tail -5; failed=1; continue
  fi
  paths=$(echo "$dry" | grep -oE "(^|[[:space:]=])($build/|($src/)?(scripts|tests|fuzz|web|tools)/)[^[:space:]'\";:|&)]*" \
    | sed -E 's/^[[:space:]=]//' | grep -v '\$' | sort -u)
  for p in $paths; do
    # A pattern must match something; anything else must exist.
    if ! compgen -G "$p" > /dev/null; then echo "make $t: $p does not exist"; failed=1; fi
  done
  for name in $(echo "$dry" | grep -oE -- '--target [A-Za-z0-9_]+' | cut -d' ' -f2 | sort -u); do
    echo "$defined" | grep -qx "$name" || { echo "make $t: no cmake target $name"; failed=1; }
  done
done
[ $failed -eq 0 ] && echo "every file and cmake target of the Makefile's targets exists"
exit $failed
