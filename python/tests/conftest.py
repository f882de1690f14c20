"""What the tests of the qelt module share: qelt-calc run as a process (the
program that CTest passes as QELT_CALC_PROGRAM) and its CSV read back."""

import csv
import io
import math
import os
import subprocess
from pathlib import Path

import pytest

SOURCE_DIR = Path(os.environ.get("QELT_SOURCE_DIR", Path(__file__).resolve().parents[2]))


@pytest.fixture(scope="session")
def calc_program():
    program = os.environ.get("QELT_CALC_PROGRAM")
    if not program or not os.access(program, os.X_OK):
        pytest.skip("QELT_CALC_PROGRAM does not name the built qelt-calc (CTest sets it)")
    return program


class CalcRun:
    def __init__(self, status, out, err):
        self.status, self.out, self.err = status, out, err

    def rows(self):
        """The CSV's rows as dicts, numbers as floats (NaN for an empty field)."""
        reader = csv.reader(io.StringIO(self.out))
        head = next(reader)
        rows = []
        for fields in reader:
            row = {}
            for name, text in zip(head, fields):
                if name in ("reaction", "species", "status"):
                    row[name] = text
                else:
                    row[name] = float(text) if text else math.nan
            rows.append(row)
        return head, rows


@pytest.fixture(scope="session")
def run_calc(calc_program):
    def run(*args, cwd=None):
        p = subprocess.run([calc_program, *args], capture_output=True, text=True, cwd=cwd)
        return CalcRun(p.returncode, p.stdout, p.stderr)
    return run
