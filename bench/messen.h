#pragma once
// What the benchmarks of the real program read off: CPU seconds of the whole
// process (all its threads) and a monotonic wall clock.
#include <sys/resource.h>

#include <chrono>

inline double cpu_sekunden() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return s(r.ru_utime) + s(r.ru_stime);
}

inline double jetzt() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
