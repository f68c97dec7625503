# The two commands a newcomer runs: `make run` and `make test`; and
# `make install` (PREFIX, DESTDIR) / `make uninstall` for a system install.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 4)
PACKAGES = cmake g++ pkg-config make liblua5.1-0-dev libboost-dev libpugixml-dev libsqlite3-dev \
           libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libogg-dev fonts-dejavu-core \
           fonts-liberation fonts-linuxlibertine \
           googletest libgtest-dev libbenchmark-dev desktop-file-utils

.PHONY: deps configure build game run test install uninstall clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing || exit 1; \
	  else \
	    echo "Missing packages. Run:"; echo "  sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game and its art only; the test programs wait for `make test`.
game: configure
	@echo "Building the game and its art. The first build takes a few minutes; later ones redo only what changed."
	@cmake --build $(BUILD) -j $(JOBS) --target dunehold

run: game
	./$(BUILD)/dunehold $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

install: game
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# What the last `make install` of this build put down, by its manifest
# (with the same DESTDIR, if it had one).
uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST="$(abspath $(BUILD))/install_manifest.txt" -P tools/uninstall.cmake

clean:
	rm -rf $(BUILD)
