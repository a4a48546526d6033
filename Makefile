# The two everyday commands: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
DATA       ?= $(CURDIR)/data
JOBS       ?= $(shell nproc)
# Warnings become errors only where asked: the project's CI (.ci/run) sets
# SUITE_WERROR=ON, a user's or packager's build keeps them warnings.
SUITE_WERROR ?= OFF
# Where `make install` puts the suite.
PREFIX     ?= /usr/local
# How many compile jobs one build runs; empty when the build joins the job
# pool of an outer make (see build-both).
BUILD_JOBS ?= -j $(JOBS)

.PHONY: install package package-check release-check all deps build build-asan build-both data demo-stock run run-stock test test-fast test-asan test-fuzz fuzz crash-trials full-disk-trials bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_WERROR=$(SUITE_WERROR)

build: deps $(BUILD)/CMakeCache.txt
	+cmake --build $(BUILD) $(BUILD_JOBS)

$(ASAN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF -DSUITE_WERROR=$(SUITE_WERROR)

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

# The suite installed under PREFIX: commands in bin/, the programs only
# other programs start in lib/textsuite/, manual pages and desktop entries
# in share/ (DESTDIR is honoured, as packagers expect).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same, from a Release build of its own with the
# shared libraries (terminfo among them), as Debian links them (build-package/textsuite_VERSION_ARCH.deb).
PACKAGE_BUILD ?= build-package
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCH=OFF -DSUITE_TESTS=OFF \
	  -DSUITE_STATIC_TINFO=OFF -DSUITE_STATIC_PROGRAMS=OFF -DSUITE_WERROR=$(SUITE_WERROR)
	+cmake --build $(PACKAGE_BUILD) $(BUILD_JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# The package built, checked by lintian, installed into and removed from a
# scratch root with dpkg (tests/package/check_package.sh).
package-check: package
	@bash tests/package/check_package.sh $(PACKAGE_BUILD)

# A user's Release build with clang, warnings as errors (the package is the
# Release build with GCC): the CI's guard against a compiler's new warning.
release-check: deps
	cmake -S . -B build-release-clang -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCH=OFF -DSUITE_WERROR=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	+cmake --build build-release-clang $(BUILD_JOBS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-release-clang $(PACKAGE_BUILD)
