# The two commands a sysop needs: `make run` and `make test`.
# Everything is built with CMake and Ninja into build/ (tests also into
# build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer, and the
# fuzz targets into build-fuzz/ with clang).

PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libncurses-dev libgtest-dev libtelnet-dev libssh-dev libcrypt-dev tmux python3 lrzsz telnet openssh-client zip unzip faketime clang-tidy
JOBS ?= $(shell nproc)
BOARD ?= bbs

.PHONY: all build run test test-fast deps asan fuzz fuzz-replay tidy bench format clean

all: build

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  elif command -v sudo >/dev/null; then sudo apt-get update -q && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else echo "Missing packages. Install them with:"; echo "  apt-get install$$missing"; exit 1; fi; \
	fi

build/build.ninja: | deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps build/build.ninja
	ninja -C build -j $(JOBS)

build-asan/build.ninja: | deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQAR_SANITIZE=ON -DQAR_BENCH=OFF

asan: deps build-asan/build.ninja
	ninja -C build-asan -j $(JOBS)

build-fuzz/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQAR_FUZZ=ON -DQAR_TESTS=OFF -DQAR_BENCH=OFF

fuzz: deps build-fuzz/build.ninja
	ninja -C build-fuzz -j $(JOBS)

# Replays every fuzz target over its committed corpus (no new inputs are made).
fuzz-replay: fuzz
	@for t in build-fuzz/bin/*_fuzz; do \
	  [ -x "$$t" ] || continue; name=$$(basename $$t); \
	  echo "replaying $$name"; \
	  $$t -runs=0 tests/fuzz/corpus/$$name >/dev/null 2>build-fuzz/$$name.log || { cat build-fuzz/$$name.log; exit 1; }; \
	done

# The naming check of .clang-tidy over the project's own files, in parallel;
# files unchanged since they last passed are not checked again.
tidy: build
	@python3 tools/tidy.py build $(CURDIR) $(JOBS)

test: build asan fuzz-replay tidy
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

test-fast: build
	cd build && ctest --output-on-failure -j $(JOBS)

bench: build
	bash bench/run.sh build/bin

# A board directory made from sample/ when there is none, then node 1 on it,
# waiting for calls on the sample's telnet line with the local screen.
$(BOARD)/bbs.ini: | build
	build/bin/qarsetup $(BOARD)

run: build $(BOARD)/bbs.ini
	cd $(BOARD) && $(CURDIR)/build/bin/qarbbs COM1

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz
