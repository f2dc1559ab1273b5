#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# e2e_under_wine.sh WINDOWS_BUILD DESKTOP_BUILD SCRIPT...: plays each e2e script with the
# Windows program under Wine and with the desktop program, headless, the same way (a fresh data
# folder, --seed 1, --epoch 1700000000, the script's #@ options; with CHECK_DAMAGE=N every Nth
# frame also drawn whole and compared with its damage-tracked drawing, as the desktop's e2e test
# does, about fifty times slower under Wine's software renderer), and compares the two traces line
# for line: the same game on both systems. Each run must exit 0. Wine runs in its own prefix in WINDOWS_BUILD/wineprefix (made on first use),
# with the software renderer (Windows has no EGL for the accelerated headless one) and the
# dummy audio driver. Prints each script's time under Wine; $JOBS scripts at once.
set -euo pipefail
win="$(cd "$1" && pwd)" desk="$(cd "$2" && pwd)"
shift 2
[ $# -gt 0 ] || { echo "usage: e2e_under_wine.sh WINDOWS_BUILD DESKTOP_BUILD SCRIPT..." >&2; exit 2; }
export WINEPREFIX="$win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one() {  # script
  local script name extra dir start status=0 damage=""
  [ -n "${CHECK_DAMAGE:-}" ] && damage="--check-damage $CHECK_DAMAGE"
  script="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
  name="$(basename "$script" .script)"
  extra="$(grep '^#@' "$script" | sed 's/^#@//' | tr '\n' ' ')"
  for side in windows desktop; do
    dir="$work/$name/$side"
    mkdir -p "$dir"
    start=$(date +%s%N)
    # shellcheck disable=SC2086  # the script's options are a word list
    if [ $side = windows ]; then
      (cd "$dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy wine "$win/quillabee.exe" --headless \
        --assets "$win/assets" --seed 1 --epoch 1700000000 --data-dir data --script "$script" --trace trace.jsonl \
        $damage $extra 2> stderr.txt) || status=$?
      echo "$name: $(( ($(date +%s%N) - start) / 1000000 )) ms under Wine"
    else
      (cd "$dir" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$desk/quillabee" --headless \
        --assets "$desk/assets" --seed 1 --epoch 1700000000 --data-dir data --script "$script" --trace trace.jsonl \
        $damage $extra 2> stderr.txt) || status=$?
    fi
    if [ $status -ne 0 ]; then
      echo "$name: the $side program exited with status $status:"; tail -5 "$dir/stderr.txt"; return 1
    fi
  done
  if ! diff -u "$work/$name/desktop/trace.jsonl" "$work/$name/windows/trace.jsonl" > "$work/$name/diff"; then
    echo "$name: the Windows trace differs from the desktop's:"; head -20 "$work/$name/diff"; return 1
  fi
  [ -s "$work/$name/windows/trace.jsonl" ] || { echo "$name: no trace written"; return 1; }
  echo "$name: $(wc -l < "$work/$name/windows/trace.jsonl") trace lines, equal"
}
export -f one
export win desk work CHECK_DAMAGE
printf '%s\n' "$@" | xargs -P "${JOBS:-4}" -I{} bash -c 'one "$1"' _ {}
