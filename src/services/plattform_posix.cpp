// The platform on Linux (and any POSIX system): file names are UTF-8 bytes.
#include "services/plattform.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "game/text.h"
#include "services/fehler.h"

namespace zauber {

std::filesystem::path nativer_pfad(const Systempfad& pfad) { return pfad.name; }

Systempfad systempfad_aus(const std::filesystem::path& pfad) { return {pfad.string()}; }

bool gross_klein_gleich() { return false; }

bool auf_windows() { return false; }

int fehler_aus_systemfehler(const std::error_code& ec) { return fehler_aus_errno(ec.value()); }

int lesend_oeffnen(const Systempfad& pfad, Griff& griff) {
  // Looked at before opening, so a device is never opened at all, and again
  // after, for what may have taken the file's place meanwhile. Non-blocking:
  // a pipe opens at once instead of waiting for a writer.
  struct stat st {};
  auto art = [](const struct stat& s) {
    return S_ISREG(s.st_mode) ? 0 : S_ISDIR(s.st_mode) ? fehler_pfad_zugriff : fehler_keine_datei;
  };
  if (::stat(pfad.name.c_str(), &st) != 0) return fehler_aus_errno(errno);
  if (int e = art(st)) return e;
  int fd = ::open(pfad.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fehler_aus_errno(errno);
  if (int e = ::fstat(fd, &st) != 0 ? fehler_aus_errno(errno) : art(st)) {
    ::close(fd);
    return e;
  }
  griff = fd;
  return 0;
}

int lesen_ab(Griff griff, char* puffer, std::size_t laenge, std::uint64_t von, std::size_t& gelesen) {
  for (;;) {
    ssize_t n = ::pread(static_cast<int>(griff), puffer, laenge, static_cast<off_t>(von));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fehler_aus_errno(errno);
    gelesen = static_cast<std::size_t>(n);
    return 0;
  }
}

int dateigroesse(Griff griff, std::uint64_t& groesse) {
  struct stat st {};
  if (::fstat(static_cast<int>(griff), &st) != 0) return fehler_aus_errno(errno);
  groesse = static_cast<std::uint64_t>(st.st_size);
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

}  // namespace

int schreiben(Griff griff, const char* daten, std::size_t laenge) {
  int e = alles_schreiben(static_cast<int>(griff), daten, laenge);
  return e ? fehler_aus_errno(e) : 0;
}

void schliessen(Griff& griff) {
  if (griff != kein_griff) ::close(static_cast<int>(griff));
  griff = kein_griff;
}

namespace {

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
  return T("Ordner ") + cp1252(o);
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

}  // namespace

Dateifehler ersetzen(const Systempfad& pfad, const std::function<int(Griff)>& fuellen) {
  std::string ziel = pfad.name;
  auto fehler = [](int e, const std::string& was) { return Dateifehler{fehler_aus_errno(e), cp1252(was)}; };
  if (int e = verweise_folgen(ziel)) return fehler(e, pfad.name);
  struct stat st {};
  if (::stat(ziel.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return {S_ISDIR(st.st_mode) ? fehler_pfad_zugriff : fehler_keine_datei, cp1252(ziel)};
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
  Griff griff = fd;
  int nr = fuellen(griff);
  int e = 0;
  if (nr == 0 && ::fsync(fd) != 0) e = errno;
  if (::close(fd) != 0 && nr == 0 && e == 0) e = errno;
  if (nr == 0 && e == 0 && std::rename(tmp.c_str(), ziel.c_str()) != 0) e = errno;
  if (nr != 0 || e != 0) {
    ::unlink(tmp.c_str());
    return {nr ? nr : fehler_aus_errno(e), cp1252(ziel)};
  }
  ordner_sichern(ordner);
  return {};
}

int sperre_nehmen(const Systempfad& pfad, Griff& griff) {
  int fd = ::open(pfad.name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  // In a folder that takes no new file the lock file may still be there.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(pfad.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fehler_aus_errno(errno);
  struct stat st {};
  int e = ::fstat(fd, &st) != 0 ? fehler_aus_errno(errno) : S_ISREG(st.st_mode) ? 0 : fehler_keine_datei;
  while (e == 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    e = errno == EWOULDBLOCK ? fehler_gesperrt : fehler_aus_errno(errno);
  }
  if (e) {
    ::close(fd);
    return e;
  }
  griff = fd;
  return 0;
}

int prozessnummer() { return static_cast<int>(::getpid()); }

Systempfad arbeitsverzeichnis() {
  std::error_code ec;
  return {std::filesystem::current_path(ec).string()};
}

bool arbeitsverzeichnis_setzen(const Systempfad& pfad) { return ::chdir(pfad.name.c_str()) == 0; }

int ordner_anlegen(const Systempfad& pfad) {
  std::error_code ec;
  std::filesystem::create_directories(pfad.name, ec);
  if (!ec && !std::filesystem::is_directory(pfad.name, ec)) return fehler_pfad_zugriff;
  return ec ? fehler_aus_errno(ec.value()) : 0;
}

std::string umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

double monotone_sekunden() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double tageszeit_sekunden() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  std::tm ortszeit{};
  ::localtime_r(&t.tv_sec, &ortszeit);
  return ortszeit.tm_hour * 3600.0 + ortszeit.tm_min * 60.0 + ortszeit.tm_sec + static_cast<double>(t.tv_nsec) / 1e9;
}

namespace {

void (*endwunsch)(int) = nullptr;

void bei_signal(int nummer) {
  const int alt = errno;
  if (endwunsch) endwunsch(nummer);
  errno = alt;
}

}  // namespace

void endwunsch_abfangen(void (*bei_ende)(int grund)) {
  endwunsch = bei_ende;
  struct sigaction sa {};
  sa.sa_handler = bei_signal;
  sigemptyset(&sa.sa_mask);
  // Once only: a program that no longer answers is ended by the next signal.
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &sa, nullptr);
}

}  // namespace zauber
