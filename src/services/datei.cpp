#include "services/datei.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <vector>

#include "services/fehler.h"

namespace zauber {

int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens) {
  int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fehler_aus_errno(errno);
  inhalt.clear();
  char puffer[16384];
  while (inhalt.size() < hoechstens) {
    ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      // A folder opens but cannot be read.
      return e == EISDIR ? fehler_pfad_zugriff : fehler_aus_errno(e);
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  if (inhalt.size() > hoechstens) inhalt.resize(hoechstens);
  ::close(fd);
  return 0;
}

namespace {

// 0 or errno.
int alles_schreiben(int fd, const char* daten, std::size_t laenge) {
  std::size_t geschrieben = 0;
  while (geschrieben < laenge) {
    ssize_t n = ::write(fd, daten + geschrieben, laenge - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    geschrieben += static_cast<std::size_t>(n);
  }
  return 0;
}

// The new name survives a power cut only once the folder is on disk too. A
// folder that cannot be synced (some file systems) changes nothing for the
// game: the file itself is complete.
void ordner_sichern(const std::string& pfad) {
  auto schraeg = pfad.rfind('/');
  std::string ordner = schraeg == std::string::npos ? "." : schraeg == 0 ? "/" : pfad.substr(0, schraeg);
  int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// `schreiben` fills the temporary file (0 or errno); then it replaces `pfad`.
int ersetzen(const std::string& pfad, const std::function<int(int)>& schreiben) {
  std::string tmp = pfad + ".neu";
  // A save killed before its rename left this behind. Whatever stands under
  // the name (a link, say) is removed, never written through.
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fehler_aus_errno(errno);
  int e = schreiben(fd);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0 && std::rename(tmp.c_str(), pfad.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(tmp.c_str());
    return fehler_aus_errno(e);
  }
  ordner_sichern(pfad);
  return 0;
}

}  // namespace

int datei_ersetzen(const std::string& pfad, const std::string& inhalt) {
  return ersetzen(pfad, [&](int fd) { return alles_schreiben(fd, inhalt.data(), inhalt.size()); });
}

int datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang) {
  int alt = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (alt < 0 && errno != ENOENT) return fehler_aus_errno(errno);
  int e = ersetzen(pfad, [&](int fd) {
    int f = alles_schreiben(fd, anfang.data(), anfang.size());
    if (f != 0 || alt < 0) return f;
    std::vector<char> puffer(1 << 16);
    for (auto von = static_cast<off_t>(anfang.size());;) {
      ssize_t n = ::pread(alt, puffer.data(), puffer.size(), von);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return 0;
      if ((f = alles_schreiben(fd, puffer.data(), static_cast<std::size_t>(n))) != 0) return f;
      von += n;
    }
  });
  if (alt >= 0) ::close(alt);
  return e;
}

}  // namespace zauber

#include <filesystem>
#include <system_error>

namespace zauber {

std::string pfad_aufloesen(const std::string& pfad) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (pfad.empty() || fs::exists(pfad, ec)) return pfad;
  fs::path p(pfad);
  fs::path ordner = p.has_parent_path() ? p.parent_path() : fs::path(".");
  auto klein = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  std::string gesucht = klein(p.filename().string());
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (klein(it->path().filename().string()) == gesucht)
      return p.has_parent_path() ? (ordner / it->path().filename()).string()
                                 : it->path().filename().string();
  return pfad;
}

}  // namespace zauber
