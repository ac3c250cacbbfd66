# The two entry points of the README: `make run` and `make test`.
# `make test CXX=clang++` builds and tests the whole tree with clang in
# build-clang; plain `make test` also builds the core and its tests with
# clang there, so code that only one of the two compilers takes is caught.
KLANG ?= clang++-14
KLANG_BUILD := build-clang
ifneq ($(findstring clang,$(CXX)),)
BUILD ?= $(KLANG_BUILD)
COMPILER := $(if $(filter clang++,$(CXX)),$(KLANG),$(CXX))
else
BUILD ?= build
COMPILER :=
endif
JOBS ?= $(shell nproc)
# Each step shows one progress line (scripts/schritt.sh); the build's own
# make calls stay quiet about the folders they enter.
MAKEFLAGS += --no-print-directory
CMAKE_OPTIONEN ?=
TESTUMGEBUNG ?=

# `make test SANITIZE=1`: the whole suite under ASan and UBSan, in a build of
# its own; the suppressions cover leaks in system libraries only.
ifeq ($(SANITIZE),1)
BUILD := build-sanitize
CMAKE_OPTIONEN += -DZAUBER_SANITIZE=ON
TESTUMGEBUNG += ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
endif
SPIEL := $(BUILD)/spiel

.PHONY: all run test kern-klang pakete bauen spiel clean fuzz deb dauerlauf windows windows-test

all: bauen

pakete:
	@scripts/pakete.sh

# The compiler is fixed when a build folder is configured for the first time.
%/CMakeCache.txt:
	@cmake -S . -B $* -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(filter $*,$(BUILD)),$(CMAKE_OPTIONEN)) \
	  $(if $(filter $*,$(KLANG_BUILD)),-DCMAKE_CXX_COMPILER=$(or $(COMPILER),$(KLANG)),$(if $(COMPILER),-DCMAKE_CXX_COMPILER=$(COMPILER))) \
	  >/dev/null

bauen: pakete $(BUILD)/CMakeCache.txt
	@scripts/schritt.sh bauen "Bauen ($(BUILD))" cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: no tests, no benchmarks.
spiel: pakete $(BUILD)/CMakeCache.txt
	@scripts/schritt.sh bauen "Bauen ($(BUILD), Spiel)" cmake --build $(BUILD) -j $(JOBS) --target zauber_spiel

# The game runs in its own working directory, seeded from data/ without
# touching the player's options, high scores and recent puzzles there.
run: spiel
	@scripts/spielverzeichnis.sh data $(SPIEL)
	@cd $(SPIEL) && "$(abspath $(BUILD))/app/zaubertafel"

# A test that fails is run once more before it counts: the real-desktop
# games and the recorded sound still fail now and then on a loaded machine;
# a fault that shows twice in a row is real.
test: bauen
	@$(TESTUMGEBUNG) QT_QPA_PLATFORM=offscreen scripts/schritt.sh tests "Tests ($(BUILD))" \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2
ifneq ($(BUILD),$(KLANG_BUILD))
	@$(MAKE) kern-klang
endif
ifeq ($(BUILD),build)
	@$(MAKE) windows-test
endif

# The core and the tests that need neither Qt nor SDL, built with clang.
kern-klang: pakete $(KLANG_BUILD)/CMakeCache.txt
	@scripts/schritt.sh bauen "Bauen ($(KLANG_BUILD), Kern)" cmake --build $(KLANG_BUILD) -j $(JOBS) --target zauber_kern_tests
	@scripts/schritt.sh tests "Tests ($(KLANG_BUILD), Kern)" ctest --test-dir $(KLANG_BUILD) --output-on-failure -j $(JOBS) -L kern

# SPIELE whole simulated games (10000 unless given); SEED=S plays a run again.
SPIELE ?= 10000
# VORFUEHRUNG=N: the real program instead, N demonstration games under Xvfb.
dauerlauf: pakete $(BUILD)/CMakeCache.txt
ifdef VORFUEHRUNG
	@scripts/schritt.sh bauen "Bauen ($(BUILD), Spiel)" cmake --build $(BUILD) -j $(JOBS) --target zauber_spiel
	@tests/dauerlauf/vorfuehrung.sh $(VORFUEHRUNG) $(BUILD)
else
	@scripts/schritt.sh bauen "Bauen ($(BUILD), Dauerlauf)" cmake --build $(BUILD) -j $(JOBS) --target zauber_dauerlauf
	@$(if $(SEED),SEED=$(SEED)) $(if $(NUR_SPIEL),NUR_SPIEL=$(NUR_SPIEL)) $(BUILD)/tests/zauber_dauerlauf $(SPIELE)
endif

# For Windows, cross-built with mingw-w64 into build-windows: the game, the
# tools and their tests, all linked statically, and what a player downloads,
# the zip and the installer (paket/windows).
WINDOWS_BUILD := build-windows
$(WINDOWS_BUILD)/CMakeCache.txt:
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZAUBER_QT=OFF -DZAUBER_BENCH=OFF >/dev/null

windows: pakete $(WINDOWS_BUILD)/CMakeCache.txt
	@scripts/schritt.sh bauen "Bauen ($(WINDOWS_BUILD))" cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@cd $(WINDOWS_BUILD) && echo "Windows ($(WINDOWS_BUILD)): app/win32/Zaubertafel.exe," \
	  Zaubertafel-*-windows.zip "(zum Entpacken und Spielen)," Zaubertafel-*-setup.exe "(Installation)"

# The Windows tests under Wine, in a Wine folder inside build-windows.
windows-test: windows
	@scripts/schritt.sh tests "Tests ($(WINDOWS_BUILD), Wine)" \
	  ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --repeat until-pass:2

clean:
	rm -rf $(BUILD) $(KLANG_BUILD) $(WINDOWS_BUILD)

# A Debian package of the game, in $(BUILD)/deb/, as lintian has to pass it:
# no error, no warning.
deb: bauen
	@rm -f $(BUILD)/deb/zaubertafel_*.deb
	@cd $(BUILD) && cpack -G DEB
	@lintian --fail-on error,warning $(BUILD)/deb/zaubertafel_*.deb

# Every fuzz target under ASan and UBSan for SEKUNDEN seconds each, all at
# once, in a clang build of its own.
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= $(KLANG)
SEKUNDEN ?= 60
fuzz: pakete
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZAUBER_FUZZ=ON -DZAUBER_QT=OFF -DZAUBER_BENCH=OFF >/dev/null
	@scripts/schritt.sh bauen "Bauen ($(FUZZ_BUILD))" cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zauber_fuzz
	@scripts/fuzz.sh $(FUZZ_BUILD) $(SEKUNDEN)
