# Every target installs what is missing first, then builds into build/.
MAKEFLAGS += --no-print-directory
BUILD_DIR := build
JOBS := $(shell nproc)

.PHONY: deps build run edit test bench fuzz

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/start.sh $(BUILD_DIR)/bin/lyview

edit: build
	@bash scripts/start.sh $(BUILD_DIR)/bin/LyEdit

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@python3 bench/run_bench.py $(BUILD_DIR)

fuzz: deps
	@bash scripts/fuzz.sh 900 $(BUILD_DIR)/fuzz
