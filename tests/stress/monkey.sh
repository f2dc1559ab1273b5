#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The random-touch monkey at scale: monkey.sh BUILD_DIR EVENTS SEEDS JOBS
# Splits EVENTS over seeds 1..SEEDS, runs JOBS at a time, and prints the totals: events, frames,
# screens entered, completions, errors, stretches without input, the slowest frame, and each
# rule of host/scripts/monkey_rules.h that broke (seed, frame, what).
# Fails when any run failed (an error line, no input for 10 s, a broken rule, a crash or a
# sanitizer report); that run's replay script and output are kept in BUILD_DIR/stress/.
set -uo pipefail
build="$1" events="$2" seeds="$3" jobs="$4"
out="$build/stress"
rm -rf "$out"
mkdir -p "$out"
per=$(( (events + seeds - 1) / seeds ))
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run_one() {
  local seed="$1" build="$2" out="$3" per="$4"
  local dir="$out/seed$seed"
  mkdir -p "$dir"
  if "$build/quillabee" --headless --assets "$build/assets" --data-dir "$dir/data" --seed "$seed" --monkey "$per" \
      --monkey-script "$dir/monkey.script" > "$dir/summary.txt" 2> "$dir/stderr.txt"; then
    rm -rf "$dir/monkey.script" "$dir/data"
  else
    echo "seed $seed FAILED: replay $dir/monkey.script with --seed $seed --rules (see $dir/)" >&2
    touch "$dir/failed"
  fi
}
export -f run_one
start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$build" "$out" "$per"
elapsed=$(( $(date +%s) - start ))

cat "$out"/seed*/summary.txt | awk -v seeds="$seeds" -v elapsed="$elapsed" '
  /^monkey:/ { events += $2; frames += $4 }
  /^screens entered:/ { for (i = 3; i <= NF; i++) { split($i, kv, "="); entered[kv[1]] += kv[2] } }
  /^completions:/ { for (i = 2; i <= NF; i++) { split($i, kv, "="); if (kv[2] != "") done[kv[1]] += kv[2] } }
  /^slowest frame:/ { ms = $3 + 0; if (ms > slowest) slowest = ms; over += $(NF - 4) }
  /^stopped answering:/ { stuck += $3 }
  /^errors:/ { errors += $2 }
  END {
    printf "stress: %d events over %d seeds, %d frames (%.1f hours of play) in %d s\n", events, seeds, frames, frames / 216000, elapsed
    printf "screens entered:"; for (s in entered) printf " %s=%d", s, entered[s]; printf "\n"
    printf "completions:"; for (s in done) printf " %s=%d", s, done[s]; printf "\n"
    printf "slowest frame: %.1f ms of engine work; %d frames over 50 ms\n", slowest, over
    printf "stopped answering: %d; errors: %d\n", stuck, errors
  }'
grep -H '^rule ' "$out"/seed*/summary.txt 2>/dev/null | sed -e "s|^$out/seed\([0-9]*\)/summary.txt:|seed \1: |"
failed=$(ls "$out"/seed*/failed 2>/dev/null | wc -l)
runs=$(ls "$out"/seed*/summary.txt 2>/dev/null | wc -l)
echo "runs failed: $failed of $runs"
[ "$failed" -eq 0 ] && [ "$runs" -eq "$seeds" ]
