# SPDX-License-Identifier: GPL-3.0-or-later
# Kwintel: the usual entry points. `make run`, `make test` and `make package`
# install what is missing first (on Debian), so a fresh machine needs nothing
# else; `make build` and the others only build, for a machine that has the
# packages already.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_TSAN ?= build-tsan
BUILD_PACKAGE ?= build-package
FUZZ_SECONDS ?= 60
SOAK_SWAPS ?= 100000
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings as errors: CI's choice (`make test WERROR=ON`), off by default so a
# newer compiler's new warnings do not stop a user's build. Passed on every
# configure, so a build directory does not keep what an earlier run chose.
WERROR     ?= OFF

# The C++ files of the tree that clang-format keeps: those git knows of, or,
# outside a git checkout, those of the source folders.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || \
	find app assist bench cli core docs fuzz headless input settings sim soak tests texts tools view -name '*.cpp' -o -name '*.h')

.PHONY: all deps configure build run test bench compare sanitize tsan package fuzz soak format format-check clean

all: build

deps:
	@./scripts/install-deps.sh

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) -DKWINTEL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@if [ -x $(BUILD)/kwintel ]; then ./$(BUILD)/kwintel; else ./$(BUILD)/kwintel-sim layouts; fi

test: deps
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@./$(BUILD)/kwintel_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# Kwintel beside Gweled and KDiamond (where installed) under a virtual display:
# start to a mapped window, memory after 6 s, idle CPU; a tool, not a test.
compare: build
	@./bench/compare-peers.sh $(BUILD)/kwintel

# The test suites again, built with AddressSanitizer and UndefinedBehaviorSanitizer;
# the suites that link no Qt are checked for leaks as well (see tests/CMakeLists.txt).
sanitize: deps
	@cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DKWINTEL_SANITIZE=ON -DKWINTEL_BUILD_BENCH=OFF \
		-DKWINTEL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_ASAN) -j$(JOBS)
	@cd $(BUILD_ASAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

# The analyzer's threads under ThreadSanitizer: the program and its suite,
# built for it, and the tests labelled tsan; any race reported fails them.
tsan: deps
	@cmake -S . -B $(BUILD_TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWINTEL_TSAN=ON \
		-DKWINTEL_BUILD_BENCH=OFF -DKWINTEL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_TSAN) -j$(JOBS) --target kwintel-sim
	@cd $(BUILD_TSAN) && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
		ctest -L tsan --output-on-failure -j$(JOBS)

# The Debian package: $(BUILD_PACKAGE)/kwintel_VERSION_ARCH.deb, from a build
# directory of its own that builds what the package holds and nothing else (no
# test suite, benchmark or developer tool).
package: deps
	@cmake -S . -B $(BUILD_PACKAGE) $(CMAKE_ARGS) -DKWINTEL_WERROR=$(WERROR) -DKWINTEL_BUILD_TESTS=OFF \
		-DKWINTEL_BUILD_BENCH=OFF -DKWINTEL_BUILD_TOOLS=OFF >/dev/null
	@cmake --build $(BUILD_PACKAGE) -j$(JOBS) --target package

# The fuzz targets of fuzz/ (clang, libFuzzer, ASan and UBSan), each run for
# FUZZ_SECONDS; what they find is left in $(BUILD_FUZZ)/findings.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKWINTEL_FUZZ=ON -DKWINTEL_BUILD_TESTS=OFF -DKWINTEL_BUILD_BENCH=OFF -DKWINTEL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD_FUZZ) -j$(JOBS) --target fuzz_targets
	@./fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

# The robot through all 31 levels for SOAK_SWAPS swaps, the invariants checked
# at every timer tick.
soak: build
	@./$(BUILD)/kwintel-soak $(SOAK_SWAPS)

# Lays every C++ file out as .clang-format says; format-check only reports
# the files that differ (CI runs it).
format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	@rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_TSAN) $(BUILD_PACKAGE)
