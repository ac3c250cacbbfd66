# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, so
# std::thread and std::mutex work). Everything links statically: the .exe
# files run without any DLL of the compiler beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZAUBER_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZAUBER_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAUBER_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAUBER_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAUBER_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Tests run under Wine, in a Wine folder of the build's own: ctest and
# gtest_discover_tests start them through scripts/wine.sh.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh ${CMAKE_BINARY_DIR}/wine)
