#pragma once
// A named pipe in a file's place. Opened for reading without O_NONBLOCK it
// holds the reader until a writer comes; after `frist` seconds this one comes
// (and goes at once, so the reader sees an empty file), so code that waits
// on it still returns, and gewartet() tells that it had to.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zauber::sim {

class Fifo {
 public:
  explicit Fifo(const std::string& pfad, double frist = 2.0);
  ~Fifo();
  Fifo(const Fifo&) = delete;
  Fifo& operator=(const Fifo&) = delete;

  bool gewartet() const { return gewartet_; }

 private:
  std::string pfad_;
  std::atomic<bool> gewartet_{false};
  bool ende_ = false;
  std::mutex m_;
  std::condition_variable cv_;
  std::thread waechter_;
};

}  // namespace zauber::sim
