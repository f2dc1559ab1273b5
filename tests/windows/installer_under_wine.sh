#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installer_under_wine.sh WINDOWS_BUILD DESKTOP_BUILD: the installer in WINDOWS_BUILD, tried in
# a fresh Wine prefix of its own: installed silently (/S), the installed program started
# headless on the menus tour (its trace equal to the desktop program's, its progress saved in
# %APPDATA%\Quillabee), then uninstalled silently. Every step is checked by the files it leaves,
# never by an exit status alone: the program, its assets, the uninstaller, the Start-menu
# shortcut and the uninstall entry after installing; after uninstalling, nothing of the install
# folder or the shortcut, and the progress kept (a silent uninstall keeps it).
set -euo pipefail
win="$(cd "$1" && pwd)" desk="$(cd "$2" && pwd)"
src="$(cd "$(dirname "$0")/../.." && pwd)"
setup="$(ls "$win"/Quillabee-*-setup.exe)"
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "installer test: $*"; exit 1; }
wineboot -i >/dev/null 2>&1
wineserver -w
unix() { winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_data="$(unix '%LOCALAPPDATA%')" roaming="$(unix '%APPDATA%')" menu="$(unix '%APPDATA%')/Microsoft/Windows/Start Menu/Programs"
dir="$local_data/Programs/Quillabee"

start=$SECONDS
wine "$setup" /S
wineserver -w
echo "installed in $((SECONDS - start)) s"
for f in quillabee.exe uninstall.exe licences.txt assets/manifest.txt about/index.html; do
  [ -f "$dir/$f" ] || fail "$f is not installed in $dir"
done
cmp -s "$dir/quillabee.exe" "$win/quillabee.exe" || fail "the installed program is not the one built"
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
[ "$(sums "$dir/assets")" = "$(sums "$win/assets")" ] \
  || fail "the installed assets differ from the built ones"
[ -f "$menu/Quillabee.lnk" ] || fail "no Start-menu shortcut in $menu"
[ ! -e "$(unix '%USERPROFILE%')/Desktop/Quillabee.lnk" ] || fail "a desktop shortcut that was not asked for"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillabee' /v UninstallString 2>/dev/null \
  | grep -q 'uninstall.exe' || fail "no uninstall entry"

# The installed program finds its assets beside itself and saves where a Windows user's
# programs do.
(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy wine "$dir/quillabee.exe" --headless --seed 1 \
  --epoch 1700000000 --script "$src/tests/e2e/menus_tour.script" --trace windows.jsonl 2> windows.err) \
  || { cat "$work/windows.err"; fail "the installed program failed on the menus tour"; }
(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$desk/quillabee" --headless --assets "$desk/assets" \
  --seed 1 --epoch 1700000000 --data-dir desktop-data --script "$src/tests/e2e/menus_tour.script" --trace desktop.jsonl 2>/dev/null)
diff -u "$work/desktop.jsonl" "$work/windows.jsonl" | head -20
cmp -s "$work/desktop.jsonl" "$work/windows.jsonl" || fail "the installed program's trace differs from the desktop's"
progress="$roaming/Quillabee/Progress"
[ -n "$(ls -A "$progress" 2>/dev/null)" ] || fail "no progress saved in $progress"

start=$SECONDS
wine "$dir/uninstall.exe" /S
wineserver -w
sleep 1  # the uninstaller runs on from a copy of itself, which may outlive the first
wineserver -w
echo "uninstalled in $((SECONDS - start)) s"
[ ! -e "$dir" ] || fail "left behind in the install folder: $(cd "$dir" && find . | head -5 | tr '\n' ' ')"
[ ! -e "$menu/Quillabee.lnk" ] || fail "the Start-menu shortcut is left"
! wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillabee' >/dev/null 2>&1 \
  || fail "the uninstall entry is left"
[ -n "$(ls -A "$progress" 2>/dev/null)" ] || fail "the silent uninstall removed the saved progress"
echo "installer test: installed, played, uninstalled; the progress kept"
