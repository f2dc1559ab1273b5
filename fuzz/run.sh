#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target for a while: run.sh BUILD_DIR ASSET_DIR SECONDS [TARGET...]
# Each target's working corpus (BUILD_DIR/fuzz/corpus/NAME) starts from fuzz/corpus/NAME and the
# baked assets of its kind; inputs that crash are saved as BUILD_DIR/fuzz/crashes/NAME-*. Copy a
# crash into fuzz/corpus/NAME once it is fixed, so every test run replays it.
# Prints the executions and executions per second of each target; fails when one crashed or
# when one input took longer than TIMEOUT seconds (default 10: a reader gone quadratic).
# The store's inputs reach its 1 MiB cap, with a dictionary of its file's tokens and two seeds
# made here at the cap (too many keys; the most keys there may be, with long names).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1" assets="$2" seconds="$3"
shift 3
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(plist skeleton atlas store script png)
declare -A seeds=([plist]="plist" [skeleton]="json" [atlas]="atlas" [png]="png")
declare -A maxlen=([store]=1048576)
declare -A dicts=([store]="$here/store.dict")
timeout=${TIMEOUT:-10}

failed=0
printf '%-10s %12s %10s %s\n' target executions "per sec" result
for t in "${targets[@]}"; do
  corpus="$build/fuzz/corpus/$t"
  mkdir -p "$corpus" "$build/fuzz/crashes"
  cp -n "$here/corpus/$t/"* "$corpus/" 2>/dev/null
  if [ -n "${seeds[$t]:-}" ]; then cp -n "$assets"/*."${seeds[$t]}" "$corpus/" 2>/dev/null; fi
  if [ "$t" = script ]; then cp -n "$here/../tests/e2e/"*.script "$corpus/" 2>/dev/null; fi
  if [ "$t" = store ]; then
    awk 'BEGIN { printf "{"; for (i = 0; i < 70000; i++) printf "%s\"k%d\": %d", (i ? ", " : ""), i, i % 2; print "}" }' \
      > "$corpus/at-cap-too-many-keys.json"
    awk -v pad="$(printf '%0200d' 0)" 'BEGIN { printf "{"; for (i = 0; i < 4096; i++) printf "%s\"%s%d\": true", (i ? ",\n" : ""), pad, i; print "}" }' \
      > "$corpus/at-cap-long-names.json"
  fi
  options=(-max_len="${maxlen[$t]:-65536}" -timeout="$timeout")
  if [ -n "${dicts[$t]:-}" ]; then options+=(-dict="${dicts[$t]}"); fi
  log="$build/fuzz/$t.log"
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 "${options[@]}" \
    -artifact_prefix="$build/fuzz/crashes/$t-" "$corpus" > "$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  result=ok
  if grep -q 'ERROR: libFuzzer: timeout' "$log"; then result="TIMEOUT over ${timeout}s (see $log)"; failed=1
  elif [ $status -ne 0 ]; then result="CRASH (see $log)"; failed=1; fi
  printf '%-10s %12s %10s %s\n' "$t" "${runs:-?}" "${rate:-?}" "$result"
done
exit $failed
