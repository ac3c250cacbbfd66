# What a game folder holds: the files of data/, and the two word lists the
# checks of own puzzles use (their home is beside the puzzle sources), as
# scripts/spielverzeichnis.sh copies them.
file(GLOB spieldaten LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.*)
list(APPEND spieldaten ${PROJECT_SOURCE_DIR}/data/raetsel/erlaubt.txt ${PROJECT_SOURCE_DIR}/data/raetsel/kategorien.txt)
