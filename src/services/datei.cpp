#include "services/datei.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/text.h"
#include "services/fehler.h"

namespace zauber {

Systempfad systempfad(std::string_view spielpfad) { return {utf8(spielpfad)}; }

std::optional<std::string> spielpfad(std::string_view system) {
  if (!gueltiges_utf8(system)) return std::nullopt;
  std::string cp = cp1252(system);
  // '?' also stands for what the code page lacks: only a round trip tells.
  if (utf8(cp) != system) return std::nullopt;
  return cp;
}

std::string anzeigepfad(std::string_view system) { return cp1252(system); }

std::string Dateifehler::text() const { return fehlertext(nummer) + " (" + pfad + ")"; }

int lesend_oeffnen(const Systempfad& pfad, int& fd) {
  // Looked at before opening, so a device is never opened at all, and again
  // after, for what may have taken the file's place meanwhile. Non-blocking:
  // a pipe opens at once instead of waiting for a writer.
  struct stat st {};
  auto art = [](const struct stat& s) {
    return S_ISREG(s.st_mode) ? 0 : S_ISDIR(s.st_mode) ? fehler_pfad_zugriff : fehler_keine_datei;
  };
  if (::stat(pfad.name.c_str(), &st) != 0) return fehler_aus_errno(errno);
  if (int e = art(st)) return e;
  fd = ::open(pfad.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fehler_aus_errno(errno);
  int e = ::fstat(fd, &st) != 0 ? fehler_aus_errno(errno) : art(st);
  if (e) {
    ::close(fd);
    fd = -1;
  }
  return e;
}

int datei_lesen(const Systempfad& pfad, std::string& inhalt, std::size_t hoechstens) {
  int fd = -1;
  if (int e = lesend_oeffnen(pfad, fd)) return e;
  inhalt.clear();
  char puffer[16384];
  while (inhalt.size() < hoechstens) {
    ssize_t n = ::pread(fd, puffer, sizeof puffer, static_cast<off_t>(inhalt.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      int e = errno;
      ::close(fd);
      return fehler_aus_errno(e);
    }
    if (n == 0) break;
    inhalt.append(puffer, static_cast<std::size_t>(n));
  }
  if (inhalt.size() > hoechstens) inhalt.resize(hoechstens);
  ::close(fd);
  return 0;
}

int datei_lesen(const std::string& pfad, std::string& inhalt, std::size_t hoechstens) {
  return datei_lesen(systempfad(pfad), inhalt, hoechstens);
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

std::string ordner_von(const std::string& pfad) {
  auto schraeg = pfad.rfind('/');
  return schraeg == std::string::npos ? "." : schraeg == 0 ? "/" : pfad.substr(0, schraeg);
}

std::string name_von(const std::string& pfad) {
  auto schraeg = pfad.rfind('/');
  return schraeg == std::string::npos ? pfad : pfad.substr(schraeg + 1);
}

// For a message: the folder as the player finds it.
std::string ordner_anzeige(const std::string& ordner) {
  std::string o = ordner;
  if (o == ".") {
    char puffer[PATH_MAX];
    if (::getcwd(puffer, sizeof puffer)) o = puffer;
  }
  return T("Ordner ") + anzeigepfad(o);
}

// The new name survives a power cut only once the folder is on disk too. A
// folder that cannot be synced (some file systems) changes nothing for the
// game: the file itself is complete.
void ordner_sichern(const std::string& ordner) {
  int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The file a chain of links ends in (the path itself when it is none). A
// link to a file not there yet names the file to make.
int verweise_folgen(std::string& pfad) {
  for (int schritte = 0;; ++schritte) {
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    if (schritte == 40) return ELOOP;
    std::vector<char> ziel(PATH_MAX);
    ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
    if (n < 0) return errno;
    std::string z(ziel.data(), static_cast<std::size_t>(n));
    const std::string ordner = ordner_von(pfad);
    pfad = z.front() == '/' || ordner == "." ? z : ordner + "/" + z;
  }
}

// A save killed before its rename left NAME.neu (older versions) or
// NAME.neu.PID.N behind. Only those of a program that no longer runs go:
// another one's may be in the middle of its save.
void reste_entfernen(const std::string& ordner, const std::string& name) {
  const std::string alt = name + ".neu";
  // Whatever stands under the old name (a link, say) is removed, never
  // written through; a folder there stays, and stands in nobody's way.
  ::unlink((ordner + "/" + alt).c_str());
  DIR* d = ::opendir(ordner.c_str());
  if (!d) return;
  const std::string vorn = alt + ".";
  while (dirent* e = ::readdir(d)) {
    std::string_view n = e->d_name;
    if (n.size() <= vorn.size() || n.substr(0, vorn.size()) != vorn) continue;
    n.remove_prefix(vorn.size());
    long pid = 0;
    auto [ende, fehler] = std::from_chars(n.data(), n.data() + n.size(), pid);
    if (fehler != std::errc() || ende == n.data() + n.size() || *ende != '.' || pid <= 0) continue;
    if (pid == ::getpid() || pid > INT_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(d), e->d_name, 0);
  }
  ::closedir(d);
}

// `schreiben` fills the temporary file (0 or errno); then it replaces `pfad`.
Dateifehler ersetzen(const Systempfad& pfad, const std::function<int(int)>& schreiben) {
  std::string ziel = pfad.name;
  auto fehler = [](int e, const std::string& was) { return Dateifehler{fehler_aus_errno(e), anzeigepfad(was)}; };
  if (int e = verweise_folgen(ziel)) return fehler(e, pfad.name);
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return {S_ISDIR(st.st_mode) ? fehler_pfad_zugriff : fehler_keine_datei, anzeigepfad(ziel)};
  const std::string ordner = ordner_von(ziel), name = name_von(ziel);
  reste_entfernen(ordner, name);

  static std::atomic<unsigned> zaehler{0};
  std::string tmp;
  int fd = -1;
  for (int versuch = 0; fd < 0 && versuch < 100; ++versuch) {
    tmp = ordner + "/" + name + ".neu." + std::to_string(::getpid()) + "." + std::to_string(++zaehler);
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  // The file cannot be made: the folder is what refuses.
  if (fd < 0) return {errno == ENOENT ? fehler_pfad_nicht_gefunden : fehler_aus_errno(errno), ordner_anzeige(ordner)};
  int e = schreiben(fd);
  if (e == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && e == 0) e = errno;
  if (e == 0 && std::rename(tmp.c_str(), ziel.c_str()) != 0) e = errno;
  if (e != 0) {
    ::unlink(tmp.c_str());
    return fehler(e, ziel);
  }
  ordner_sichern(ordner);
  return {};
}

}  // namespace

Dateifehler datei_ersetzen(const Systempfad& pfad, const std::string& inhalt) {
  return ersetzen(pfad, [&](int fd) { return alles_schreiben(fd, inhalt.data(), inhalt.size()); });
}

Dateifehler datei_ersetzen(const std::string& pfad, const std::string& inhalt) {
  return datei_ersetzen(systempfad(pfad), inhalt);
}

Dateifehler datei_anfang_ersetzen(const std::string& pfad, const std::string& anfang) {
  const Systempfad sys = systempfad(pfad);
  int alt = -1;
  if (int e = lesend_oeffnen(sys, alt); e && e != fehler_nicht_gefunden) return {e, pfad};
  Dateifehler f = ersetzen(sys, [&](int fd) {
    int e = alles_schreiben(fd, anfang.data(), anfang.size());
    if (e != 0 || alt < 0) return e;
    std::vector<char> puffer(1 << 16);
    for (auto von = static_cast<off_t>(anfang.size());;) {
      ssize_t n = ::pread(alt, puffer.data(), puffer.size(), von);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return 0;
      if ((e = alles_schreiben(fd, puffer.data(), static_cast<std::size_t>(n))) != 0) return e;
      von += n;
    }
  });
  if (alt >= 0) ::close(alt);
  return f;
}

int sperre_nehmen(const std::string& pfad, int& fd) {
  const Systempfad sys = systempfad(pfad);
  fd = ::open(sys.name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  // In a folder that takes no new file the lock file may still be there.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(sys.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fehler_aus_errno(errno);
  struct stat st {};
  int e = ::fstat(fd, &st) != 0 ? fehler_aus_errno(errno) : S_ISREG(st.st_mode) ? 0 : fehler_keine_datei;
  while (e == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    e = errno == EWOULDBLOCK ? fehler_gesperrt : fehler_aus_errno(errno);
  }
  if (e) {
    ::close(fd);
    fd = -1;
  }
  return e;
}

}  // namespace zauber

#include <filesystem>
#include <system_error>

namespace zauber {

std::string pfad_aufloesen(const std::string& pfad) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p(systempfad(pfad).name);
  if (pfad.empty() || fs::exists(p, ec)) return pfad;
  fs::path ordner = p.has_parent_path() ? p.parent_path() : fs::path(".");
  auto klein = [](std::string s) {
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
  };
  std::string gesucht = klein(p.filename().string());
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (klein(it->path().filename().string()) == gesucht) {
      fs::path gefunden = p.has_parent_path() ? ordner / it->path().filename() : it->path().filename();
      // Differs from the given name in ASCII letters only, so it converts back.
      return spielpfad(gefunden.string()).value_or(pfad);
    }
  return pfad;
}

}  // namespace zauber
