# The two entry points of the project: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: all deps build build-asan run test test-unit test-asan fuzz clean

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

test: build build-asan
	ctest --preset default -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# libFuzzer smoke run (clang): every <kind>_loader_fuzz target over its seeds, for a bounded
# number of runs. Seeds come from fuzz/seeds/<kind>/: `qordata <kind> --raw` writes one from each
# *.json, other files are taken as they stand.
FUZZ_KINDS ?= osb
FUZZ_RUNS ?= 100000
FUZZ_TIME ?= 30
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target qordata $(addsuffix _loader_fuzz,$(FUZZ_KINDS))
	@set -e; for kind in $(FUZZ_KINDS); do \
	  corpus=build-fuzz/corpus/$$kind; rm -rf $$corpus; mkdir -p $$corpus; \
	  for seed in fuzz/seeds/$$kind/*; do \
	    case $$seed in \
	      *.json) build-fuzz/bin/qordata $$kind --raw $$seed $$corpus/$$(basename $$seed .json).$$kind ;; \
	      *) cp $$seed $$corpus/ ;; \
	    esac; \
	  done; \
	  build-fuzz/bin/$${kind}_loader_fuzz -runs=$(FUZZ_RUNS) -max_total_time=$(FUZZ_TIME) $$corpus; \
	done

clean:
	rm -rf build build-asan build-fuzz
