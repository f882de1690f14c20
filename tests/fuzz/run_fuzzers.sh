#!/usr/bin/env bash
# Runs every fuzzing harness built in BUILD (tests/fuzz/fuzz_*) for SECONDS
# each, several at a time, everything written under OUT (a scratch folder):
#   OUT/<harness>/corpus   inputs found, kept from run to run
#   OUT/<harness>/seeds    the seed corpus, gathered afresh each run
#   OUT/<harness>/log      the fuzzer's output
#   OUT/<harness>/crash-*, timeout-*, oom-*, leak-*   findings
# Seeds: tests/fuzz/corpus/<harness>, the data files of data/, of the
# fixtures and of the sessions, and the sessions' answers; a dictionary
# tests/fuzz/<harness>.dict when there is one.
# Exit status 1 when any harness found something.
#
#   run_fuzzers.sh BUILD SECONDS OUT [harness...]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "$1" && pwd)"
seconds="$2"
mkdir -p "$3"
out="$(cd "$3" && pwd)"
shift 3
jobs="${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 2)}"

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in "$build"/tests/fuzz/fuzz_*; do
    [ -x "$f" ] && harnesses+=("$(basename "$f" | sed 's/^fuzz_//')")
  done
fi
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "run_fuzzers: no harness in $build/tests/fuzz" >&2
  exit 1
fi

# The data file each harness reads, or "answers" for the console harnesses.
seed_source() {
  case "$1" in
    nion) echo NION.DAT ;;
    nwater) echo NWATER.DAT ;;
    ngas) echo NGAS.DAT ;;
    nmineral) echo NMINERAL.DAT ;;
    database) echo VORNADEX.DAT ;;
    water_file) echo NWATER.DAT ;;
    session | free_form) echo answers.txt ;;
    *) echo "" ;;
  esac
}

gather_seeds() {
  local name="$1" dir="$2" source n=0
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ -d "$root/tests/fuzz/corpus/$name" ]; then
    cp "$root/tests/fuzz/corpus/$name"/* "$dir"/ 2> /dev/null || true
  fi
  source="$(seed_source "$name")"
  [ -n "$source" ] || return 0
  for f in "$root"/data/"$source" "$root"/tests/fixtures/*/"$source" "$root"/tests/sessions/*/"$source"; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    cp "$f" "$dir/$(basename "$(dirname "$f")")-$n"
  done
}

run_one() {
  local name="$1" dir="$out/$1" status=0
  mkdir -p "$dir/corpus"
  gather_seeds "$name" "$dir/seeds"
  rm -f "$dir"/crash-* "$dir"/timeout-* "$dir"/oom-* "$dir"/leak-* "$dir"/slow-unit-*
  local dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  (
    cd "$dir"
    "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix=./ -print_final_stats=1 "${dict[@]}" corpus seeds > log 2>&1
  ) || status=$?
  echo "$status" > "$dir/status"
}

running=0
for name in "${harnesses[@]}"; do
  if [ ! -x "$build/tests/fuzz/fuzz_$name" ]; then
    echo "run_fuzzers: no harness fuzz_$name in $build/tests/fuzz" >&2
    exit 1
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
printf '%-15s %12s %10s %8s  %s\n' harness executions "exec/s" corpus result
for name in "${harnesses[@]}"; do
  dir="$out/$name"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/log" | tail -1)"
  corpus="$(find "$dir/corpus" -type f | wc -l)"
  findings="$(find "$dir" -maxdepth 1 \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)"
  status="$(cat "$dir/status")"
  if [ "$status" = 0 ] && [ "$findings" = 0 ]; then
    result=clean
  else
    result="FOUND $findings (exit $status), see $dir/log"
    failed=1
  fi
  printf '%-15s %12s %10s %8s  %s\n' "$name" "${runs:-?}" "${rate:-?}" "$corpus" "$result"
done
exit "$failed"
