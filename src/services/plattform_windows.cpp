// The platform on Windows: every name goes to the system in UTF-16 (the
// wide functions), so a name with umlauts works whatever the code page.
#include "services/plattform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <vector>

#include "game/text.h"
#include "services/fehler.h"

namespace zauber {
namespace {

// The system call fails on a length of zero, so empty text returns before it.
std::wstring breit(std::string_view u8) {
  if (u8.empty()) return {};
  // The first call only measures, the second fills. With an explicit length no terminator is
  // counted, so n is exactly the text's length; "Tür" is 4 bytes in UTF-8 and gives 3 wide
  // characters.
  int n = ::MultiByteToWideChar(CP_UTF8, 0, u8.data(), static_cast<int>(u8.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, u8.data(), static_cast<int>(u8.size()), w.data(), n);
  return w;
}

std::string schmal(std::wstring_view w) {
  if (w.empty()) return {};
  int n = ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring breit(const Systempfad& p) { return breit(p.name); }

// Many system codes fold into the few the game reports, and an unlisted one becomes
// fehler_pfad_zugriff. A sharing violation counts as refused access, while a lock violation keeps
// its own code.
int fehler_aus_windows(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND: return fehler_nicht_gefunden;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return fehler_pfad_nicht_gefunden;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return fehler_zugriff_verweigert;
    case ERROR_LOCK_VIOLATION: return fehler_gesperrt;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return fehler_datentraeger_voll;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE: return fehler_geraet;
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return fehler_dateiname;
    default: return fehler_pfad_zugriff;
  }
}

int letzter_fehler() { return fehler_aus_windows(::GetLastError()); }

HANDLE handle(Griff g) { return reinterpret_cast<HANDLE>(g); }
Griff griff_von(HANDLE h) { return reinterpret_cast<Griff>(h); }

// A regular file, a folder, or something else (a device, a pipe, a console).
int art(HANDLE h) {
  // The result is an error code: 0 for a regular file, fehler_pfad_zugriff for a folder,
  // fehler_keine_datei for whatever is not on a disk. Callers pass it on as it is and close the
  // handle themselves.
  if (::GetFileType(h) != FILE_TYPE_DISK) return fehler_keine_datei;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return letzter_fehler();
  return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? fehler_pfad_zugriff : 0;
}

// "\\.\COM1" and the like: never opened, a device may keep the game waiting.
bool geraetename(std::wstring_view w) {
  // The prefix alone, four characters, is not a device name; something has to follow it.
  return w.size() > 4 && w[0] == L'\\' && w[1] == L'\\' && w[2] == L'.' && w[3] == L'\\';
}

}  // namespace

std::filesystem::path nativer_pfad(const Systempfad& pfad) { return breit(pfad); }

Systempfad systempfad_aus(const std::filesystem::path& pfad) { return {schmal(pfad.native())}; }

bool gross_klein_gleich() { return true; }

bool auf_windows() { return true; }

// The number means nothing without its category: 5 is refused access as a Windows code, but an
// input/output error as an errno value.
int fehler_aus_systemfehler(const std::error_code& ec) {
  if (ec.category() == std::system_category()) return fehler_aus_windows(static_cast<DWORD>(ec.value()));
  return fehler_aus_errno(ec.value());
}

// Writes `griff` only on success; on failure the caller's value stays as it was.
int lesend_oeffnen(const Systempfad& pfad, Griff& griff) {
  const std::wstring w = breit(pfad);
  const DWORD attribute = ::GetFileAttributesW(w.c_str());
  if (attribute == INVALID_FILE_ATTRIBUTES) return letzter_fehler();
  // Asked before the open, because CreateFileW refuses a folder with plain "access denied", which
  // would be reported as fehler_zugriff_verweigert.
  if (attribute & FILE_ATTRIBUTE_DIRECTORY) return fehler_pfad_zugriff;
  if (geraetename(w)) return fehler_keine_datei;
  // All three share modes are given, so this reader does not stop others from opening the file to
  // read, write or delete it.
  HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return letzter_fehler();
  if (int e = art(h)) {
    ::CloseHandle(h);
    return e;
  }
  griff = griff_von(h);
  return 0;
}

// Reads at a given position, so the caller need not seek first. One call takes at most 1 GiB and
// may deliver less than asked; `gelesen` tells how much came.
int lesen_ab(Griff griff, char* puffer, std::size_t laenge, std::uint64_t von, std::size_t& gelesen) {
  OVERLAPPED stelle{};
  // The position is split into two 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh
  // 1.
  stelle.Offset = static_cast<DWORD>(von);
  stelle.OffsetHigh = static_cast<DWORD>(von >> 32);
  DWORD n = 0;
  const DWORD wunsch = laenge > 0x40000000 ? 0x40000000 : static_cast<DWORD>(laenge);
  gelesen = 0;
  if (!::ReadFile(handle(griff), puffer, wunsch, &n, &stelle)) {
    // With a position given, a read at or beyond the end fails with this code. It is passed on as
    // success with `gelesen` 0, which is how a caller recognises the end.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    return letzter_fehler();
  }
  gelesen = n;
  return 0;
}

int dateigroesse(Griff griff, std::uint64_t& groesse) {
  LARGE_INTEGER g{};
  if (!::GetFileSizeEx(handle(griff), &g)) return letzter_fehler();
  groesse = static_cast<std::uint64_t>(g.QuadPart);
  return 0;
}

// Writes everything or returns an error, but what went out before the error stays in the file. The
// length is cut into pieces because WriteFile takes only 32 bits: 2.5 GiB go out as 1, 1 and 0.5.
int schreiben(Griff griff, const char* daten, std::size_t laenge) {
  while (laenge > 0) {
    const DWORD stueck = laenge > 0x40000000 ? 0x40000000 : static_cast<DWORD>(laenge);
    DWORD n = 0;
    if (!::WriteFile(handle(griff), daten, stueck, &n, nullptr)) return letzter_fehler();
    // A successful write of nothing would keep this loop running for ever.
    if (n == 0) return fehler_datentraeger_voll;
    daten += n;
    laenge -= n;
  }
  return 0;
}

// Resetting the caller's handle makes a second call harmless; otherwise it might close a handle
// the system has since given to something else.
void schliessen(Griff& griff) {
  if (griff != kein_griff) ::CloseHandle(handle(griff));
  griff = kein_griff;
}

namespace {

std::size_t trenner(const std::string& pfad) { return pfad.find_last_of("/\\"); }

std::string ordner_von(const std::string& pfad) {
  auto t = trenner(pfad);
  if (t == std::string::npos) return ".";
  // A root keeps its separator: "C:\a.dat" gives "C:\", since "C:" alone means the current folder
  // of that drive. "C:\Spiel\a.dat" gives "C:\Spiel".
  return t == 0 || (t == 2 && pfad[1] == ':') ? pfad.substr(0, t + 1) : pfad.substr(0, t);
}

std::string name_von(const std::string& pfad) {
  auto t = trenner(pfad);
  return t == std::string::npos ? pfad : pfad.substr(t + 1);
}

std::string im_ordner(const std::string& ordner, const std::string& name) {
  // `ordner` must not be empty; ordner_von keeps to that, with "." for a bare name.
  const char letztes = ordner.back();
  return letztes == '\\' || letztes == '/' ? ordner + name : ordner + "\\" + name;
}

// Answers true in doubt, so that the temporary file of a living program is not deleted.
bool laeuft_noch(unsigned long pid) {
  HANDLE p = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // No handle for want of rights: the program is there all the same.
  if (!p) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  // An ended process can still be opened while someone holds a handle to it, so opening proves
  // nothing. The wait of zero milliseconds times out only while it runs.
  const bool laeuft = ::WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  ::CloseHandle(p);
  return laeuft;
}

// As on Linux: NAME.neu, and NAME.neu.PID.N of a program that no longer runs.
void reste_entfernen(const std::string& ordner, const std::string& name) {
  const std::string alt = name + ".neu";
  ::DeleteFileW(breit(im_ordner(ordner, alt)).c_str());
  WIN32_FIND_DATAW fund{};
  HANDLE suche = ::FindFirstFileW(breit(im_ordner(ordner, alt + ".*")).c_str(), &fund);
  if (suche == INVALID_HANDLE_VALUE) return;
  const std::string vorn = alt + ".";
  do {
    const std::string ganz = schmal(fund.cFileName);
    std::string_view n = ganz;
    // The system's pattern match is looser than this test (it also looks at short names), so the
    // prefix is compared again. `continue` goes to the loop's condition and thus on to the next
    // file.
    if (n.size() <= vorn.size() || n.substr(0, vorn.size()) != vorn) continue;
    n.remove_prefix(vorn.size());
    unsigned long pid = 0;
    auto [ende, fehler] = std::from_chars(n.data(), n.data() + n.size(), pid);
    // For "zauber.opt.neu.4120.3" the rest is "4120.3": the number read is 4120 and a dot follows,
    // so it qualifies. "4120" without a dot, "abc.1" and "0.1" are left alone.
    if (fehler != std::errc() || ende == n.data() + n.size() || *ende != '.' || pid == 0) continue;
    // A file with our own process number may belong to a replacement still under way in this
    // program.
    if (pid == ::GetCurrentProcessId() || laeuft_noch(pid)) continue;
    ::DeleteFileW(breit(im_ordner(ordner, ganz)).c_str());
  } while (::FindNextFileW(suche, &fund));
  ::FindClose(suche);
}

// A reader that has the old file open (another program, a virus scanner)
// holds its name for a moment: the replacement keeps trying for a few
// seconds, often, so it finds the moment between two reads.
int umbenennen(const std::wstring& von, const std::wstring& nach) {
  for (int versuch = 0;; ++versuch) {
    // Write-through makes the call return only when the move has reached the disk.
    if (::MoveFileExW(von.c_str(), nach.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD e = ::GetLastError();
    // Only the two codes of a file in use are worth another try; others return at once. The first
    // 100 waits merely yield the processor, the next 2900 sleep a millisecond each, so giving up
    // takes roughly three seconds or more.
    if (versuch == 3000 || (e != ERROR_ACCESS_DENIED && e != ERROR_SHARING_VIOLATION)) return fehler_aus_windows(e);
    ::Sleep(versuch < 100 ? 0 : 1);
  }
}

std::string ordner_anzeige(const std::string& ordner) {
  // A bare "." would tell the player nothing, so the working directory is spelled out.
  return T("Ordner ") + cp1252(ordner == "." ? arbeitsverzeichnis().name : ordner);
}

}  // namespace

// Replaces a file whole: `fuellen` writes a temporary file in the same folder, which is then
// flushed, closed and moved over the target. Until that move the old file is untouched, and on
// failure the temporary one is deleted. The result pairs the error code with the name to show, the
// folder's when no temporary file could be made, otherwise the target's.
Dateifehler ersetzen(const Systempfad& pfad, const std::function<int(Griff)>& fuellen) {
  const std::string& ziel = pfad.name;
  const DWORD attribute = ::GetFileAttributesW(breit(ziel).c_str());
  if (attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_DIRECTORY))
    return {fehler_pfad_zugriff, cp1252(ziel)};
  if (geraetename(breit(ziel))) return {fehler_keine_datei, cp1252(ziel)};
  const std::string ordner = ordner_von(ziel), name = name_von(ziel);
  reste_entfernen(ordner, name);

  // Shared by all calls and counted atomically, so two replacements in one process get different
  // names.
  static std::atomic<unsigned> zaehler{0};
  std::wstring tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD fehler = 0;
  for (int versuch = 0; h == INVALID_HANDLE_VALUE && versuch < 100; ++versuch) {
    tmp = breit(im_ordner(ordner, name + ".neu." + std::to_string(::GetCurrentProcessId()) + "." +
                                      std::to_string(++zaehler)));
    // CREATE_NEW fails on an existing name instead of emptying that file, and share mode 0 keeps
    // others out while it is being filled.
    h = ::CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    fehler = ::GetLastError();
    // Only a name already taken is worth the next number; another error would come back a hundred
    // times.
    if (h == INVALID_HANDLE_VALUE && fehler != ERROR_FILE_EXISTS && fehler != ERROR_ALREADY_EXISTS) break;
  }
  // The file cannot be made: the folder is what refuses.
  if (h == INVALID_HANDLE_VALUE)
    return {fehler == ERROR_FILE_NOT_FOUND ? fehler_pfad_nicht_gefunden : fehler_aus_windows(fehler),
            ordner_anzeige(ordner)};
  // `fuellen` gets the handle on loan and must not close it, as it is flushed and closed below.
  int e = fuellen(griff_von(h));
  // Flushed before the move, so that the target's name does not come to stand for data still in
  // the cache.
  if (e == 0 && !::FlushFileBuffers(h)) e = letzter_fehler();
  // Closed even after an error, and before the move, which the unshared handle would block. The
  // first error is the one kept.
  if (!::CloseHandle(h) && e == 0) e = letzter_fehler();
  if (e == 0) e = umbenennen(tmp, breit(ziel));
  if (e != 0) {
    ::DeleteFileW(tmp.c_str());
    return {e, cp1252(ziel)};
  }
  return {};
}

int sperre_nehmen(const Systempfad& pfad, Griff& griff) {
  const std::wstring w = breit(pfad);
  if (geraetename(w)) return fehler_keine_datei;
  // Sharing everything lets a second program open the file too and fail only at the lock, so it
  // gets fehler_gesperrt rather than a refused access.
  const DWORD teilen = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = ::CreateFileW(w.c_str(), GENERIC_READ | GENERIC_WRITE, teilen, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  // In a folder that takes no new file the lock file may still be there.
  if (h == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_ACCESS_DENIED)
    h = ::CreateFileW(w.c_str(), GENERIC_READ, teilen, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return letzter_fehler();
  int e = art(h);
  OVERLAPPED anfang{};
  // One byte at position 0 is locked; it need not exist, so an empty file will do. The call does
  // not wait for another holder.
  if (e == 0 && !::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &anfang))
    e = ::GetLastError() == ERROR_LOCK_VIOLATION ? fehler_gesperrt : letzter_fehler();
  if (e) {
    ::CloseHandle(h);
    return e;
  }
  // The lock lives as long as this handle, so the caller must keep it open.
  griff = griff_von(h);
  return 0;
}

int prozessnummer() { return static_cast<int>(::GetCurrentProcessId()); }

Systempfad arbeitsverzeichnis() {
  // Asked for the size, the system counts the terminator; having filled the buffer, it does not.
  // "C:\Spiel" gives 9, then 8, hence the resize.
  DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  std::wstring w(n, L'\0');
  n = ::GetCurrentDirectoryW(n, w.data());
  w.resize(n);
  return {schmal(w)};
}

bool arbeitsverzeichnis_setzen(const Systempfad& pfad) {
  return !pfad.name.empty() && ::SetCurrentDirectoryW(breit(pfad).c_str());
}

int ordner_anlegen(const Systempfad& pfad) {
  std::error_code ec;
  const std::filesystem::path p = nativer_pfad(pfad);
  std::filesystem::create_directories(p, ec);
  // Success needs a folder standing there at the end; one that existed before counts as well.
  if (!ec && !std::filesystem::is_directory(p, ec)) return fehler_pfad_zugriff;
  return ec ? fehler_aus_systemfehler(ec) : 0;
}

// A variable that is not set and one set to nothing both give an empty string.
std::string umgebung(const char* name) {
  const std::wstring n = breit(name);
  DWORD laenge = ::GetEnvironmentVariableW(n.c_str(), nullptr, 0);
  if (laenge == 0) return {};
  std::wstring w(laenge, L'\0');
  laenge = ::GetEnvironmentVariableW(n.c_str(), w.data(), laenge);
  w.resize(laenge);
  return schmal(w);
}

double monotone_sekunden() {
  // The frequency is fixed while the system runs, so it is asked for once, on the first call.
  static const double frequenz = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t{};
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequenz;
}

// Seconds since local midnight: 13:30:15.5 gives 48615.5. The value falls back to 0 at midnight
// and follows changes of the clock, so it does not suit measuring durations.
double tageszeit_sekunden() {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return t.wHour * 3600.0 + t.wMinute * 60.0 + t.wSecond + t.wMilliseconds / 1000.0;
}

namespace {

// Atomic because the system calls the console handler on a thread of its own.
std::atomic<void (*)(int)> endwunsch{nullptr};

BOOL WINAPI bei_konsolenende(DWORD art) {
  // Taking the pointer out leaves nullptr behind, so one registration leads to one call at most.
  void (*f)(int) = endwunsch.exchange(nullptr);
  if (!f) return FALSE;  // asked twice: the system's own end
  f(static_cast<int>(art));
  // A closed console or a shut-down ends the process once this returns:
  // the game gets its moment to save first.
  if (art == CTRL_CLOSE_EVENT || art == CTRL_LOGOFF_EVENT || art == CTRL_SHUTDOWN_EVENT) ::Sleep(1000);
  return TRUE;
}

}  // namespace

void endwunsch_abfangen(void (*bei_ende)(int grund)) {
  // Stored before the handler is registered, so an early event does not find an empty pointer.
  endwunsch = bei_ende;
  ::SetConsoleCtrlHandler(bei_konsolenende, TRUE);
}

}  // namespace zauber
