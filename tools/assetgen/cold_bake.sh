#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cold_bake.sh BAKER REF SCRATCH COPIES VOICES: bakes every asset COPIES times at once, each as on
# a machine that never ran the baker's tools (an empty home and temporary folder of its own, no
# runtime folder, no session of any kind) and each with another number of threads, while the
# others load the machine; every file of every copy must have the bytes of the bake in REF. Of
# the voice clips only VOICES (paths, comma-separated) are baked: they are copied from their
# recordings, so a few show the copy is the same cold.
set -uo pipefail
baker="$1" ref="$2" scratch="$3" copies="$4" voices="$5"
rm -rf "$scratch"
mkdir -p "$scratch"
# Nothing of this session reaches the bakes but PATH and, in the sanitizer build, the sanitizers'
# own settings.
keep=(PATH="$PATH")
for v in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS LD_PRELOAD; do
  [ -n "${!v:-}" ] && keep+=("$v=${!v}")
done
pids=()
for i in $(seq 1 "$copies"); do
  mkdir -p "$scratch/home$i" "$scratch/tmp$i"
  env -i "${keep[@]}" HOME="$scratch/home$i" TMPDIR="$scratch/tmp$i" \
    "$baker" "$scratch/out$i" --jobs "$i" --voices "$voices" > "$scratch/log$i" 2>&1 &
  pids+=($!)
done
failed=0
for i in $(seq 1 "$copies"); do
  if ! wait "${pids[$((i - 1))]}"; then
    echo "cold bake $i failed:"; cat "$scratch/log$i"; failed=1; continue
  fi
  differ=$(cd "$ref" && while read -r f; do
    case "$f" in voices/*) [[ ",$voices," == *",$f,"* ]] || continue ;; esac
    cmp -s "$f" "$scratch/out$i/$f" || printf ' %s' "$f"
  done < manifest.txt)
  if [ -n "$differ" ]; then echo "cold bake $i ($i threads) differs from the build's bake:$differ"; failed=1; fi
done
[ $failed -eq 0 ] && { echo "all $copies cold bakes identical to the build's"; rm -rf "$scratch"; }
exit $failed
