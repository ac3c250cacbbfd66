# The two entry points of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
SPIEL := $(BUILD)/spiel

.PHONY: all run test pakete bauen clean

all: bauen

pakete:
	@scripts/pakete.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

bauen: pakete $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The game runs in its own working directory, seeded from data/ without
# touching the player's options, high scores and recent puzzles there.
run: bauen
	@scripts/spielverzeichnis.sh data $(SPIEL)
	cd $(SPIEL) && "$(abspath $(BUILD))/app/zaubertafel"

test: bauen
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
