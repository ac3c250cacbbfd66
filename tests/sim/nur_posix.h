#pragma once
// A case that needs what Windows lacks (named pipes, links, permission
// bits, a size limit of files) is skipped there, saying why.
#include <gtest/gtest.h>

#ifdef _WIN32
#define NUR_POSIX(grund) GTEST_SKIP() << "Unter Windows nicht prüfbar: " << grund
#else
#define NUR_POSIX(grund) static_cast<void>(0)
#endif

#include <cstdio>
#include <string>

namespace zauber::sim {

// In a table of cases: true, with a line in the output, for a case that
// Windows cannot show.
inline bool nur_posix_fall([[maybe_unused]] const std::string& was) {
#ifdef _WIN32
  std::printf("[ ÜBERSPRUNGEN ] %s: unter Windows nicht prüfbar\n", was.c_str());
  return true;
#else
  return false;
#endif
}

}  // namespace zauber::sim
