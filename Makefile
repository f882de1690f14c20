# QELT: `make run` builds and starts the program on the example data in a
# scratch folder (run/); `make test` builds and runs the whole test suite, then
# the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.

MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE := build/release
SANITIZE := build/sanitize

.PHONY: all build run test test-packages test-release test-sanitize clean fuzz fuzz-smoke fuzz-build \
	bench bench-build python python-packages

# The Debian packages that the test suite (with the companion programs it
# tests), the benchmarks and the fuzzers need beyond a compiler, make and
# cmake. scripts/packages.sh installs the missing ones (as root) or names them.
PYTHON_PACKAGES := pybind11-dev python3-dev python3-numpy python3-venv python3-pip python3-setuptools python3-wheel
# The companion programs' own libraries (small, header-only): make build and
# make run install them as root, and otherwise name them and go on.
COMPANION_PACKAGES := libcli11-dev nlohmann-json3-dev
TEST_PACKAGES := libgtest-dev libcli11-dev nlohmann-json3-dev librsvg2-bin chromium fonts-dejavu-core \
	$(PYTHON_PACKAGES) python3-pytest python3-matplotlib python3-venv python3-pip python3-setuptools python3-wheel
BENCH_PACKAGES := libbenchmark-dev libcli11-dev nlohmann-json3-dev $(PYTHON_PACKAGES)
FUZZ_PACKAGES := clang libclang-rt-dev

all: build

# Whatever this machine can build: qelt always; a companion program, the
# module or the tests only where their libraries are installed. What CMake
# leaves out is printed, with the package it needs.
build:
	@scripts/packages.sh --optional $(COMPANION_PACKAGES)
	@mkdir -p $(RELEASE)
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DQELT_COMPLETE=OFF -DQELT_PYTHON_REQUIRED=OFF \
		> $(RELEASE)/configure.log 2>&1 || { cat $(RELEASE)/configure.log; exit 1; }
	@sed -n 's/^-- \(.*left out.*\)$$/\1/p' $(RELEASE)/configure.log
	@cmake --build $(RELEASE) -j $(JOBS)

# The Python module alone, in build/release/python (PYTHONPATH=build/release/python
# imports it; python/setup.py installs it with pip).
python-packages:
	@scripts/packages.sh $(PYTHON_PACKAGES)

python: python-packages
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DQELT_COMPLETE=OFF -DQELT_PYTHON_REQUIRED=ON > /dev/null
	@cmake --build $(RELEASE) --target qelt_python -j $(JOBS)
	@echo "The module is in $(RELEASE)/python, for $$(cat $(RELEASE)/python/PYTHON): PYTHONPATH=$(RELEASE)/python $$(cat $(RELEASE)/python/PYTHON) -c 'import qelt'"

# The example data are copied into run/, so data/ is never written.
run: build
	@mkdir -p run
	@cp data/*.DAT run/
	@cd run && ../$(RELEASE)/qelt

test: test-release test-sanitize

test-packages:
	@scripts/packages.sh $(TEST_PACKAGES)

# Every program and the whole suite: a missing library is a configure error.
test-release: test-packages
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DQELT_COMPLETE=ON > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)

test-sanitize: test-packages
	@cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DQELT_SANITIZE=ON -DQELT_COMPLETE=ON > /dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

clean:
	rm -rf build run

# Fuzzing (clang, libFuzzer with AddressSanitizer and UBSan): `make fuzz` runs
# every harness of tests/fuzz for FUZZ_SECONDS (default 60) each, several at
# once, with everything it writes in fuzz-out/ (the inputs found are kept for
# the next run); `make fuzz-smoke` runs each for FUZZ_SMOKE_SECONDS (default
# 2) from the seeds alone, in fuzz-out/smoke/. Exit status 1 when a harness
# found something; the table printed at the end says which and where.
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 2

fuzz-build:
	@scripts/packages.sh $(FUZZ_PACKAGES)
	@cmake -S . -B $(FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DQELT_FUZZ=ON > /dev/null
	@cmake --build $(FUZZ) --target qelt_fuzzers -j $(JOBS)

fuzz: fuzz-build
	@tests/fuzz/run_fuzzers.sh $(FUZZ) $(FUZZ_SECONDS) fuzz-out

fuzz-smoke: fuzz-build
	@rm -rf fuzz-out/smoke
	@tests/fuzz/run_fuzzers.sh $(FUZZ) $(FUZZ_SMOKE_SECONDS) fuzz-out/smoke

# Benchmarks (release build): the models under Google Benchmark, then whole
# runs of the program on the data of data/ (bench/process_bench.sh), of
# qelt-calc (bench/calc_bench.sh), of qelt-dbgen (bench/dbgen_bench.sh) and of
# qelt-diagram (bench/diagram_bench.sh).
BENCH := build/bench

bench-build:
	@scripts/packages.sh $(BENCH_PACKAGES)
	@cmake -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release -DQELT_BENCH=ON -DQELT_TESTS=OFF > /dev/null
	@cmake --build $(BENCH) --target qelt qelt-calc qelt-dbgen qelt-diagram qelt_model_bench qelt_catalogue_bench \
		qelt_calc_library_bench qelt_python -j $(JOBS)

bench: bench-build
	@$(BENCH)/bench/qelt_model_bench
	@$(BENCH)/bench/qelt_catalogue_bench
	@bench/process_bench.sh $(BENCH)/qelt
	@bench/calc_bench.sh $(BENCH)/tools/calc/qelt-calc
	@bench/dbgen_bench.sh $(BENCH)/tools/dbgen/qelt-dbgen
	@bench/diagram_bench.sh $(BENCH)/tools/diagram/qelt-diagram
	@"$$(cat $(BENCH)/python/PYTHON)" bench/python_bench.py $(BENCH)

