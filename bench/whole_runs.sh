# Timing of whole processes for the bench scripts, sourced by them. Needs
# $runs (how many timed runs) and $scratch (a folder for /usr/bin/time's
# output) set by the script.
#   times_of CMD ARGS...   "min median" wall time in ms over $runs runs, after two untimed ones
#   rss_mb CMD ARGS...     peak resident memory of one run in MB ("-" without /usr/bin/time)
#   print_machine          the machine's line of the header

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
print_machine() {
  echo "machine: $(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1)"
}
