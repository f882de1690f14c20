#!/bin/sh
# qelt-diagram whole process: the Fe-O-H Eh-pH diagram of 12 candidates on a
# 256 x 256 grid, SVG and CSV written, the median of 20 runs.
set -e
diagram=${1:-build/bench/tools/diagram/qelt-diagram}
[ -x "$diagram" ] || { echo "diagram_bench: no program $diagram (make bench-build)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
species="Fe+2,Fe+3,FeOH+,FeOH+2,FeO+,HFeO2,FeO2-,FeO(aq),HFeO2-,goethite,hematite,magnetite"
times=""
for i in $(seq 20); do
  start=$(date +%s%N)
  "$diagram" --basis "Fe+2,H2O,H+,e-" --species "$species" --activity aq=-6 -x pH=0:14 -y Eh=-1:1.2 \
      --svg "$out/fe.svg" --csv "$out/fe.csv"
  end=$(date +%s%N)
  times="$times $(( (end - start) / 1000 ))"
done
[ "$(wc -l < "$out/fe.csv")" = 65537 ] || { echo "diagram_bench: the CSV does not hold 256 x 256 rows" >&2; exit 1; }
median=$(echo $times | tr ' ' '\n' | sort -n | sed -n 10p)
echo "qelt-diagram, Eh-pH of 12 candidates on 256 x 256, SVG and CSV, whole process: median $((median / 1000)).$(( (median % 1000) / 100 )) ms of 20 runs"
