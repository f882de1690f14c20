"""qelt.diagram: the grid qelt-diagram computes, as numpy arrays, the same
to the last name as the program's CSV, with the names and the water lines."""

import os
import subprocess

import numpy as np
import pytest

import qelt

FE = ["Fe+2", "Fe+3", "FeOH+", "FeOH+2", "HFeO2-", "hematite", "magnetite"]


def test_the_grid_is_qelt_diagrams(tmp_path):
    program = os.environ.get("QELT_DIAGRAM_PROGRAM")
    if not program or not os.access(program, os.X_OK):
        pytest.skip("QELT_DIAGRAM_PROGRAM does not name the built qelt-diagram (CTest sets it)")
    d = qelt.diagram(["Fe+2", "H2O", "H+", "e-"], FE, x="pH=0:14", y="Eh=-1:1.2", grid=(71, 56),
                     activity={"aq": -6})
    out = tmp_path / "fe.csv"
    p = subprocess.run([program, "--basis", "Fe+2,H2O,H+,e-", "--species", ",".join(FE), "--activity", "aq=-6",
                        "-x", "pH=0:14", "-y", "Eh=-1:1.2", "--grid", "71,56", "--csv", str(out)],
                       capture_output=True, text=True)
    assert p.returncode == 0, p.stderr
    assert out.read_text() == d.csv
    assert d.predominant.shape == (56, 71) and d.x.shape == (71,) and d.y.shape == (56,)
    assert d.x[0] == 0 and d.x[-1] == 14 and d.y[0] == -1 and d.y[-1] == 1.2
    assert d.names == FE and d.x_name == "pH" and d.y_name == "Eh (V)"
    # Hematite at high Eh and pH 10, Fe+2 at low pH and Eh 0.
    assert d.names[d.predominant[np.argmin(abs(d.y - 0.8)), np.argmin(abs(d.x - 10))]] == "hematite"
    assert d.names[d.predominant[np.argmin(abs(d.y - 0)), np.argmin(abs(d.x - 2))]] == "Fe+2"
    (label, intercept, slope), _ = d.lines
    assert label.startswith("O2") and abs(intercept - 1.229) < 0.002 and abs(slope + 0.05916) < 1e-5


def test_refusals_are_the_programs():
    with pytest.raises(qelt.BadInput, match="not a basis variable"):
        qelt.diagram("Fe+2,H2O,H+,e-", "Fe+2,hematite", x="pH=0:14", y="SO4-2=-3:0")
    with pytest.raises(qelt.UnknownSpecies, match="pyrite: holds S"):
        qelt.diagram("Fe+2,H2O,H+,e-", "pyrite,hematite", x="pH=0:14", y="Eh=-1:1")
