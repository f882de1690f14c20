"""Builds the qelt package: the compiled module by QELT's own CMake project
(the folder above this one, target qelt_python), the package's Python files
and the shipped catalogue beside it.

    python3 -m venv --system-site-packages .venv
    .venv/bin/pip install --no-build-isolation ./python

QELT_BUILD_DIR names a build folder already configured to build from (as
the test of the install does); else the project is configured afresh in a
folder of setuptools' own, for the Python that runs this."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
# QELT's source: the folder above, or QELT_SOURCE_DIR for a copy of python/
# elsewhere.
ROOT = Path(os.environ.get("QELT_SOURCE_DIR") or HERE.parent)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        given = os.environ.get("QELT_BUILD_DIR")
        build = Path(given) if given else Path(self.build_temp).resolve() / "cmake"
        if not given:
            subprocess.check_call(["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                                   "-DQELT_TESTS=OFF", "-DQELT_COMPLETE=OFF", "-DQELT_PYTHON_REQUIRED=ON",
                                   f"-DPython3_EXECUTABLE={sys.executable}"])
        jobs = os.environ.get("QELT_JOBS", "4")
        subprocess.check_call(["cmake", "--build", str(build), "--target", "qelt_python", "-j", jobs])
        built = build / "python" / "qelt"
        module = Path(self.get_ext_fullpath(ext.name))
        module.parent.mkdir(parents=True, exist_ok=True)
        found = sorted(built.glob("_qelt*.so"))
        if not found:
            raise RuntimeError(f"no compiled module in {built}")
        shutil.copyfile(found[0], module)
        catalogue = module.parent / "catalogue"
        shutil.rmtree(catalogue, ignore_errors=True)
        shutil.copytree(ROOT / "data" / "catalogue", catalogue)


setup(
    packages=["qelt"],
    package_dir={"qelt": "qelt"},
    ext_modules=[Extension("qelt._qelt", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
)
