#include "services/datei.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

int datei_ersetzen(const std::string& pfad, const std::string& inhalt) {
  std::string tmp = pfad + ".neu";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fehler_aus_errno(errno);
  std::size_t geschrieben = 0;
  while (geschrieben < inhalt.size()) {
    ssize_t n = ::write(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int e = n < 0 ? errno : ENOSPC;
      ::close(fd);
      ::unlink(tmp.c_str());
      return fehler_aus_errno(e);
    }
    geschrieben += static_cast<std::size_t>(n);
  }
  int sync_fehler = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && sync_fehler == 0) sync_fehler = errno;
  if (sync_fehler != 0) {
    ::unlink(tmp.c_str());
    return fehler_aus_errno(sync_fehler);
  }
  if (std::rename(tmp.c_str(), pfad.c_str()) != 0) {
    int e = errno;
    ::unlink(tmp.c_str());
    return fehler_aus_errno(e);
  }
  return 0;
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
