# Two commands set up a fresh Debian machine and do the job:
#   make run    installs what is missing, builds, and runs the demo
#   make test   installs what is missing, builds, and runs every test
# Also: make build, make test-asan, make fuzz, make data, make bench, make format,
# make format-check, and make windows (build-windows/Mirravel.exe, cross-built).

PACKAGES := cmake g++ make pkg-config libsdl2-dev libopenmpt-dev libgtest-dev libgmock-dev \
            libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-utils libx11-dev \
            imagemagick xmp clang-format python3
WINDOWS_PACKAGES := cmake make pkg-config gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
                    wine wine64
SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
WERROR := $(if $(CI),ON,OFF)
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: setup configure build run test test-asan fuzz data bench format format-check windows

# $(call install_missing,PACKAGES): apt-get installs those not installed yet.
define install_missing
	@missing=$$(for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

setup:
	$(call install_missing,$(PACKAGES))

configure: setup
	cmake --preset default -DMIRRAVEL_WERROR=$(WERROR)

build: configure
	cmake --build --preset default -j $(JOBS)

run: build
	cd data && ../build/mirravel

test: build
	ctest --preset default

test-asan: setup
	cmake --preset asan -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

data: configure
	cmake --build --preset default --target data

bench: build
	cmake --build --preset default --target bench

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# SDL2 and libopenmpt built for Windows into a cache outside the build trees
# (deps/build.sh prints the folder), then the windows preset with them.
windows:
	$(call install_missing,$(WINDOWS_PACKAGES))
	@prefix=$$(deps/build.sh win64) && \
	  cmake --preset windows -DMIRRAVEL_DEPS_PREFIX="$$prefix" -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset windows -j $(JOBS)
