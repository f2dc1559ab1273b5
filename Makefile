# SPDX-License-Identifier: GPL-3.0-or-later
# Quillabee: `make play` to play, `make test` to run every test. Plain `make` builds.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CONFIG  ?= Release
CMAKE_FLAGS ?=

.PHONY: all setup configure build play test sanitize-build sanitize stress fuzz bench demo pictures deb clean

all: build

setup:
	@scripts/setup

$(BUILD)/CMakeCache.txt:
	@scripts/setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CONFIG) $(CMAKE_FLAGS)

configure: $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/quillabee

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) sanitize
	@if why=$$(scripts/setup-web --check); then $(MAKE) test-web; else echo "make test: the browser test is skipped: $$why"; fi
	@if why=$$(scripts/setup-windows --check); then $(MAKE) test-windows-quick; else echo "make test: the Windows test is skipped: $$why"; fi

# The Debian package of the build, in $(BUILD)/deb/ (see docs/building.md: Packaging).
deb: build
	cd $(BUILD) && cpack -G DEB

# The sanitizer build: AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
ASAN_BUILD ?= build-asan
# Its programs run with the leaks system libraries keep for the process's life set aside, and
# the GL libraries SDL opens kept loaded, so that the leak checker still sees what they hold.
LIBDIR := /usr/lib/$(shell gcc -print-multiarch)
LSAN_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_suppressions.txt:print_suppressions=0
SANITIZER_ENV = $(LSAN_ENV) ASAN_OPTIONS=verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
  SDL_AUDIODRIVER=dummy LD_PRELOAD="$(wildcard $(LIBDIR)/libEGL.so.1 $(LIBDIR)/libEGL_mesa.so.0 \
  $(LIBDIR)/dri/swrast_dri.so $(LIBDIR)/libGLESv2.so.2)"

sanitize-build:
	$(LSAN_ENV) $(MAKE) build BUILD=$(ASAN_BUILD) CONFIG=RelWithDebInfo \
	  CMAKE_FLAGS="-DQUILL_SANITIZE=ON -DQUILL_BENCH=OFF"

# Every test again in the sanitizer build, with 50,000 more monkey events (the default build's
# tests play 200,000) and the fuzz corpora replayed; the baker's checks of its output's bytes
# and sounds, the same in both builds, run in the default build only.
sanitize: sanitize-build
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Ten million monkey events over many seeds in parallel in the sanitizer build, each run checking
# the monkey's rules after every frame, then every baked asset broken in turn under its
# activity's script; prints the totals and every rule broken, with its seed and frame.
STRESS_EVENTS ?= 10000000
STRESS_SEEDS ?= 40
stress: sanitize-build
	$(SANITIZER_ENV) tests/stress/monkey.sh $(ASAN_BUILD) $(STRESS_EVENTS) $(STRESS_SEEDS) $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QUILL_SWEEP=all ctest --output-on-failure -L sweep

# Each fuzz target for FUZZ_SECONDS (clang's libFuzzer, in its own build), seeded from the baked
# assets; prints executions per second, and keeps crashing inputs in $(FUZZ_BUILD)/fuzz/crashes.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz: build
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	fuzz/run.sh $(FUZZ_BUILD) $(BUILD)/assets $(FUZZ_SECONDS)

# Every benchmark on one core, then the summary table (a few minutes). Then the drawing ones
# again with the software rasterizer (llvmpipe, standing in for a GPU) free to use every core:
# the engine is one thread either way.
BENCH_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
bench: build
	$(BENCH_ENV) taskset -c 0 $(BUILD)/bench/quill_bench
	$(BENCH_ENV) $(BUILD)/bench/quill_bench --benchmark_filter='^(screen|sprites)/' \
	  --summary_title="rasterizer on every core"

# Each activity's play-through script replayed in a window, in real time, on a fresh data folder.
demo: build
	@tmp=$$(mktemp -d); trap 'rm -rf "$$tmp"' EXIT; \
	for s in tests/e2e/*_play*.script; do \
	  echo "demo: $$s"; rm -rf "$$tmp/data"; \
	  $(BUILD)/quillabee --seed 1 --epoch 1700000000 --data-dir "$$tmp/data" --pictures-dir "$$tmp/pictures" \
	    --script "$$s" || exit $$?; \
	done

# The README's pictures in docs/pictures/ (needs ffmpeg and xvfb: scripts/setup --pictures).
pictures: build
	@scripts/setup --pictures
	scripts/pictures $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD)

# --- The browser build: build-web/ is a static folder (the page, its WebAssembly and the
# assets). scripts/setup-web installs emscripten and builds the libraries once, in a cache
# outside the checkout ($(WEB_DEPS)); the assets are baked by the desktop build in $(BUILD).
WEB_BUILD ?= build-web
WEB_OBJ   ?= build-web-obj
WEB_PORT  ?= 8000
WEB_DEPS  ?= $(shell scripts/setup-web --print-deps)
WEB_ENV    = NODE_PATH=/usr/share/nodejs

.PHONY: web serve-web test-web bench-web lighthouse-web

web: configure
	@scripts/setup-web --no-test
	cmake --build $(BUILD) -j $(JOBS) --target assets
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_OBJ) -DCMAKE_BUILD_TYPE=Release -DQUILL_WEB_DEPS=$(WEB_DEPS)/prefix \
	  -DQUILL_WEB_ASSETS=$(abspath $(BUILD))/assets -DQUILL_WEB_OUT=$(CURDIR)/$(WEB_BUILD) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS) --target quillabee_site

# The page on http://127.0.0.1:$(WEB_PORT)/ (this machine only), with what its service
# worker and manifest need: their types, and no file kept by the HTTP cache unchecked.
serve-web: web
	node web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The page in a real browser (Debian's chromium, playwright-core): the bath played with touch
# events, sharing and more apps past the gate, and the progress kept across a reload; then the
# page as a tablet's app: installable, played offline, a second build taking over whole.
test-web: web
	@scripts/setup-web
	node tests/web/bath_in_browser.mjs $(WEB_BUILD) $(WEB_DEPS)
	node tests/web/app_offline.mjs $(WEB_BUILD) $(WEB_DEPS)
	node tests/web/settings_in_browser.mjs $(WEB_BUILD) $(WEB_DEPS)

# What a first visit downloads and when it shows its progress and title, on a tablet over
# 10 Mbit/s and 1.6 Mbit/s links (about two minutes); then frame times of the page in headless
# chromium at the bath's busiest moment (about four minutes): median and p99.
bench-web: web
	@scripts/setup-web
	node web/bench_delivery.mjs $(WEB_BUILD) $(WEB_DEPS)
	node web/bench_frames.mjs $(WEB_BUILD) $(WEB_DEPS)

# Lighthouse's scores of the page on a tablet (npm's lighthouse, installed beside the browser
# libraries, outside the checkout).
LIGHTHOUSE = $(WEB_DEPS)/lighthouse
lighthouse-web: web
	@scripts/setup-web
	@[ -f $(LIGHTHOUSE)/node_modules/lighthouse/package.json ] || \
	  (mkdir -p $(LIGHTHOUSE) && cd $(LIGHTHOUSE) && npm install --silent --no-audit --no-fund --prefix . lighthouse@12.8.2)
	node web/lighthouse.mjs $(WEB_BUILD) $(LIGHTHOUSE)
# --- The Windows build: build-windows/ holds quillabee.exe (static: no DLL beside it) with the
# assets and the about page. scripts/setup-windows installs MinGW-w64, Wine and NSIS and
# cross-builds the libraries once, in a cache outside the checkout; the assets and the icon are
# baked by the desktop build in $(BUILD), the same bytes as every build's.
WINDOWS_BUILD ?= build-windows
WINDOWS_FLAGS = -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DQUILL_DESKTOP_BUILD=$(abspath $(BUILD))
# What make test plays under Wine: the menus and one activity (make test-windows plays them all).
WINDOWS_QUICK_E2E = tests/e2e/menus_tour.script tests/e2e/bath_play.script

.PHONY: windows windows-installer test-windows test-windows-quick

$(WINDOWS_BUILD)/CMakeCache.txt: | configure
	@scripts/setup-windows
	cmake -S . -B $(WINDOWS_BUILD) $(WINDOWS_FLAGS) >/dev/null

# The desktop program too: the Wine runs compare their traces with its.
windows: $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target assets icons quillabee
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target quillabee windows_assets

# Quillabee-<version>-setup.exe in $(WINDOWS_BUILD)/ (NSIS, 64-bit).
windows-installer: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows_installer

# The unit tests that are portable, and the two scripts above with each trace compared line for
# line with the desktop program's, under Wine (see docs/building.md).
test-windows-quick: windows
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows_tests
	tests/windows/units_under_wine.sh $(WINDOWS_BUILD)
	JOBS=$(JOBS) tests/windows/e2e_under_wine.sh $(WINDOWS_BUILD) $(BUILD) $(WINDOWS_QUICK_E2E)

# Everything under Wine: the unit tests, every e2e script with every eighth frame's damage
# checked as the desktop's e2e test does, and the installer installed, played and uninstalled.
test-windows: windows-installer
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows_tests
	tests/windows/units_under_wine.sh $(WINDOWS_BUILD)
	CHECK_DAMAGE=8 JOBS=$(JOBS) tests/windows/e2e_under_wine.sh $(WINDOWS_BUILD) $(BUILD) tests/e2e/*.script
	tests/windows/installer_under_wine.sh $(WINDOWS_BUILD) $(BUILD)
