# The two commands of the README, and a few more for developers.
#   make play   installs what is missing, builds, starts the game in its window
#   make test   installs what is missing, builds and runs every test (what CI runs)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 45
FUZZ_JOBS ?= $(JOBS)

.PHONY: play test deps build test-ci test-asan fuzz bench clean

play: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target brindlecove
	./build/brindlecove

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

test: deps test-ci test-asan fuzz

test-ci:
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci

test-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# Runs every libFuzzer target for FUZZ_SECONDS, FUZZ_JOBS at a time (default one per core), and
# prints the executions of each; `make fuzz FUZZ_SECONDS=3600` for a long run.
fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Every benchmark beside its limit, and the whole-process start-up beside the least SDL program.
# One thread, few repetitions: the ratios count, not the absolute times (docs/performance.md).
bench: build
	@python3 tools/bench_report.py build
	@python3 tools/startup/measure.py build 7

clean:
	rm -rf build build-asan build-fuzz
