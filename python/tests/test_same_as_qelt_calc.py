"""The module's numbers are qelt-calc's, to the last digit: qelt-calc's CSV
(each number in the shortest form that reads back exactly) read back equals
the module's arrays bit for bit, empty fields NaN, on the same requests."""

import math
import re

import numpy as np
import pytest

import qelt
from conftest import SOURCE_DIR

ADDED = (
    "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
    "omega.lambda,z.T\n"
    "anhydrite,Anh,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,cal,-315825,-342760,25.5,NA,45.94,16.78,0.0236,0,0,0,0,0,1723\n"
    "mine,NA,CaSO4,cr,HDNB78,NA,1978-05-05,CGL,J,-1321830,NA,106.692,NA,45.94,70.20752,0.0987424,0,0,0,0,0,1723\n"
)

REACTIONS = ["quartz = SiO2(aq)", "calcite + H+ = Ca+2 + HCO3-", "H+ + e- = 0.5 H2(g)",
             "2 H2O = O2(g) + 4 H+ + 4 e-", "CO2(g) + H2O = H+ + HCO3-"]

# (qelt-calc's arguments, the same call of the module)
CASES = [
    # Several reactions on a grid past the critical point (no-psat), low
    # density and 5 kbar; ranges in the CLI's own text.
    (["-T", "0:600:50", "-P", "psat,500,5kbar", *REACTIONS],
     lambda: qelt.reaction(REACTIONS, T="0:600:50", P=["psat", 500, "5kbar"])),
    # Species in cal, steam and beyond the water equations, numbers as numpy.
    (["--species", "Ca+2", "quartz", "H2O", "CO2(g)", "e-", "--units", "cal", "-T", "25,300,400,1100",
      "-P", "psat,10"],
     lambda: qelt.species(["Ca+2", "quartz", "H2O", "CO2(g)", "e-"], T=np.array([25, 300, 400, 1100]),
                          P=["psat", 10.0], units="cal")),
    # Kelvin and MPa as texts; one reaction.
    (["-T", "298.15K,500K,600K", "-P", "25MPa,1kbar", "anhydrite = Ca+2 + SO4-2"],
     lambda: qelt.reaction("anhydrite = Ca+2 + SO4-2", T="298.15K,500K,600K", P="25MPa,1kbar")),
    # Temperatures as a fine float grid, written by Python, read by qelt-calc.
    (["-T", ",".join(repr(float(v)) for v in np.linspace(0.01, 370, 37)), "H2O = H+ + OH-"],
     lambda: qelt.reaction("H2O = H+ + OH-", T=np.linspace(0.01, 370, 37))),
    # The records of the console's water file.
    (["--water", str(SOURCE_DIR / "data" / "NWATER.DAT"), "-P", "psat", "quartz = SiO2(aq)", "Ca+2 + CO3-2 = calcite"],
     lambda: qelt.reaction(["quartz = SiO2(aq)", "Ca+2 + CO3-2 = calcite"], P="psat",
                           water=SOURCE_DIR / "data" / "NWATER.DAT")),
    # The model sets: a Berman mineral and an Akinfiev-Diamond gas in one request.
    (["--mineral-data", "berman", "--aqueous-nonelectrolytes", "ad", "-T", "25,300,370,600", "-P", "psat,10kbar",
      "quartz = SiO2(aq)", "calcite + 2 H+ = Ca+2 + CO2(aq) + H2O"],
     lambda: qelt.reaction(["quartz = SiO2(aq)", "calcite + 2 H+ = Ca+2 + CO2(aq) + H2O"], T=[25, 300, 370, 600],
                           P=["psat", "10kbar"], mineral_data="berman", aqueous_nonelectrolytes="ad")),
    # A user's species file: a replaced row and a new one.
    (["--add", "{added}", "-T", "25,100,250", "anhydrite = Ca+2 + SO4-2", "mine = Ca+2 + SO4-2"],
     lambda added: qelt.reaction(["anhydrite = Ca+2 + SO4-2", "mine = Ca+2 + SO4-2"], T=[25, 100, 250],
                                 add=added)),
]


def column_name(csv_name):
    return re.sub(r"\(.*\)$", "", csv_name)


@pytest.mark.parametrize("case", range(len(CASES)))
def test_values_equal_qelt_calc_csv_to_the_last_digit(case, run_calc, tmp_path):
    args, call = CASES[case]
    added = tmp_path / "mine.csv"
    added.write_text(ADDED)
    args = [a.replace("{added}", str(added)) for a in args]
    run = run_calc("--format", "csv", *args)
    assert run.status == 0, run.err
    head, rows = run.rows()
    table = call(added) if "{added}" in " ".join(CASES[case][0]) else call()
    assert table.rows == len(rows)
    several = "reaction" in table or "species" in table
    for name in head:
        column = column_name(name)
        if column in ("reaction", "species") and not several:
            assert set(r[name] for r in rows) == set(table.subjects)
            continue
        got = table[column]
        for i, row in enumerate(rows):
            want = row[name]
            if isinstance(want, float):
                assert got[i] == want or (math.isnan(want) and math.isnan(got[i])), (name, i, got[i], want)
            else:
                assert got[i] == want, (name, i)
    if case in (0, 1):  # rows left empty (no-psat, low-density, outside-water-range) are NaN here
        assert any(math.isnan(v) for r in rows for v in r.values() if isinstance(v, float))
