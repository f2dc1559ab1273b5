#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The include checker on a small tree with an include planted against each rule, beside
# includes each rule allows: it fails, and names exactly the planted lines (expected.txt).
# usage: checker_test.sh <python3> <tests/layers folder>
python=$1 here=$2
out=$("$python" "$here/check_includes.py" "$here/fixture")
rc=$?
if [ "$rc" -ne 1 ]; then
  echo "the checker exited $rc on the planted includes, not 1:"; printf '%s\n' "$out"; exit 1
fi
printf '%s\n' "$out" | diff -u "$here/fixture/expected.txt" - || { echo "the checker's report differs from fixture/expected.txt"; exit 1; }
