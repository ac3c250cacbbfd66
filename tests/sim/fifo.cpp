#include "sim/fifo.h"

#include <chrono>
#include <stdexcept>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zauber::sim {

#ifdef _WIN32
// Windows has no named pipe among the files: a test that needs one is
// skipped there (NUR_POSIX) before it gets here.
Fifo::Fifo(const std::string& pfad, double) : pfad_(pfad) { throw std::runtime_error("keine Pipe unter Windows: " + pfad); }
Fifo::~Fifo() = default;
#else
Fifo::Fifo(const std::string& pfad, double frist) : pfad_(pfad) {
  if (::mkfifo(pfad.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + pfad);
  waechter_ = std::thread([this, frist] {
    std::unique_lock l(m_);
    auto bis = std::chrono::steady_clock::now() + std::chrono::duration<double>(frist);
    while (!ende_) {
      if (cv_.wait_until(l, bis, [this] { return ende_; })) break;
      // A writer that opens without waiting finds a reader only when one is there.
      int fd = ::open(pfad_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        gewartet_ = true;
        ::close(fd);
      }
      bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    }
  });
}

Fifo::~Fifo() {
  {
    std::lock_guard l(m_);
    ende_ = true;
  }
  cv_.notify_all();
  waechter_.join();
}

#endif

}  // namespace zauber::sim
