# Quillabee: `make play` to play, `make test` to run every test. Plain `make` builds.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CONFIG  ?= Release
CMAKE_FLAGS ?=

.PHONY: all setup configure build play test sanitize bench clean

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

clean:
	rm -rf $(BUILD) build-asan
