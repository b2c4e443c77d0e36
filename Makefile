# Thin wrapper: install what is missing, configure, build, then run or test.
# Ninja, not Make: under Make, Qt's QML type registration reruns on every build and drags the QML
# cache and every program's link with it; Ninja's dependency files keep a no-change build empty.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
ARGS       ?=
# A compiler cache, where the machine has one, keeps rebuilds of other work trees short.
LAUNCHER   := $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: all deps configure build run test lint package clean

all: build

deps:
	@tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER) $(CMAKE_ARGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/sseugi $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

# qmllint over every QML module; any warning fails.
lint: configure
	tools/qmllint.sh $(BUILD)

# The Debian package, $(BUILD)/sseugi_<version>_<arch>.deb, from the same tree.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
