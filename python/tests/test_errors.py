"""The module refuses what qelt-calc refuses, with the program's messages
(one line a fault) and its exit status as the exception's class and status."""

import pathlib

import numpy as np
import pytest

import qelt

BERMAN = (
    "name,abbrv,formula,state,ref1,ref2,date,model,E_units,G,H,S,Cp,V,a1.a,a2.b,a3.c,a4.d,c1.e,c2.f,"
    "omega.lambda,z.T\n"
    "berm,NA,CaSO4,cr,R1,NA,2024-01-01,HP11,J,-1321830,NA,106.7,NA,45.9,1,0,0,0,0,0,0,NA\n"
)

HERE = str(pathlib.Path(__file__).parent)

# (qelt-calc's arguments, the same call, the exception class, its suggestions)
CASES = [
    (["-T", "1:2", "a = b"], lambda: qelt.reaction("a = b", T="1:2"), qelt.BadInput, None),
    (["-T", "-300", "quartz = SiO2(aq)"], lambda: qelt.reaction("quartz = SiO2(aq)", T=-300), qelt.BadInput, None),
    (["-P", "0", "quartz = SiO2(aq)"], lambda: qelt.reaction("quartz = SiO2(aq)", P=np.array([0.0])),
     qelt.BadInput, None),
    (["-P", "10GPa", "quartz = SiO2(aq)"], lambda: qelt.reaction("quartz = SiO2(aq)", P="10GPa"), qelt.BadInput, None),
    (["--water", "/nonexistent/NWATER.DAT", "a = b"],
     lambda: qelt.reaction("a = b", water="/nonexistent/NWATER.DAT"), qelt.BadInput, None),
    (["--add", "/nonexistent/mine.csv", "a = b"], lambda: qelt.reaction("a = b", add="/nonexistent/mine.csv"),
     qelt.BadInput, None),
    (["--catalogue", "/nonexistent", "a = b"], lambda: qelt.reaction("a = b", catalogue="/nonexistent"),
     qelt.BadInput, None),
    (["quartz == SiO2(aq)"], lambda: qelt.reaction("quartz == SiO2(aq)"), qelt.BadInput, None),
    (["CO2 + CO2 = CO2"], lambda: qelt.reaction("CO2 + CO2 = CO2"), qelt.UnknownSpecies, ["CO2(aq)", "CO2(g)"]),
    (["calcitee + H+ = Ca+2 + HCO3-", "quartzz = SiO2(aq)"],
     lambda: qelt.reaction(["calcitee + H+ = Ca+2 + HCO3-", "quartzz = SiO2(aq)"]), qelt.UnknownSpecies,
     ["calcite", "quartz"]),
    (["calcite(aq) = Ca+2 + CO3-2"], lambda: qelt.reaction("calcite(aq) = Ca+2 + CO3-2"), qelt.UnknownSpecies,
     ["calcite(cr)"]),
    (["--species", "xyzzyq"], lambda: qelt.species("xyzzyq"), qelt.UnknownSpecies, []),
    (["calcite = Ca+2"], lambda: qelt.reaction("calcite = Ca+2"), qelt.UnbalancedReaction, None),
    (["2 H2O = 2 H2(aq) + O2(g) + e-"], lambda: qelt.reaction("2 H2O = 2 H2(aq) + O2(g) + e-"),
     qelt.UnbalancedReaction, None),
    # A folder where a file is expected; requests too big to compute.
    (["--add", HERE, "a = b"], lambda: qelt.reaction("a = b", add=HERE), qelt.BadInput, None),
    (["--water", HERE, "a = b"], lambda: qelt.reaction("a = b", water=HERE), qelt.BadInput, None),
    (["-T", "0:9999:1", "-P", "1:200:1", "quartz = SiO2(aq)"],
     lambda: qelt.reaction("quartz = SiO2(aq)", T="0:9999:1", P="1:200:1"), qelt.BadInput, None),
    (["-T", "0:999:1", "-P", "1:1000:1"] + ["quartz = SiO2(aq)"] * 11,
     lambda: qelt.reaction(["quartz = SiO2(aq)"] * 11, T="0:999:1", P="1:1000:1"), qelt.BadInput, None),
]


@pytest.mark.parametrize("case", range(len(CASES)), ids=[" ".join(c[0]) for c in CASES])
def test_the_programs_refusals_and_messages(case, run_calc):
    args, call, cls, suggestions = CASES[case]
    run = run_calc(*args)
    assert run.status == cls.status != 0
    with pytest.raises(cls) as caught:
        call()
    e = caught.value
    assert isinstance(e, qelt.QeltError)
    assert e.status == run.status
    assert [f"qelt-calc: {m}" for m in e.messages] == run.err.splitlines()
    if suggestions is not None:
        assert e.suggestions == suggestions


def test_unsupported_species_raised_with_the_table_of_empty_rows(run_calc, tmp_path):
    mine = tmp_path / "mine.csv"
    mine.write_text(BERMAN)
    run = run_calc("--add", str(mine), "-T", "25,50", "berm = Ca+2 + SO4-2")
    with pytest.raises(qelt.UnknownSpecies) as caught:
        qelt.reaction("berm = Ca+2 + SO4-2", T=[25, 50], add=mine)
    assert caught.value.status == run.status == 2
    assert f"qelt-calc: {caught.value}\n" == run.err
    t = caught.value.table
    assert list(t["status"]) == ["unsupported:berm"] * 2
    assert np.all(np.isnan(t["logK"]))


def test_unbalanced_computed_all_the_same_with_a_warning():
    t = qelt.reaction("calcite = Ca+2", T=25, unbalanced=True)
    assert t.warnings == ['"calcite = Ca+2" is not balanced: the right side lacks 1 C, 3 O; charge: left 0, '
                          'right +2 (computed all the same: --unbalanced)']
    assert np.isfinite(t["logK"][0])


def test_the_module_own_refusals():
    # Arguments the command line has no form for.
    with pytest.raises(qelt.BadInput, match=r'^--units: "kJ": J or cal$'):
        qelt.reaction("quartz = SiO2(aq)", units="kJ")
    with pytest.raises(qelt.BadInput, match="points: in place of T and P"):
        qelt.reaction("quartz = SiO2(aq)", T=25, points=[(25, 1)])
    with pytest.raises(qelt.BadInput, match="points: a sequence of"):
        qelt.reaction("quartz = SiO2(aq)", points=np.zeros((3, 3)))
    with pytest.raises(qelt.BadInput, match="each point is one temperature and one pressure"):
        qelt.reaction("quartz = SiO2(aq)", points=[("25,50", 1)])
    with pytest.raises(qelt.BadInput, match="paired points take the water equations only"):
        qelt.reaction("quartz = SiO2(aq)", points=[(25, 1)], water="NWATER.DAT")
    with pytest.raises(qelt.BadInput, match=r'^-T: "nan": not a temperature$'):
        qelt.reaction("quartz = SiO2(aq)", T=[25, float("nan")])
    with pytest.raises(qelt.BadInput, match="^-T: no temperature given$"):
        qelt.reaction("quartz = SiO2(aq)", T=[])
    with pytest.raises(qelt.BadInput, match="^-P: no pressure given$"):
        qelt.reaction("quartz = SiO2(aq)", T=25, P=np.array([]))
    with pytest.raises(qelt.BadInput, match="^no reaction$"):
        qelt.reaction([])
    with pytest.raises(TypeError, match="^T: a number"):
        qelt.reaction("quartz = SiO2(aq)", T={"a": 1})
    # The classes are also the built-in ones they stand for.
    assert issubclass(qelt.BadInput, ValueError) and issubclass(qelt.UnknownSpecies, LookupError)


def test_a_catalogue_whose_species_file_is_a_folder(tmp_path):
    (tmp_path / "species.csv").mkdir()
    with pytest.raises(qelt.BadInput, match="species.csv is a folder, not a file"):
        qelt.reaction("quartz = SiO2(aq)", catalogue=tmp_path)


def test_an_added_row_named_like_another_species_formula(tmp_path):
    # SiO2(aq) renamed: its formula is another row's name (this recursed
    # without end and took the interpreter down).
    mine = tmp_path / "mine.csv"
    mine.write_text(BERMAN.splitlines()[0] + "\n"
                    "mineaq,NA,SiO2,aq,SHS89,NA,1989-01-01,HKF,cal,-199190,-209775,18,NA,16.1,1.9,1.7,20,-2.7,"
                    "29.1,-51.2,0.1291,0\n")
    t = qelt.reaction("quartz = mineaq", T=25, add=mine)
    assert np.isfinite(t["logK"][0])
