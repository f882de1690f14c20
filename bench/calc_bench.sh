#!/usr/bin/env bash
# qelt-calc timed from outside, whole process (start-up, the catalogue read
# once, water once per point, every species once per point, the rows):
#   one        one reaction at the 8 default points (table)
#   thousand   1,000 reactions at 80 points (16 temperatures x 5 pressures), CSV
#   json       the same in JSON
# Each RUNS times (default 20): min and median wall time in ms, and the peak
# resident memory of one more run under /usr/bin/time.
#
#   calc_bench.sh [QELT_CALC_BINARY [RUNS]]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
calc="$(realpath "${1:-$root/build/bench/tools/calc/qelt-calc}")"
runs="${2:-20}"
scratch="${BENCH_SCRATCH:-$root/build/bench/calc}"
[ -x "$calc" ] || { echo "calc_bench: no program $calc (make bench-build)" >&2; exit 1; }
mkdir -p "$scratch"

# 1,000 balanced reactions: ten reactions, each at 100 multiples (every term
# written with its coefficient).
templates=(
  "1 quartz = 1 SiO2(aq)"
  "1 calcite + 1 H+ = 1 Ca+2 + 1 HCO3-"
  "1 anhydrite = 1 Ca+2 + 1 SO4-2"
  "1 H2O = 1 H+ + 1 OH-"
  "1 CO2(g) + 1 H2O = 1 H+ + 1 HCO3-"
  "1 dolomite + 2 H+ = 1 Ca+2 + 1 Mg+2 + 2 HCO3-"
  "1 K-feldspar + 4 H+ = 1 K+ + 1 Al+3 + 3 SiO2(aq) + 2 H2O"
  "1 albite + 4 H+ = 1 Na+ + 1 Al+3 + 3 SiO2(aq) + 2 H2O"
  "1 fluorite = 1 Ca+2 + 2 F-"
  "1 Fe+3 + 1 e- = 1 Fe+2"
)
reactions="$scratch/reactions.txt"
for n in $(seq 1 100); do
  for t in "${templates[@]}"; do
    # Each coefficient (a number after the start, " + " or " = ") times n.
    awk -v n="$n" '{ for (i = 1; i <= NF; ++i) if ((i == 1 || $(i - 1) == "+" || $(i - 1) == "=") && $i ~ /^[0-9]+$/) $i = $i * n
      print }' <<< "$t"
  done
done > "$reactions"
[ "$(wc -l < "$reactions")" = 1000 ] || { echo "calc_bench: $reactions does not hold 1,000 reactions" >&2; exit 1; }

points=(-T 0:300:20 -P psat,500,1kbar,2kbar,5kbar)

# shellcheck source=bench/whole_runs.sh
source "$root/bench/whole_runs.sh"

# Each run must succeed and give the rows it should.
"$calc" "calcite + H+ = Ca+2 + HCO3-" > "$scratch/one.txt"
rows="$("$calc" --format csv "${points[@]}" --file "$reactions" | wc -l)"
[ "$rows" = 80001 ] || { echo "calc_bench: the 1,000 reactions gave $rows lines, not 80,001" >&2; exit 1; }

echo "qelt-calc whole runs: $calc"
print_machine
echo "$runs runs each; wall clock in ms (bounds: one 20 ms, thousand 200 ms; peak memory 20 MB)"
printf '%-10s %9s %9s %12s\n' scenario min median "peak RSS MB"
run() {
  local name="$1"
  shift
  read -r min median <<< "$(times_of "$calc" "$@")"
  printf '%-10s %9s %9s %12s\n' "$name" "$min" "$median" "$(rss_mb "$calc" "$@")"
}
run one "calcite + H+ = Ca+2 + HCO3-"
run thousand --format csv "${points[@]}" --file "$reactions"
run json --format json "${points[@]}" --file "$reactions"
