// This file takes the place of the C library's pread, which the checked
// inline pread of a hardened build would redefine.
#undef _FORTIFY_SOURCE
#include "sim/lesefehler.h"

#ifdef _WIN32
#include <stdexcept>

// Neither a read that fails on demand nor a size limit of files has a
// Windows form: a test that needs one is skipped there (NUR_POSIX).
namespace zauber::sim {
Lesefehler::Lesefehler(const std::string& pfad, int) { throw std::runtime_error("kein Lesefehler unter Windows: " + pfad); }
Lesefehler::~Lesefehler() = default;
Schreibgrenze::Schreibgrenze() { throw std::runtime_error("keine Schreibgrenze unter Windows"); }
Schreibgrenze::~Schreibgrenze() = default;
}  // namespace zauber::sim
#else

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Ziel {
  bool aktiv = false;
  dev_t geraet = 0;
  ino_t knoten = 0;
  int fehler = 0;
} ziel;

}  // namespace

namespace zauber::sim {

Lesefehler::Lesefehler(const std::string& pfad, int fehler) {
  struct stat st {};
  if (::stat(pfad.c_str(), &st) != 0) return;
  ziel = {true, st.st_dev, st.st_ino, fehler};
}

Lesefehler::~Lesefehler() { ziel = {}; }

Schreibgrenze::Schreibgrenze() : signal_vorher_(std::signal(SIGXFSZ, SIG_IGN)) {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  alt_ = r.rlim_cur;
  r.rlim_cur = 1;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

Schreibgrenze::~Schreibgrenze() {
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = alt_;
  ::setrlimit(RLIMIT_FSIZE, &r);
  std::signal(SIGXFSZ, signal_vorher_);
}

}  // namespace zauber::sim

// Takes the place of the C library's pread for the whole test program.
extern "C" ssize_t pread(int fd, void* puffer, size_t anzahl, off_t von) {
  if (ziel.aktiv) {
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_dev == ziel.geraet && st.st_ino == ziel.knoten) {
      errno = ziel.fehler;
      return -1;
    }
  }
  return ::syscall(SYS_pread64, fd, puffer, anzahl, von);
}
#endif
