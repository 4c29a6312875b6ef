# Every target installs what it is missing first, then builds into build/.
MAKEFLAGS += --no-print-directory
BUILD_DIR := build
PACKAGE_DIR := $(BUILD_DIR)/package
JOBS := $(shell nproc)
PROGRAMS := lyview LyEdit sample_library

.PHONY: deps deps-package deps-test configure build programs run edit install tang test tidy test-load bench fuzz package

deps:
	@bash scripts/install-deps.sh run

deps-package:
	@bash scripts/install-deps.sh package

deps-test:
	@bash scripts/install-deps.sh test

configure:
	@cmake --preset default >/dev/null

build: deps configure
	@cmake --build --preset default -j $(JOBS)

# Only the two programs and the sample library beside them.
programs: deps configure
	@cmake --build --preset default -j $(JOBS) --target $(PROGRAMS)

run: programs
	@bash scripts/start.sh $(BUILD_DIR)/bin/lyview

edit: programs
	@bash scripts/start.sh $(BUILD_DIR)/bin/LyEdit

# The whole of Tang poetry in a library of its own, TANG (docs/importing.md).
TANG := $(BUILD_DIR)/tang/Ly.lib
tang: deps configure
	@cmake --build --preset default -j $(JOBS) --target lylib
	@python3 scripts/tang.py $(BUILD_DIR) $(TANG)

# Installs what `make build` built into the prefix the build is configured
# for (/usr/local unless CMAKE_INSTALL_PREFIX says otherwise). It builds
# nothing itself, so that `sudo make install` leaves no files of root's in build/.
install:
	@cmake --install $(BUILD_DIR)

test: deps-test configure
	@cmake --build --preset default -j $(JOBS)
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@echo "The unit tests of core/, rewrite/ and lylib's commands under AddressSanitizer and UndefinedBehaviorSanitizer:"
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan-unit -j $(JOBS)
	@ctest --preset asan-unit -j $(JOBS)
	@bash scripts/tidy.sh $(BUILD_DIR) $(JOBS)

# clang-tidy with the checks of .clang-tidy over the programs' code.
tidy: deps-test configure
	@cmake --build --preset default -j $(JOBS)
	@bash scripts/tidy.sh $(BUILD_DIR) $(JOBS)

# The whole suite RUNS times while stress-ng keeps every core busy; CPUS
# (e.g. 0,1) pins the suite to those cores with taskset.
RUNS := 3
CPUS :=
test-load: deps-test configure
	@cmake --build --preset default -j $(JOBS)
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan-unit -j $(JOBS)
	@bash scripts/test-load.sh $(BUILD_DIR) $(RUNS) $(CPUS)

# Every row at every size, printed and written to $(BUILD_DIR)/bench/table.md;
# FEWER=N takes each figure's median of N times fewer and shorter runs, for a quicker look.
FEWER :=
bench: deps-test configure
	@cmake --build --preset default -j $(JOBS)
	@LY_BENCH_FEWER=$(FEWER) python3 bench/run_bench.py $(BUILD_DIR)

fuzz: deps-test
	@bash scripts/fuzz.sh 900 $(BUILD_DIR)/fuzz

# The Debian package, from a build of its own that installs into /usr.
package: deps-package
	@bash scripts/make-package.sh $(PACKAGE_DIR)
