#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a distribution gets it: `make deb` builds it from BUILD_DIR, lintian
# finds no error in it, it carries what a player needs and nothing a developer does, its
# Depends name the shared libraries' packages, and unpacked into a scratch root (as dpkg
# would install it) the program there finds its own assets and plays past the title, and with
# them moved away says in the player's language what to do.
#
#   deb_test.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
fail() { echo "deb_test: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/quillabee_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single .deb in $scratch/out"
deb=${debs[0]}

# Its dependencies come from the libraries the program links.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libc6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Everything under /usr; what a player and the desktop need; none of the baker's records.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' >"$scratch/contents"
grep -v -e '^/usr/' -e '^/$' "$scratch/contents" && fail "files outside /usr"
for f in /usr/games/quillabee /usr/share/applications/quillabee.desktop \
         /usr/share/metainfo/org.quillabee.Quillabee.metainfo.xml /usr/share/man/man6/quillabee.6.gz \
         /usr/share/doc/quillabee/copyright /usr/share/doc/quillabee/changelog.Debian.gz \
         /usr/share/quillabee/about/index.html /usr/share/quillabee/assets/picture_sizes.txt \
         /usr/share/quillabee/assets/BD_Cartoon_Shout_0-LICENSE.txt \
         /usr/share/icons/hicolor/scalable/apps/quillabee.svg; do
  grep -qx "$f" "$scratch/contents" || fail "the package lacks $f"
done
for n in 16 22 24 32 48 64 128 256 512; do
  grep -qx "/usr/share/icons/hicolor/${n}x${n}/apps/quillabee.png" "$scratch/contents" || fail "no ${n}x${n} icon"
done
grep -e 'contact-sheet' -e '/manifest.txt$' -e 'assetgen' "$scratch/contents" && fail "developer files in the package"

# lintian: no error (warnings and notes are for the maintainer to weigh).
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || { cat "$scratch/lintian.log" >&2; fail "lintian found errors"; }

# Unpacked into a scratch root, the program runs from there, headless, through the title.
dpkg-deb -x "$deb" "$scratch/root"
printf 'wait 4.2\ntap 366 192\nwait 2.5\n' >"$scratch/title.script"
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scratch/root/usr/games/quillabee" --headless --seed 3 \
  --data-dir "$scratch/data" --script "$scratch/title.script" >"$scratch/trace.jsonl" 2>"$scratch/err" ||
  { cat "$scratch/err" >&2; fail "the installed program failed"; }
grep -q '"ev":"error"' "$scratch/trace.jsonl" && { grep '"ev":"error"' "$scratch/trace.jsonl" >&2; fail "errors in the run"; }
grep -q '"name":"main_screen"' "$scratch/trace.jsonl" || fail "the title never showed"
grep -q '"name":"Level_Screen"' "$scratch/trace.jsonl" || fail "play on the title led nowhere"
"$scratch/root/usr/games/quillabee" --version | grep -q "^quillabee " || fail "--version"

# With its assets gone from their place (a broken install), the window does not open on empty
# pictures: it stops, naming both places it looked in, and a player with no terminal (standard
# error a file) is told in their own language what to do, in the message box and in
# last-error.txt (the box itself cannot show on the dummy video driver).
mv "$scratch/root/usr/share/quillabee/assets" "$scratch/assets-moved"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY LANGUAGE=de LANG=de_DE.UTF-8 XDG_STATE_HOME="$scratch/state" \
  XDG_CONFIG_HOME="$scratch/config" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$scratch/root/usr/games/quillabee" --data-dir "$scratch/data" 2>"$scratch/err-moved" || status=$?
[ "$status" -eq 2 ] || fail "a missing asset folder gave status $status"
kept="$scratch/state/quillabee/last-error.txt"
[ -f "$kept" ] || fail "no last-error.txt for the missing assets"
for says in "Quillabee konnte nicht starten." "Installieren Sie Quillabee erneut" "--assets ORDNER" \
            "$scratch/root/usr/games/assets" "$scratch/root/usr/share/quillabee/assets"; do
  grep -qF -- "$says" "$kept" || { cat "$kept" >&2; fail "last-error.txt does not say: $says"; }
done
grep -qF "no pictures and sounds at" "$scratch/err-moved" || { cat "$scratch/err-moved" >&2; fail "no line on standard error"; }
# Pointed at the moved folder, it plays again.
env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scratch/root/usr/games/quillabee" --headless --seed 3 \
  --assets "$scratch/assets-moved" --data-dir "$scratch/data" --script "$scratch/title.script" >"$scratch/trace2.jsonl" ||
  fail "--assets DIR did not play"
grep -q '"name":"Level_Screen"' "$scratch/trace2.jsonl" || fail "with --assets the title led nowhere"
echo "deb_test: $(basename "$deb"): $(wc -l <"$scratch/contents") entries, lintian: $(grep -c '^W:' "$scratch/lintian.log" || true) warnings"
