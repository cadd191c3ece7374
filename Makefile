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

bench: build
	@for b in build/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-asan build-fuzz
