#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# units_under_wine.sh WINDOWS_BUILD: the Windows build's engine, game and host test programs
# (tests/windows/CMakeLists.txt) under Wine, in the build's own prefix, headless with the dummy
# audio driver. Each program runs whole in one Wine process. Left out here, as they cannot run
# under Wine on this machine:
# - every test of the accelerated renderer (its offscreen window needs EGL, which Windows lacks;
#   the software renderer's twins of those tests run);
# - FontTest.MissingOrBrokenFontsGiveNothingAndOneErrorEach (a font of the Linux system's);
# - RunnerTest.AShotDoesNotEscapeTheShotsFolderThroughALinkedSubFolder (the C++ library of
#   MinGW-w64 makes no symbolic links; the file code's own refusal of links has its Windows
#   test in files_windows_test.cpp);
# - PlaySession.TheGamesOwnPagesOpenFromTheInstalledAboutPageAfterTheGate: the address it
#   expects is spelled for a POSIX path, and its folder's "é" goes through std::filesystem's
#   ANSI code page under Wine (a real Windows takes UTF-8 there, by the program's manifest).
set -euo pipefail
win="$(cd "$1" && pwd)"
export WINEPREFIX="$win/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi
skip="*Accelerated*:OutlineDrawing.*:TrimmedPictureDrawing.*:SdlRendererErrors.*"
skip+=":FontTest.MissingOrBrokenFontsGiveNothingAndOneErrorEach"
skip+=":RunnerTest.AShotDoesNotEscapeTheShotsFolderThroughALinkedSubFolder"
skip+=":PlaySession.TheGamesOwnPagesOpenFromTheInstalledAboutPageAfterTheGate"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for t in engine_tests game_tests host_tests; do
  start=$SECONDS
  if (cd "$work" && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen wine "$win/tests/windows/$t.exe" --gtest_brief=1 \
        --gtest_filter="-$skip" > "$work/$t.log" 2>&1); then
    echo "$t: $(grep -oE '[0-9]+ tests? from [0-9]+ test suites? ran' "$work/$t.log"), passed under Wine in $((SECONDS - start)) s"
  else
    cat "$work/$t.log"; echo "$t: failed under Wine"; failed=1
  fi
done
exit $failed
