# The two commands for people: `make run` and `make test`. See README.md.
BUILD      ?= build
# The release build that `make package` makes the Debian package in.
RELEASE    ?= $(BUILD)/release
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# A build of the C++ tests with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE   ?= $(BUILD)/sanitize
# How many times `make test-repeat` runs the end-to-end and desktop suites.
N          ?= 10
# Compiler warnings fail the build (and so CI); WERROR=OFF lets you try something out first.
WERROR     ?= ON
# The interface build, the end-to-end tests and the benchmarks find the build folder here.
export QUORVEL_BUILD := $(BUILD)

.PHONY: all setup ui build package run test test-repeat test-cpp test-sanitize test-ui test-e2e bench fuzz lint \
        format clean

all: build

setup:
	@scripts/setup.sh

ui: setup
	npm run build

build: ui
	cmake -S . -B $(BUILD) -G "Unix Makefiles" -DQUORVEL_WERROR=$(WERROR) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

package: ui
	@JOBS=$(JOBS) scripts/package.sh $(RELEASE) $(BUILD)/ui

run: build
	@scripts/run.sh $(BUILD)

test: build package
	@scripts/test.sh $(BUILD) $(SANITIZE)

test-repeat: build package
	@scripts/test-repeat.sh $(BUILD) $(N)

test-cpp: build package
	ctest --test-dir $(BUILD) --output-on-failure

test-sanitize: ui
	@JOBS=$(JOBS) scripts/test-sanitize.sh $(SANITIZE) $(BUILD)/ui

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
