"""python/examples/quartz_solubility.py runs and writes the PNG of
docs/quartz_solubility.png."""

import runpy
import struct
import subprocess
import sys

import matplotlib
import numpy as np

from conftest import SOURCE_DIR

EXAMPLE = SOURCE_DIR / "python" / "examples" / "quartz_solubility.py"
# The version of matplotlib (Debian bookworm's) that drew the committed plot.
DRAWN_WITH = "3.6.3"


def test_the_example_writes_the_committed_plot(tmp_path):
    out = tmp_path / "quartz.png"
    p = subprocess.run([sys.executable, str(EXAMPLE), str(out)], capture_output=True, text=True)
    assert p.returncode == 0, p.stderr
    data = out.read_bytes()
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR" and data[-8:-4] == b"IEND"
    assert struct.unpack(">II", data[16:24]) == (640, 440)
    if matplotlib.__version__ == DRAWN_WITH:
        assert data == (SOURCE_DIR / "docs" / "quartz_solubility.png").read_bytes()


def test_the_example_curves(tmp_path):
    curves = runpy.run_path(str(EXAMPLE))["main"](tmp_path / "q.png")
    sat = curves["saturation (psat)"]
    # Below 100 degC psat is 1 bar; the curve stops before the critical point.
    assert sat["P"][0] == 1 and set(sat["status"]) == {"ok"} and sat["T"][-1] == 370
    # Higher pressure, higher solubility, from 10 degC (at 0 degC the two
    # are within 0.04).
    k1, k5 = curves["1 kbar"], curves["5 kbar"]
    both = (k1["status"] == "ok") & (k5["status"] == "ok") & (k1["T"] >= 10)
    assert both.sum() > 50 and np.all(k5["logK"][both] > k1["logK"][both])
