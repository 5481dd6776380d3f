# The two commands for people: `make run` and `make test`. See README.md.
BUILD      ?= build
# The release build that `make package` makes the Debian package in.
RELEASE    ?= $(BUILD)/release
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup ui build package run test test-cpp test-ui test-e2e bench fuzz lint format clean

all: build

setup:
	@scripts/setup.sh

ui: setup
	npm run build

build: ui
	cmake -S . -B $(BUILD) -G "Unix Makefiles" $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

package: ui
	@JOBS=$(JOBS) scripts/package.sh $(RELEASE)

run: build
	@scripts/run.sh $(BUILD)

test: build package
	@scripts/test.sh $(BUILD)

test-cpp: build package
	ctest --test-dir $(BUILD) --output-on-failure

test-ui: setup
	npm run test:unit

test-e2e: build
	npm run test:e2e

bench: build
	@scripts/bench.sh $(BUILD)

fuzz: setup
	@scripts/fuzz.sh

lint: build
	@scripts/lint.sh $(BUILD)

format: setup
	@scripts/format.sh

clean:
	rm -rf $(BUILD) build-fuzz test-output
