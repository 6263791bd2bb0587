# Two commands set up a fresh Debian machine and do the job:
#   make run    installs what is missing, builds, and runs the demo (with no
#               display: records it to a video instead, as make video does)
#   make test   installs what is missing, builds, and runs every test
# Also: make video (build/Mirravel.mkv), make build, make test-asan, make fuzz,
# make data, make bench, make format, make format-check, make tidy; make release
# for the three releases and their screenshot; make windows, make release-windows
# and make test-windows for the Windows program, cross-built and tested under
# Wine (make test-reproducible: built again elsewhere, the same bytes); make web,
# make serve-web and make test-web for the web page, tested in chromium.
# make test-fresh: make run, make test and make test-web in a fresh Debian chroot.
# make linux, make release-linux and make test-release-linux: the Linux release,
# with SDL2 and libopenmpt built in, tested in a minimal Debian chroot.

# Each target installs only the Debian packages its own job needs.
RUN_PACKAGES := cmake g++ make pkg-config libsdl2-dev libopenmpt-dev libstb-dev
# The recorder: FFmpeg's libraries (libavcodec brings libx264).
VIDEO_PACKAGES := $(RUN_PACKAGES) libavformat-dev libavcodec-dev libavutil-dev libswscale-dev \
                  libswresample-dev
# openbox: the desktop tests run the demo under a window manager as well as
# on bare X; xauth: the README's xvfb-run route needs it; ffmpeg: the recorder's
# tests read the videos back with ffprobe.
TEST_PACKAGES := $(VIDEO_PACKAGES) libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool \
                 x11-utils libx11-dev libxfixes-dev openbox imagemagick xmp mikmod python3 zip unzip \
                 icoutils ffmpeg
# libclang-rt-dev follows Debian's default clang, whatever its version.
FUZZ_PACKAGES := $(TEST_PACKAGES) clang libclang-rt-dev
FORMAT_PACKAGES := clang-format
TIDY_PACKAGES := $(TEST_PACKAGES) clang clang-tidy iwyu shellcheck
# bzip2: the release's MinGW-w64 notices come from a source tarball packed
# with it.
WINDOWS_PACKAGES := cmake make pkg-config gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
                    wine wine64 zip libstb-dev bzip2
# brotli: the release zip's .br files; xz-utils: its notices' source tarball.
WEB_PACKAGES := cmake make pkg-config emscripten zip brotli xz-utils
# The web page's tests: Debian's chromium, driven by playwright-core from npm
# (tests/web/package-lock.json). Node comes with emscripten.
WEB_TEST_PACKAGES := chromium
# The Linux release: the build machine's GCC, and the headers of the window
# systems and sound servers that SDL's drivers are built for (SDL loads their
# libraries at run time, from the desktop it runs on).
LINUX_PACKAGES := cmake make pkg-config g++ libstb-dev libx11-dev libxext-dev libxcursor-dev \
                  libxi-dev libxfixes-dev libxrandr-dev libxss-dev libwayland-dev libxkbcommon-dev \
                  libdecor-0-dev libegl-dev libasound2-dev libpulse-dev libpipewire-0.3-dev \
                  libdbus-1-dev libudev-dev
# Its tests: the program's links (binutils), the notices (python3), and a
# minimal Debian made by debootstrap, whose window is looked at and typed to
# from here, on bare X and under openbox.
LINUX_TEST_PACKAGES := binutils python3 debootstrap debian-archive-keyring xdotool x11-utils \
                       imagemagick openbox
# The fresh-machine check: a minimal Debian made by debootstrap, and ffprobe
# for the video that make run records there.
FRESH_PACKAGES := debootstrap debian-archive-keyring ffmpeg git

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)
WERROR := $(if $(CI),ON,OFF)
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 60
WEB_PORT ?= 8000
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
        release-windows release-screenshot test-windows test-reproducible web release-web serve-web \
        web-test-tools test-web bench-web
.PHONY: test-fresh linux release-linux test-release-linux

# The demo alone, in a build folder of its own (build-run/), so that build/
# keeps its tests: no test or benchmark is built. A machine with no display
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
	cmake --preset run -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset run -j $(JOBS) --target mirravel
	cd data && ../build-run/mirravel
endif

# The whole demo recorded, lossless, to build/Mirravel.mkv; the recorder is
# built in build-run/ too.
video:
	$(call install,$(VIDEO_PACKAGES))
	cmake --preset run -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset run -j $(JOBS) --target mirravel-record
	mkdir -p build
	cd data && ../build-run/mirravel-record -y ../build/Mirravel.mkv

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
	$(MAKE) bench-web

format:
	$(call install,$(FORMAT_PACKAGES))
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	$(call install,$(FORMAT_PACKAGES))
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# A shell script: a file named *.sh, or one whose first line runs sh, bash,
# dash or ksh (the shells shellcheck reads).
SHELL_SCRIPT := ^\#![[:space:]]*(/[^[:space:]]*/)?(env[[:space:]]+)?(ba|da|k)?sh([[:space:]]|$$)

# Static analysis; any finding fails. shellcheck on every shell script git
# lists, so that a new one is checked without being named here; then
# clang-tidy (.clang-tidy) on every file as the tidy build compiles it with
# clang, and include-what-you-use on the same files, our headers included,
# for the includes they lack.
tidy:
	$(call install,$(TIDY_PACKAGES))
	git ls-files -z | xargs -0 awk -v shell_line='$(SHELL_SCRIPT)' \
	  'FNR == 1 { if (FILENAME ~ /\.sh$$/ || $$0 ~ shell_line) print FILENAME; nextfile }' | \
	  xargs shellcheck -x -P SCRIPTDIR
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

# The releases: dist/Mirravel-win64.zip, dist/Mirravel-web.zip and
# dist/Mirravel-linux-x86_64.tar.gz, and the screenshot for release sites.
release: release-windows release-web release-linux release-screenshot

# dist/Mirravel.png and dist/Mirravel-2x.png: a frame of the first scene from
# the headless host, built alone in build-run/ as make run builds the demo.
release-screenshot:
	$(call install,$(RUN_PACKAGES) imagemagick)
	cmake --preset run -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset run -j $(JOBS) --target mirravel-headless
	tools/release/screenshot.sh build-run/mirravel-headless dist

# dist/Mirravel-win64.zip: the program, the data files, readme.txt, the
# notices of what it links, Mirravel.nfo and file_id.diz.
release-windows: windows
	platform/entry/windows/release/pack_release.sh build-windows/Mirravel.exe dist

# The Windows programs under Wine, checked against this Linux build; then the
# release must come out the same built elsewhere.
test-windows: build release-windows
	ctest --preset windows
	$(MAKE) test-reproducible

# The Windows release built again from a copy of the checkout in another
# folder, against the same cached SDL2 and libopenmpt (only our own sources
# are compiled twice): the same programs and zip, byte for byte, naming no
# folder of the build machine.
test-reproducible: release-windows
	JOBS=$(JOBS) tests/windows_release/reproducible_test.sh

# SDL2 and libopenmpt built for Linux into the same cache (deps/build.sh
# linux-x86_64), then the desktop demo alone against them in build-linux/:
# a Release build, stripped, that needs no SDL2 or libopenmpt package.
linux:
	$(call install,$(LINUX_PACKAGES))
	@prefix=$$(deps/build.sh linux-x86_64) && \
	  cmake -S . -B build-linux --toolchain cmake/toolchains/linux-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
	    -DMIRRAVEL_DEPS_PREFIX="$$prefix" -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build build-linux -j $(JOBS) --target mirravel

# dist/Mirravel-linux-x86_64.tar.gz: the program, the data files, readme.txt,
# the notices of what it links, Mirravel.nfo and file_id.diz.
release-linux: linux
	platform/entry/linux/release/pack_release.sh build-linux/mirravel dist

# The Linux release as a stranger's machine gets it: what the archive holds,
# what the program links (the libraries it needs, and the program linked
# once more with the linker's map: every component it takes has its notice),
# and the program run from the unpacked archive in a minimal Debian chroot
# (needs root: debootstrap, mount and chroot).
test-release-linux: release-linux
	$(call install,$(LINUX_TEST_PACKAGES))
	tests/release_linux/check_release_tar.sh dist/Mirravel-linux-x86_64.tar.gz build-linux/mirravel
	tests/release_linux/check_program_links.sh build-linux/mirravel
	tests/release/linked_notices_test.sh build-linux/demo linux
	$(SUDO) tests/release_linux/chroot_test.sh dist/Mirravel-linux-x86_64.tar.gz \
	  build-linux/release-in-chroot.png

# SDL2 and libopenmpt built for the web into the same cache (deps/build.sh
# web), then the web preset with them: build-web/ holds the page.
web:
	$(call install,$(WEB_PACKAGES))
	@prefix=$$(deps/build.sh web) && \
	  cmake --preset web -DMIRRAVEL_DEPS_PREFIX="$$prefix" -DMIRRAVEL_WERROR=$(WERROR)
	cmake --build --preset web -j $(JOBS)

# dist/Mirravel-web.zip: the page's folder, for any static web host.
release-web: web
	platform/web/pack_release.sh build-web dist

# The page on 127.0.0.1 for a quick look in a browser (WEB_PORT, default 8000).
serve-web: web
	node platform/web/serve.mjs build-web $(WEB_PORT)

web-test-tools:
	$(call install,$(WEB_TEST_PACKAGES))
	@command -v npm >/dev/null || { $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends npm; }
	@# --engine-strict: a Node too old for a package stops the install here.
	cd tests/web && npm ci --no-audit --no-fund --engine-strict

# The page in headless chromium, its sound against this Linux build's
# rendering of the module and its messages against the headless host's.
test-web: build web web-test-tools
	cd tests/web && node --test

# make run, make test and make test-web in a minimal Debian chroot with only
# git, make and ca-certificates added, as on a newcomer's fresh machine.
test-fresh:
	$(call install,$(FRESH_PACKAGES))
	$(SUDO) tests/fresh/fresh_debian.sh

# Load time, frame rate and download size of the page in headless chromium.
bench-web: web web-test-tools
	node bench/web/web_bench.mjs
