#include "sim/lesefehler.h"

#include <cerrno>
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
