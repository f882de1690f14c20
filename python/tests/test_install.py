"""The package installed by pip into a fresh virtual environment (offline:
numpy from the system's packages, the compiled module from the build folder
that CTest names in QELT_BUILD_DIR) imports from there, with the catalogue
inside it, and computes what the build does."""

import os
import shutil
import subprocess
import sys

import pytest

import qelt
from conftest import SOURCE_DIR


def test_pip_install_into_a_venv(tmp_path):
    build = os.environ.get("QELT_BUILD_DIR")
    if not build:
        pytest.skip("QELT_BUILD_DIR does not name the build folder (CTest sets it)")
    shutil.copytree(SOURCE_DIR / "python", tmp_path / "python",
                    ignore=shutil.ignore_patterns("build", "*.egg-info", "__pycache__", "tests", "examples"))
    venv = tmp_path / "venv"
    subprocess.run([sys.executable, "-m", "venv", "--system-site-packages", str(venv)], check=True)
    env = dict(os.environ, QELT_SOURCE_DIR=str(SOURCE_DIR), QELT_BUILD_DIR=build, PIP_NO_INDEX="1",
               PIP_DISABLE_PIP_VERSION_CHECK="1")
    env.pop("PYTHONPATH", None)
    p = subprocess.run([str(venv / "bin" / "pip"), "install", "-q", "--no-build-isolation", str(tmp_path / "python")],
                       env=env, capture_output=True, text=True, cwd=tmp_path)
    assert p.returncode == 0, p.stdout + p.stderr
    script = ("import qelt; t = qelt.reaction('quartz = SiO2(aq)', T=[25, 300]); "
              "print(qelt.__file__); print(qelt.catalogue_folder); print(repr(list(t['logK'])))")
    p = subprocess.run([str(venv / "bin" / "python"), "-c", script], env=env, capture_output=True, text=True,
                       cwd=tmp_path)
    assert p.returncode == 0, p.stderr
    where, catalogue, logK = p.stdout.splitlines()
    assert where.startswith(str(venv)) and catalogue.startswith(str(venv))
    assert {"elements.csv", "references.csv", "species.csv"} <= set(os.listdir(catalogue))
    assert eval(logK) == list(qelt.reaction("quartz = SiO2(aq)", T=[25, 300])["logK"])
