# The two commands of the README, and a few more for developers.
#   make play   installs what is missing, builds, starts the game in its window
#   make test   installs what is missing, builds and runs every test (what CI runs)
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 45
# make test fuzzes for less: each target's seed corpus, then new inputs for the rest of the time.
TEST_FUZZ_SECONDS ?= 20
FUZZ_JOBS ?= $(JOBS)

# The presets generate Ninja builds: a build folder that another generator set up (an older
# checkout's) is configured afresh rather than refused.
configure = @if [ -f $(2)/CMakeCache.txt ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' $(2)/CMakeCache.txt; then \
	  echo "$(2): set up again for Ninja"; rm -rf $(2)/CMakeCache.txt $(2)/CMakeFiles; fi; \
	cmake --preset $(1)

.PHONY: play test deps build test-ci test-asan fuzz bench clean \
        pipeline ci-configure ci-build ci-tests asan-configure asan-build asan-tests \
        fuzz-configure fuzz-build fuzz-run

play: deps
	$(call configure,default,build)
	cmake --build --preset default -j $(JOBS) --target brindlecove
	./build/brindlecove

deps:
	@bash scripts/install-deps.sh

build: deps
	$(call configure,default,build)
	cmake --build --preset default -j $(JOBS)

# Everything test-asan, test-ci and fuzz do, as one pipeline: the three builds one after another,
# each with every core, and each build's tests (or its fuzzing) beside the build that follows it,
# so that no core waits on the last slow test of a suite. The sanitizer build goes first: its
# tests take longest.
test: deps
	@$(MAKE) --no-print-directory --output-sync=target -j 4 pipeline PIPELINE=1 FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)

pipeline: asan-tests ci-tests fuzz-run

test-ci: ci-tests
test-asan: asan-tests

# Each build folder is configured at once (in the pipeline, beside the build before it); only the
# build waits for its turn.
ci-configure:
	$(call configure,ci,build)

ci-build: ci-configure $(if $(PIPELINE),asan-build)
	cmake --build --preset ci -j $(JOBS)

ci-tests: ci-build
	ctest --preset ci

asan-configure:
	$(call configure,asan,build-asan)

asan-build: asan-configure
	cmake --build --preset asan -j $(JOBS)

asan-tests: asan-build
	ctest --preset asan

# Runs every libFuzzer target for FUZZ_SECONDS, FUZZ_JOBS at a time (default one per core), and
# prints the executions of each; `make fuzz FUZZ_SECONDS=3600` for a long run.
fuzz: fuzz-run

fuzz-configure:
	$(call configure,fuzz,build-fuzz)

fuzz-build: fuzz-configure $(if $(PIPELINE),ci-build)
	cmake --build --preset fuzz -j $(JOBS)

fuzz-run: fuzz-build
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Every benchmark beside its limit, and the whole-process start-up beside the least SDL program.
# One thread, few repetitions: the ratios count, not the absolute times (docs/performance.md).
bench: build
	@python3 tools/bench_report.py build
	@python3 tools/startup/measure.py build 7

clean:
	rm -rf build build-asan build-fuzz
