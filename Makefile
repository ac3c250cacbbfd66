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
SPIEL := $(BUILD)/spiel

.PHONY: all run test kern-klang pakete bauen clean dauerlauf

all: bauen

pakete:
	@scripts/pakete.sh

# The compiler is fixed when a build folder is configured for the first time.
%/CMakeCache.txt:
	cmake -S . -B $* -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(filter $*,$(KLANG_BUILD)),-DCMAKE_CXX_COMPILER=$(or $(COMPILER),$(KLANG)),$(if $(COMPILER),-DCMAKE_CXX_COMPILER=$(COMPILER)))

bauen: pakete $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game runs in its own working directory, seeded from data/ without
# touching the player's options, high scores and recent puzzles there.
run: bauen
	@scripts/spielverzeichnis.sh data $(SPIEL)
	cd $(SPIEL) && "$(abspath $(BUILD))/app/zaubertafel"

test: bauen
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
ifneq ($(BUILD),$(KLANG_BUILD))
	$(MAKE) --no-print-directory kern-klang
endif

# The core and the tests that need neither Qt nor SDL, built with clang.
kern-klang: pakete $(KLANG_BUILD)/CMakeCache.txt
	cmake --build $(KLANG_BUILD) -j $(JOBS) --target zauber_tests zauber_raetsel_tests
	cd $(KLANG_BUILD) && ctest --output-on-failure -j $(JOBS) -L kern

# SPIELE whole simulated games (10000 unless given); SEED=S plays a run again.
SPIELE ?= 10000
dauerlauf: pakete $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target zauber_dauerlauf
	$(if $(SEED),SEED=$(SEED)) $(if $(NUR_SPIEL),NUR_SPIEL=$(NUR_SPIEL)) $(BUILD)/tests/zauber_dauerlauf $(SPIELE)

clean:
	rm -rf $(BUILD) $(KLANG_BUILD)
