# The two entry points of the project: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: all deps build build-asan build-ci run test test-unit test-asan fuzz fuzz-ci clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

run: build
	cd build/bin && ./game

build-ci: deps
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)

# A developer's `make test` builds twice: the default build runs every test, the sanitizer build
# its unit tests. CI (CI=true) builds once, with every check of the sanitizer build and light
# optimisation, and runs every test there but the route runs (the `ci` test preset's filter; see
# the README): two builds of the whole tree do not fit its time on a small machine, and so each
# test CI runs meets at least the checks that `make test` gives it.
ifeq ($(CI),true)
test: build-ci
	ctest --preset ci -j $(JOBS)
else
test: build build-asan
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)
endif

# libFuzzer smoke run (clang): every fuzz target, several side by side, over seeds made from fuzz/seeds/, for a bounded
# number of runs (fuzz/run-smoke.sh says which seeds feed which target).
FUZZ_TARGETS = osb_loader_fuzz bfb_loader_fuzz scb_loader_fuzz markup_fuzz stb_loader_fuzz ssbpi_loader_fuzz
FUZZ_TARGETS += sound_bank_fuzz sound_group_fuzz midi_events_fuzz
FUZZ_TARGETS += save_image_fuzz
FUZZ_TARGETS += ttb_table_fuzz
FUZZ_TARGETS += shooting_db_fuzz
FUZZ_RUNS ?= 100000
FUZZ_TIME ?= 30
# No input may make a target hold more than this (megabytes, the sanitizers' own share included).
FUZZ_RSS_MB ?= 1024
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target qordata $(FUZZ_TARGETS)
	@fuzz/run-smoke.sh build-fuzz $(FUZZ_RUNS) $(FUZZ_TIME) $(FUZZ_RSS_MB)

# CI's test build (clang) makes the fuzz targets too, with the fuzzer's coverage in the libraries
# they link and in no others: the same smoke runs, there, after `make test`, with no second build.
fuzz-ci: build-ci
	@fuzz/run-smoke.sh build-ci $(FUZZ_RUNS) $(FUZZ_TIME) $(FUZZ_RSS_MB)

clean:
	rm -rf build build-asan build-ci build-fuzz
