#!/usr/bin/env bash
# qelt-dbgen timed from outside, whole process (start-up, the catalogue read,
# the selection, water at every point, every species at every point, the
# fits, the database written):
#   default    the default basis, every inorganic species, mineral and gas,
#              0-300 C every 5 C at psat (bound: 1 s)
#   organics   the same basis with --organics
#   pressure   the default basis at 1 kbar, 0-600 C every 5 C
# Each RUNS times (default 20): min and median wall time in ms, and the peak
# resident memory of one more run under /usr/bin/time.
#
#   dbgen_bench.sh [QELT_DBGEN_BINARY [RUNS]]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
dbgen="$(realpath "${1:-$root/build/bench/tools/dbgen/qelt-dbgen}")"
runs="${2:-20}"
scratch="${BENCH_SCRATCH:-$root/build/bench/dbgen}"
[ -x "$dbgen" ] || { echo "dbgen_bench: no program $dbgen (make bench-build)" >&2; exit 1; }
mkdir -p "$scratch"

basis="H2O,H+,e-,Ca+2,Mg+2,Na+,K+,Cl-,SO4-2,HCO3-,SiO2(aq),Al+3,Fe+2"

now_us() { local t="${EPOCHREALTIME/[.,]/}"; echo "$t"; }
times_of() {
  local i t0 t1
  for ((i = 0; i < 2; ++i)); do "$@" > /dev/null 2>&1 || true; done
  for ((i = 0; i < runs; ++i)); do
    t0="$(now_us)"
    "$@" > /dev/null 2>&1 || true
    t1="$(now_us)"
    echo $((t1 - t0))
  done | sort -n | awk '{ v[NR] = $1 } END { printf "%.2f %.2f", v[1] / 1000, v[int((NR + 1) / 2)] / 1000 }'
}
rss_mb() {
  [ -x /usr/bin/time ] || { echo "-"; return; }
  /usr/bin/time -f "%M" -o "$scratch/rss.txt" "$@" > /dev/null 2>&1 || true
  awk '{ printf "%.1f", $1 / 1024 }' "$scratch/rss.txt"
}

# Each run must succeed and write a database of the size it should.
"$dbgen" --basis "$basis" --output "$scratch/default.dat" 2> /dev/null
entries="$(grep -c '^	log_k' "$scratch/default.dat")"
[ "$entries" -gt 200 ] || { echo "dbgen_bench: the default database holds $entries entries, not over 200" >&2; exit 1; }

echo "qelt-dbgen whole runs: $dbgen"
echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
echo "$runs runs each; wall clock in ms (bound: default 1000 ms)"
printf '%-10s %9s %9s %12s\n' scenario min median "peak RSS MB"
run() {
  local name="$1"
  shift
  read -r min median <<< "$(times_of "$dbgen" "$@")"
  printf '%-10s %9s %9s %12s\n' "$name" "$min" "$median" "$(rss_mb "$dbgen" "$@")"
}
run default --basis "$basis" --output "$scratch/default.dat"
run organics --basis "$basis" --organics --output "$scratch/organics.dat"
run pressure --basis "$basis" -P 1kbar -T 0:600 --output "$scratch/pressure.dat"
