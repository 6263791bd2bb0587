# Two commands set up a fresh Debian machine and do the job:
#   make run    installs what is missing, builds, and runs the demo (with no
#               display: records it to a video instead, as make video does)
#   make test   installs what is missing, builds, and runs every test
# Also: make video (build/Mirravel.mkv), make build, make test-asan, make fuzz, make data, make bench, make format,
# make format-check, make tidy; make windows, make release and make test-windows
# for the Windows program, cross-built and tested under Wine.

# Each target installs only the Debian packages its own job needs.
RUN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libopenmpt-dev libstb-dev
# The recorder: FFmpeg's libraries (libavcodec brings libx264).
VIDEO_PACKAGES := $(RUN_PACKAGES) libavformat-dev libavcodec-dev libavutil-dev libswscale-dev \
                  libswresample-dev
TEST_PACKAGES := $(VIDEO_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool \
                 x11-utils libx11-dev imagemagick xmp python3 zip unzip icoutils
# libclang-rt-dev follows Debian's default clang, whatever its version.
FUZZ_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-dev
FORMAT_PACKAGES := clang-format
TIDY_PACKAGES := $(TEST_PACKAGES) clang clang-tidy iwyu
WINDOWS_PACKAGES := cmake make pkg-config gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
                    wine wine64 zip libstb-dev

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
WERROR := $(if $(CI),ON,OFF)
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 60
# CMake's own makefiles would print every directory they enter and leave.
MAKEFLAGS += --no-print-directory

# $(call install,PACKAGES): apt-get installs those of PACKAGES that are missing.
define install
@missing=$$(for p in $(1); do \
  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
if [ -n "$$missing" ]; then \
  echo "Installing:" $$missing; \
  $(SUDO) apt-get update -qq && \
  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
fi
endef

.PHONY: run video build test test-asan fuzz data bench format format-check tidy windows release \
        test-windows

# The demo alone: no test or benchmark is built. A machine with no display
# gets the video instead.
ifeq ($(DISPLAY)$(WAYLAND_DISPLAY),)
run:
	@echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): recording the demo to a video instead."
	@$(MAKE) video
	@echo "The video is $(CURDIR)/build/Mirravel.mkv; watch it on a machine with a display,"
	@echo "with mpv, ffplay or VLC (for example: mpv build/Mirravel.mkv)."
else
run:
	$(call install,$(RUN_PACKAGES))
	cmake --preset default -DMIRRAVEL_WERROR=$(WERROR) -DMIRRAVEL_TESTS=OFF
	cmake --build --preset default -j $(JOBS)
	cd data && ../build/mirravel
endif

# The whole demo recorded, lossless, to build/Mirravel.mkv.
video:
	$(call install,$(VIDEO_PACKAGES))
	cmake --preset default -DMIRRAVEL_WERROR=$(WERROR) -DMIRRAVEL_TESTS=OFF
	cmake --build --preset default -j $(JOBS) --target mirravel-record
	cd data && ../build/mirravel-record ../build/Mirravel.mkv

build:
	$(call install,$(TEST_PACKAGES))
	cmake --preset default -DMIRRAVEL_WERROR=$(WERROR) -DMIRRAVEL_TESTS=ON
	cmake --build --preset default -j $(JOBS)

test: build
	ctest --preset default

test-asan:
	$(call install,$(TEST_PACKAGES))
	cmake --preset asan -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

fuzz:
	$(call install,$(FUZZ_PACKAGES))
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run_fuzzers.sh build-fuzz $(FUZZ_SECONDS)

data: build
	cmake --build --preset default --target data

bench: build
	cmake --build --preset default --target bench

format:
	$(call install,$(FORMAT_PACKAGES))
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	$(call install,$(FORMAT_PACKAGES))
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# Static analysis; any finding fails. clang-tidy (.clang-tidy) runs on every
# file as the tidy build compiles it with clang, then include-what-you-use on
# the same files, our headers included, for the includes they lack.
tidy:
	$(call install,$(TIDY_PACKAGES))
	cmake --preset tidy
	cmake --build --preset tidy -j $(JOBS)
	iwyu_tool -j $(JOBS) -p build-tidy -- -Xiwyu --mapping_file=$(CURDIR)/cmake/iwyu.imp \
	  -Xiwyu '--check_also=$(CURDIR)/*.h' | python3 cmake/missing_includes.py $(CURDIR)

# SDL2 and libopenmpt built for Windows into a cache outside the build trees
# (deps/build.sh prints the folder), then the windows preset with them.
windows:
	$(call install,$(WINDOWS_PACKAGES))
	@prefix=$$(deps/build.sh win64) && \
	  cmake --preset windows -DMIRRAVEL_DEPS_PREFIX="$$prefix" -DMIRRAVEL_WERROR=$(WERROR) \
	    -DMIRRAVEL_STB_INCLUDE_DIR="$$(pkg-config --cflags-only-I stb | sed 's/^ *-I//; s/ *$$//')"
	cmake --build --preset windows -j $(JOBS)

# dist/Mirravel-win64.zip: the program, the data files and readme.txt.
release: windows
	platform/windows/release/pack_release.sh build-windows/Mirravel.exe dist

# The Windows programs under Wine, checked against this Linux build.
test-windows: build release
	ctest --preset windows
