# The two everyday commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
DATA       ?= $(CURDIR)/data
JOBS       ?= $(shell nproc)
# How many compile jobs one build runs; empty when the build joins the job
# pool of an outer make (see build-both).
BUILD_JOBS ?= -j $(JOBS)

.PHONY: all deps build build-asan build-both data demo-stock run run-stock test test-fast test-asan test-fuzz fuzz crash-trials full-disk-trials bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(BUILD_JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF

build-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	+cmake --build $(ASAN_BUILD) $(BUILD_JOBS)

# Both trees at once, sharing one pool of $(JOBS) compile jobs: the end of one
# build (its last large files and links) overlaps the other.
build-both: deps
	+$(MAKE) --no-print-directory -j $(JOBS) BUILD_JOBS= build build-asan

# Lays out the default data directory; never overwrites a file that exists.
data: build
	$(BUILD)/bin/mkdata $(DATA)

# Three demonstration stocks of 100 days in the data directory's stock
# folder, so the tracker has something to show; only into a folder that
# holds no stocks yet.
demo-stock: data
	@if [ -s $(DATA)/stock/stock.idx ]; then \
	  echo "$(DATA)/stock already holds stocks: no demonstration stocks added."; \
	else \
	  $(BUILD)/bin/samplestocks $(DATA)/stock; \
	fi

run: data
	cd $(DATA) && $(CURDIR)/$(BUILD)/bin/numbix

run-stock: data
	cd $(DATA) && $(CURDIR)/$(BUILD)/bin/marketeer

test-fast: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# A short run of every fuzz target over its seeds (skipped without clang).
test-fuzz: deps
	@fuzz/run-fuzzers.sh $(FUZZ_BUILD) smoke

# The fuzz smoke first, so the test runs close the output.
test: test-fuzz build-both
	$(MAKE) --no-print-directory test-fast test-asan

# Every fuzz target for FUZZ_SECONDS, new inputs kept in $(FUZZ_BUILD)/corpus.
fuzz: deps
	@fuzz/run-fuzzers.sh $(FUZZ_BUILD) long $(FUZZ_SECONDS)

# Every save killed at every write, flush and rename, and checked old or new.
crash-trials: build
	@bash tests/crash/crash_trials.sh $(BUILD)/bin all

# Every save on a nearly full disk, checked old or new (root: mounts a tmpfs).
full-disk-trials: build
	@bash tests/crash/full_disk_trials.sh $(BUILD)/bin

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
