"""The Python module against the calculator's library called directly
(qelt_calc_library_bench): quartz = SiO2(aq) at 10,000 points (0 to 1000
degC at 1 kbar) in one call, and one point a call (the cost of a call).

    python3 bench/python_bench.py BENCH_BUILD_DIR [RUNS]

with the module in BENCH_BUILD_DIR/python and the C++ benchmark in
BENCH_BUILD_DIR/bench. Medians of RUNS (default 20) calls for 10,000 points
and of 20 batches of 2,000 calls for one point."""

import json
import statistics
import subprocess
import sys
import time
from pathlib import Path

build = Path(sys.argv[1]).resolve()
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 20
sys.path.insert(0, str(build / "python"))
import numpy as np  # noqa: E402

import qelt  # noqa: E402

REACTION = "quartz = SiO2(aq)"
T = np.linspace(0, 1000, 10_000)

qelt.reaction(REACTION, T=25, P=1000)  # the catalogue read once


def module_many():
    start = time.perf_counter()
    t = qelt.reaction(REACTION, T=T, P=1000)
    assert t.rows == 10_000
    return time.perf_counter() - start


def module_one():
    start = time.perf_counter()
    for _ in range(2000):
        qelt.reaction(REACTION, T=25, P=1000)
    return (time.perf_counter() - start) / 2000


def library():
    p = subprocess.run([str(build / "bench" / "qelt_calc_library_bench"), "--benchmark_format=json",
                        "--benchmark_repetitions=2"], capture_output=True, text=True, check=True)
    out = {}
    for b in json.loads(p.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9}[b["time_unit"]]
            out.setdefault(b["run_name"], []).append(b["real_time"] * scale)
    return out


# The machine is shared: the two interleaved, round after round, so that both
# see the same load; the fastest and the median of each.
many, one, cpp_many, cpp_one = [], [], [], []
for _ in range(max(1, runs // 2)):
    many += [module_many(), module_many()]
    one += [module_one(), module_one()]
    lib = library()
    cpp_many += lib["CalcLibrary10000Points"]
    cpp_one += lib["CalcLibraryOnePoint"]


def line(what, unit, scale, module, cpp):
    m, c = min(module), min(cpp)
    mm, cm = statistics.median(module), statistics.median(cpp)
    rel = f"ratio {m / c:.2f} (medians {mm / cm:.2f})" if unit == "ms" else \
        f"overhead {(m - c) * scale:.1f} {unit} (medians {(mm - cm) * scale:.1f})"
    print(f"  {what:<26} module {m * scale:7.2f} {unit} (median {mm * scale:7.2f})   "
          f"library {c * scale:7.2f} {unit} (median {cm * scale:7.2f})   {rel}")


print(f"python_bench: quartz = SiO2(aq), the fastest of {len(many)} runs")
line("10,000 points, one call:", "ms", 1e3, many, cpp_many)
line("one point a call:", "us", 1e6, one, cpp_one)
