#!/usr/bin/env bash
# qelt-dbgen timed from outside, whole process (start-up, the catalogue read,
# the selection, water at every point, every species at every point, the
# fits, the database written):
#   default    the default basis, every inorganic species, mineral and gas,
#              0-300 C every 5 C at psat (bound: 1 s)
#   organics   the same basis with --organics
#   pressure   the default basis at 1 kbar, 0-600 C every 5 C
#   data0      an EQ3/6 data0 file of the same elements (--elements), on the
#              classic 8 points at psat, and at 1 kbar, 0-600 C every 25 C
#   gwb, pflotran  the same elements as a GWB dataset and a PFLOTRAN database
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

# shellcheck source=bench/whole_runs.sh
source "$root/bench/whole_runs.sh"

# Each run must succeed and write a database of the size it should.
"$dbgen" --basis "$basis" --output "$scratch/default.dat" 2> /dev/null
entries="$(grep -c '^	log_k' "$scratch/default.dat")"
[ "$entries" -gt 200 ] || { echo "dbgen_bench: the default database holds $entries entries, not over 200" >&2; exit 1; }

echo "qelt-dbgen whole runs: $dbgen"
print_machine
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
elements="Ca,Mg,Na,K,Cl,S,C,Si,Al,Fe"
run data0 --format data0 --elements "$elements" --output "$scratch/data0.d0"
run data0-1kb --format data0 --elements "$elements" -P 1kbar -T 0:600 --step 25 --output "$scratch/data0_1kb.d0"
run gwb --format gwb --elements "$elements" --output "$scratch/qelt.tdat"
run pflotran --format pflotran --elements "$elements" --output "$scratch/qelt_pflotran.dat"
