# Every target installs what is missing first, then builds into build/.
MAKEFLAGS += --no-print-directory
BUILD_DIR := build
JOBS := $(shell nproc)

.PHONY: deps build run edit test bench fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@bash scripts/start.sh $(BUILD_DIR)/bin/lyview

edit: build
	@bash scripts/start.sh $(BUILD_DIR)/bin/LyEdit

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@echo "The core's and the rewrite's unit tests under AddressSanitizer and UndefinedBehaviorSanitizer:"
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan-unit -j $(JOBS)
	@ctest --preset asan-unit -j $(JOBS)

bench: build
	@python3 bench/run_bench.py $(BUILD_DIR)

fuzz: deps
	@bash scripts/fuzz.sh 900 $(BUILD_DIR)/fuzz
