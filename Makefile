# Ten Days: `make run` plays the game (in a window when a display is there, else the mission
# bot plays all ten days headless), `make test` builds and runs every test twice (a normal
# build and one with AddressSanitizer + UndefinedBehaviorSanitizer) and a short run of each
# fuzz target (clang's libFuzzer); `make fuzz` runs the fuzz targets long (see README.md).

JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libmeshoptimizer-dev \
	libcurl4-openssl-dev librecast-dev libtinygltf-dev libcpp-httplib-dev libstb-dev libcli11-dev clang libclang-rt-dev \
	pkg-config libsdl2-dev libepoxy-dev libopenal-dev sox fonts-dejavu-core xvfb xauth libgl1-mesa-dri \
	emscripten chromium nodejs dpkg-dev
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: setup build build-asan build-fuzz run demo test test-normal test-asan test-fuzz test-web fuzz soak bench island \
	sounds web serve-web clean

setup:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		$(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
	@# npm comes with some builds of node; Debian's node has it as a package of its own.
	@command -v npm >/dev/null || { $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq npm; }

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENDAYS_WERROR=ON >/dev/null
	cmake --build build -j$(JOBS)

build-asan: setup
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTENDAYS_SANITIZE=ON -DTENDAYS_WERROR=ON -DTENDAYS_BENCH=OFF >/dev/null
	cmake --build build-asan -j$(JOBS)

build-fuzz: setup
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTENDAYS_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j$(JOBS)

# The game: in a window when a display is there, else the bot plays every day headless.
run: build
	@if [ -n "$$DISPLAY" ] && ./build/tendays play --help | grep -q -- --headless; then \
		./build/tendays play; \
	else \
		./build/tendays autoplay --all; \
	fi

# The first day pressed through the console, screen by screen.
demo: build
	./build/tendays script content/demo/first_day.play

test-normal: build
	cd build && ctest -j$(JOBS) --output-on-failure

test-asan: build-asan
	cd build-asan && UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest -j$(JOBS) --output-on-failure

test-fuzz: build-fuzz
	cd build-fuzz && ctest -j$(JOBS) --output-on-failure -L fuzz

test: test-normal test-asan test-fuzz test-web

# The long fuzz runs: FUZZ_RUNS executions of each target of FUZZ_TARGETS in total, over
# FUZZ_WORKERS processes at once (at most one per core); FUZZ_MAX_SECONDS stops each process
# early. Then the console on the game's own content, which runs some ten inputs a second a
# process (hours for its million): FUZZ_CONSOLE_RUNS executions in total, FUZZ_CONSOLE_SECONDS,
# when set, stopping each process early (either 0 leaves it out). Logs and findings under
# build-fuzz/long/, a table of the figures after each.
FUZZ_RUNS ?= 10000000
FUZZ_WORKERS ?= 6
FUZZ_TARGETS ?= scene console_yard prefs promo
FUZZ_CONSOLE_RUNS ?= 1000000
FUZZ_CONSOLE_SECONDS ?=
fuzz: build-fuzz
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_WORKERS=$(FUZZ_WORKERS) FUZZ_MAX_SECONDS=$(FUZZ_MAX_SECONDS) \
		fuzz/long.sh build-fuzz $(FUZZ_TARGETS)
	[ "$(FUZZ_CONSOLE_RUNS)" = 0 ] || [ "$(FUZZ_CONSOLE_SECONDS)" = 0 ] || FUZZ_RUNS=$(FUZZ_CONSOLE_RUNS) \
		FUZZ_WORKERS=$(FUZZ_WORKERS) FUZZ_MAX_SECONDS=$(FUZZ_CONSOLE_SECONDS) fuzz/long.sh build-fuzz console
	$(MAKE) soak

# The soak: the mission bot plays SOAK_MISSIONS missions in one process (days 1 to SOAK_DAYS
# over and over, each run a fresh install), resident memory compared after the first ten and
# at the end (at most 1 % more, with the allocator as it ships; see tools/soak/Soak.cpp);
# then SOAK_ASAN_MISSIONS in the sanitizer build, whose leak check runs at exit.
SOAK_MISSIONS ?= 1000
SOAK_DAYS ?= 10
SOAK_ASAN_MISSIONS ?= 50
soak: build build-asan
	./build/tendays_soak $(SOAK_MISSIONS) $(SOAK_DAYS)
	./build-asan/tendays_soak $(SOAK_ASAN_MISSIONS) $(SOAK_DAYS)

bench: build
	./build/tendays_bench

# Regenerates the game's sound set (content/sounds) from the generator's recipes.
sounds: build
	./build/soundgen content/sounds

# The browser build in build-web/: the page (index.html), its script, its module and the
# pack of the content with the island's navigation meshes built ahead. Recast/Detour,
# meshoptimizer and SDL2 are built from Debian's source packages, fetched into
# build-web/third_party.
WEB_DIR := build-web
WEB_DEPS := $(CURDIR)/$(WEB_DIR)/third_party
WEB_ENV := NODE_PATH=/usr/share/nodejs
WEB_BIND ?= 127.0.0.1
WEB_PORT ?= 8080
web: setup
	tools/web/fetch-source.sh recastnavigation $(WEB_DEPS)
	tools/web/fetch-source.sh libsdl2 $(WEB_DEPS)
	tools/web/fetch-source.sh meshoptimizer $(WEB_DEPS)
	$(WEB_ENV) tools/web/build-sdl2.sh $(WEB_DEPS) $(JOBS)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR)/game -DCMAKE_BUILD_TYPE=Release -DTENDAYS_WEB_DEPS=$(WEB_DEPS) \
		-DTENDAYS_WEB_NAVPACK=$(CURDIR)/$(WEB_DIR)/navpack/navcache >/dev/null
	$(WEB_ENV) cmake --build $(WEB_DIR)/game --target tendays_navpack -j$(JOBS)
	node --no-experimental-fetch $(WEB_DIR)/game/tendays_navpack.js content $(WEB_DIR)/navpack
	@# The pack is made at the link: link again whenever the content may have changed.
	rm -f $(WEB_DIR)/game/index.html
	$(WEB_ENV) cmake --build $(WEB_DIR)/game --target tendays_web -j$(JOBS)
	cp $(WEB_DIR)/game/index.html $(WEB_DIR)/game/index.js $(WEB_DIR)/game/index.wasm $(WEB_DIR)/game/index.data $(WEB_DIR)/

# Serves the page; WEB_BIND=0.0.0.0 for a phone on the same network (see README.md).
serve-web: web
	node tools/web/serve.mjs --dir $(WEB_DIR) --bind $(WEB_BIND) --port $(WEB_PORT)

# The page in headless chromium: touched through boot, home and the first day's story,
# screenshots kept in build-web/screenshots, a reload keeping the progress, and the bot's ten
# days in the page with the native build's state line.
test-web: web build
	$(WEB_ENV) cmake --build $(WEB_DIR)/game --target tendays_compat_test -j$(JOBS)
	node --no-experimental-fetch $(WEB_DIR)/game/tendays_compat_test.js
	cd tests/web && npm ci --silent --no-audit --no-fund
	node tests/web/browser_test.mjs --dir $(WEB_DIR) --native build/tendays

# Regenerates the island's terrain asset from its layout.
island: build
	./build/islandgen content/island/layout.json content/assets/island.json

clean:
	rm -rf build build-asan build-fuzz build-web
