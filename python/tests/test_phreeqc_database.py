"""qelt.phreeqc_database writes the database qelt-dbgen writes for the same
request, byte for byte but for the header's line that records how it was
made (the Python call in place of the command line), and refuses what
qelt-dbgen refuses, with its messages."""

import csv
import io
import os
import pathlib

import numpy as np
import pytest

import qelt

REAL_BASIS = "H2O,H+,e-,Ca+2,Mg+2,Na+,K+,Cl-,SO4-2,HCO3-,SiO2(aq),Al+3,Fe+2"


@pytest.fixture(scope="session")
def dbgen_program():
    program = os.environ.get("QELT_DBGEN_PROGRAM")
    if not program or not os.access(program, os.X_OK):
        pytest.skip("QELT_DBGEN_PROGRAM does not name the built qelt-dbgen (CTest sets it)")
    return program


def run_dbgen(program, *args, cwd=None):
    import subprocess
    return subprocess.run([program, *args], capture_output=True, text=True, cwd=cwd)


def without_command(text):
    lines = text.split("\n")
    commands = [i for i, line in enumerate(lines) if line.startswith("# command: ")]
    assert len(commands) == 1
    return lines[:commands[0]] + lines[commands[0] + 1:], lines[commands[0]]


# (qelt-dbgen's arguments, the same call's keyword arguments)
CASES = [
    (["--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:100", "--step", "10", "-P", "200"],
     dict(basis=["H2O", "H+", "Ca+2", "HCO3-"], T=(0, 100), step=10, P=200)),
    (["--basis", REAL_BASIS, "--gamma"], dict(basis=REAL_BASIS, gamma=True)),
    (["--basis", REAL_BASIS, "--activity", "davies"], dict(basis=REAL_BASIS, activity="davies")),
    (["--basis", "H2O,H+,e-,Fe+2,SO4-2,HCO3-", "--organics", "-T", "25:250", "-P", "1kbar", "--minerals",
      "pyrite,siderite", "--gases", "none"],
     dict(basis="H2O,H+,e-,Fe+2,SO4-2,HCO3-", organics=True, T="25:250", P="1kbar", minerals=["pyrite", "siderite"],
          gases="none")),
]


@pytest.mark.parametrize("case", range(len(CASES)))
def test_the_database_and_report_of_qelt_dbgen(case, dbgen_program, tmp_path):
    args, kwargs = CASES[case]
    run = run_dbgen(dbgen_program, *args, "--output", str(tmp_path / "cli.dat"), "--report",
                    str(tmp_path / "cli.csv"))
    assert run.returncode == 0, run.stderr
    r = qelt.phreeqc_database(**kwargs, path=tmp_path / "py.dat", report=tmp_path / "py.csv")
    cli = (tmp_path / "cli.dat").read_bytes()
    py = (tmp_path / "py.dat").read_bytes()
    cli_lines, cli_command = without_command(cli.decode())
    py_lines, py_command = without_command(py.decode())
    assert py_lines == cli_lines
    assert len(py) - len(py_command) == len(cli) - len(cli_command)  # nothing else differs, not even a line end
    assert cli_command.startswith("# command: qelt-dbgen --basis")
    assert py_command == "# command: " + r.command and r.command.startswith("qelt.phreeqc_database(basis=")
    assert r.database == py.decode()
    # The report: the same CSV, and the table's numbers are its numbers.
    assert (tmp_path / "py.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()
    rows = list(csv.DictReader(io.StringIO((tmp_path / "cli.csv").read_text())))
    assert r.rows == len(rows) > 5
    assert list(r["name"]) == [row["name"] for row in rows]
    assert list(r["log_k_25C"]) == [float(row["log_k_25C"]) for row in rows]
    assert list(r["largest_residual"]) == [float(row["largest_residual"]) for row in rows]
    assert list(r["warning"]) == [row["warning"] for row in rows]
    # qelt-dbgen's standard error: its warnings, and the count of species left out.
    said = [line.removeprefix("qelt-dbgen: ") for line in run.stderr.splitlines()]
    assert said[:len(r.warnings)] == ["warning: " + w for w in r.warnings]
    if r.left_out:
        assert said[-1] == f"{len(r.left_out)} species left out (listed in the database's header)"


def test_the_report_against_the_calculator():
    # log K at 25 degC in the report is the calculator's for the reaction as
    # the database writes it (a phase by its formula, named by its catalogue row).
    r = qelt.phreeqc_database(["H2O", "H+", "Ca+2", "HCO3-"], T=(0, 100), step=10)
    names = list(r["name"])
    for name, equation in (("calcite", "calcite + H+ = Ca+2 + HCO3-"), ("CaHCO3+", "Ca+2 + HCO3- = CaHCO3+"),
                           ("CO2(g)", "CO2(g) + H2O = HCO3- + H+")):
        i = names.index(name)
        assert r["reaction"][i].split(" = ")[1] == equation.split(" = ")[1]
        K = qelt.reaction(equation, T=25, P=1)["logK"][0]
        assert abs(r["log_k_25C"][i] - K) < 1e-9, (name, r["log_k_25C"][i], K)
    assert r["kind"][names.index("calcite")] == "phase" and r["catalogue_name"][names.index("calcite")] == "calcite(cr)"
    assert np.all(r["largest_residual"] >= 0) and np.all(r["rms_residual"] <= r["largest_residual"])


HERE = str(pathlib.Path(__file__).parent)

ERRORS = [
    (["--basis", "H2O,H+,Ca+2,Xyz+"], dict(basis="H2O,H+,Ca+2,Xyz+"), qelt.UnknownSpecies),
    (["--basis", "H2O,H+,Fe+2,Fe+3"], dict(basis=["H2O", "H+", "Fe+2", "Fe+3"]), qelt.UnknownSpecies),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "--minerals", "calcite,anhydrite"],
     dict(basis="H2O,H+,Ca+2,HCO3-", minerals=["calcite", "anhydrite"]), qelt.UnknownSpecies),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:400"], dict(basis="H2O,H+,Ca+2,HCO3-", T=(0, 400)), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "-T", "300:0"], dict(basis="H2O,H+,Ca+2,HCO3-", T="300:0"), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "-T", "0:20", "--step", "5"],
     dict(basis="H2O,H+,Ca+2,HCO3-", T=(0, 20), step=5), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "-P", "psat,500"], dict(basis="H2O,H+,Ca+2,HCO3-", P="psat,500"), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "--include", "/nonexistent/inc.txt"],
     dict(basis="H2O,H+,Ca+2,HCO3-", include="/nonexistent/inc.txt"), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "--catalogue", "/nonexistent"],
     dict(basis="H2O,H+,Ca+2,HCO3-", catalogue="/nonexistent"), qelt.BadInput),
    (["--basis", "H2O,H+,Ca+2,HCO3-", "--include", HERE], dict(basis="H2O,H+,Ca+2,HCO3-", include=HERE), qelt.BadInput),
    # A basis short of H2O or H+ is a bad command line, not a bad species.
    (["--basis", ","], dict(basis=","), qelt.BadInput),
    (["--basis", "H2O,Ca+2"], dict(basis="H2O,Ca+2"), qelt.BadInput),
    (["--basis", "H2O,Ca+2,Xyz+"], dict(basis="H2O,Ca+2,Xyz+"), qelt.UnknownSpecies),
]


@pytest.mark.parametrize("case", range(len(ERRORS)), ids=[" ".join(e[0]) for e in ERRORS])
def test_the_refusals_of_qelt_dbgen(case, dbgen_program, tmp_path):
    args, kwargs, cls = ERRORS[case]
    run = run_dbgen(dbgen_program, *args, "--output", str(tmp_path / "cli.dat"))
    assert run.returncode == cls.status
    with pytest.raises(cls) as caught:
        qelt.phreeqc_database(**kwargs, path=tmp_path / "py.dat")
    assert caught.value.status == run.returncode
    assert [f"qelt-dbgen: {m}" for m in caught.value.messages] == run.stderr.splitlines()
    assert not (tmp_path / "py.dat").exists() and not (tmp_path / "cli.dat").exists()


def test_the_files_are_replaced_whole_or_not_at_all(dbgen_program, tmp_path):
    basis = "H2O,H+,Ca+2,HCO3-"
    # path= and report= naming one file is refused, as qelt-dbgen refuses it.
    (tmp_path / "same.dat").write_text("kept\n")
    run = run_dbgen(dbgen_program, "--basis", basis, "--output", str(tmp_path / "same.dat"), "--report",
                    str(tmp_path / "." / "same.dat"))
    assert run.returncode == 1
    assert run.stderr == f"qelt-dbgen: --output and --report name the same file: {tmp_path / 'same.dat'}\n"
    with pytest.raises(qelt.BadInput) as caught:
        qelt.phreeqc_database(basis, path=tmp_path / "same.dat", report=str(tmp_path / "same.dat"))
    assert caught.value.messages == [f"path= and report= name the same file: {tmp_path / 'same.dat'}"]
    assert (tmp_path / "same.dat").read_text() == "kept\n"
    # A database that cannot be written: an OSError naming it, the old
    # report replaced whole, and no temporary file left in the folder.
    if os.path.exists("/dev/full"):
        with pytest.raises(OSError, match="/dev/full: cannot be written: No space left on device"):
            qelt.phreeqc_database(basis, path="/dev/full", report=tmp_path / "fits.csv")
        assert (tmp_path / "fits.csv").read_text().startswith("name,kind,")
        assert sorted(p.name for p in tmp_path.iterdir()) == ["fits.csv", "same.dat"]
        run = run_dbgen(dbgen_program, "--basis", basis, "--output", "/dev/full")
        assert run.returncode == 3
        assert run.stderr.endswith("qelt-dbgen: --output /dev/full: cannot be written: No space left on device\n")
