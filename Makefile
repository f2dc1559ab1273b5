# Quillabee: `make play` to play, `make test` to run every test. Plain `make` builds.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CONFIG  ?= Release
CMAKE_FLAGS ?=

.PHONY: all setup configure build play test sanitize bench demo pictures clean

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

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-asan CONFIG=RelWithDebInfo CMAKE_FLAGS=-DQUILL_SANITIZE=ON

bench: build
	$(BUILD)/quill_bench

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
	rm -rf $(BUILD) build-asan
