/*
 * Starts the running test program a second time and collects its exit code, once through the Win32
 * API and once through POSIX calls. The constructor starts the child with extra arguments and one
 * extra environment variable, and stores its process handle or pid in kennung_. warten() blocks
 * until the child ends and caches the code, and the destructor goes through it too. The free
 * functions change this process's own environment and find another process that is running.
 */
#include "sim/prozesse.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <tlhelp32.h>
#else
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace zauber::sim {

#ifdef _WIN32

namespace {

std::wstring breit(const std::string& s) {
  // The first call only measures, the second converts. The length is passed explicitly, so no
  // terminator is counted: the three UTF-8 bytes of "äb" give n = 2.
  int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

}  // namespace

void umgebung_setzen(const std::string& name, const char* wert) {
  ::SetEnvironmentVariableW(breit(name).c_str(), wert ? breit(wert).c_str() : nullptr);
}

// Any of the system's programs: Wine's own services run all the time.
int anderes_laufendes_programm() {
  HANDLE bild = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W e{};
  // Process32FirstW fails unless dwSize is set beforehand.
  e.dwSize = sizeof e;
  int gefunden = 0;
  for (BOOL weiter = ::Process32FirstW(bild, &e); weiter && !gefunden; weiter = ::Process32NextW(bild, &e)) {
    if (e.th32ProcessID == 0 || e.th32ProcessID == ::GetCurrentProcessId()) continue;
    HANDLE p = ::OpenProcess(SYNCHRONIZE, FALSE, e.th32ProcessID);
    // A wait of zero milliseconds only asks for the state: WAIT_TIMEOUT means the process has not
    // ended, while one that ended after the snapshot would be signalled.
    if (p && ::WaitForSingleObject(p, 0) == WAIT_TIMEOUT) gefunden = static_cast<int>(e.th32ProcessID);
    if (p) ::CloseHandle(p);
  }
  ::CloseHandle(bild);
  if (!gefunden) throw std::runtime_error("kein anderes Programm gefunden");
  return gefunden;
}

Kindprozess::Kindprozess(const std::vector<std::string>& argumente, const std::string& name, const std::string& wert) {
  wchar_t programm[MAX_PATH];
  ::GetModuleFileNameW(nullptr, programm, MAX_PATH);
  std::wstring zeile = L"\"" + std::wstring(programm) + L"\"";
  for (const auto& a : argumente) zeile += L" \"" + breit(a) + L"\"";
  ::SetEnvironmentVariableW(breit(name).c_str(), breit(wert).c_str());
  // The whole program, not a shard of it, runs the cases it is asked for.
  std::vector<std::pair<std::wstring, std::wstring>> geteilt;
  // The child inherits this process's environment, so the sharding variables are taken out here
  // before the start and put back after it, also when the start fails.
  for (const wchar_t* n : {L"GTEST_TOTAL_SHARDS", L"GTEST_SHARD_INDEX", L"GTEST_SHARD_STATUS_FILE"}) {
    wchar_t w[256];
    DWORD l = ::GetEnvironmentVariableW(n, w, 256);
    if (l == 0 || l >= 256) continue;
    geteilt.emplace_back(n, std::wstring(w, l));
    ::SetEnvironmentVariableW(n, nullptr);
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
  const BOOL ok = ::CreateProcessW(programm, zeile.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
  ::SetEnvironmentVariableW(breit(name).c_str(), nullptr);
  for (const auto& [n, w] : geteilt) ::SetEnvironmentVariableW(n.c_str(), w.c_str());
  if (!ok) throw std::runtime_error("Kindprozess startet nicht");
  ::CloseHandle(pi.hThread);
  // The process handle stays open, because warten() needs it to wait and to read the exit code.
  kennung_ = reinterpret_cast<long long>(pi.hProcess);
}

int Kindprozess::warten() {
  if (!beendet_) {
    HANDLE h = reinterpret_cast<HANDLE>(kennung_);
    ::WaitForSingleObject(h, INFINITE);
    DWORD code = 0;
    ::GetExitCodeProcess(h, &code);
    ::CloseHandle(h);
    code_ = static_cast<int>(code);
    beendet_ = true;
  }
  return code_;
}

#else

void umgebung_setzen(const std::string& name, const char* wert) {
  if (wert)
    ::setenv(name.c_str(), wert, 1);
  else
    ::unsetenv(name.c_str());
}

int anderes_laufendes_programm() { return static_cast<int>(::getppid()); }

Kindprozess::Kindprozess(const std::vector<std::string>& argumente, const std::string& name, const std::string& wert) {
  std::vector<std::string> teile{"/proc/self/exe"};
  teile.insert(teile.end(), argumente.begin(), argumente.end());
  std::vector<char*> argv;
  // argv points into the strings of teile, so teile must not grow or change from here until the
  // spawn.
  for (auto& t : teile) argv.push_back(t.data());
  argv.push_back(nullptr);
  // The entry for name comes first and bypasses the GTEST_ filter below, which drops inherited
  // variables only.
  std::vector<std::string> umgebung{name + "=" + wert};
  // The whole program, not a shard of it, runs the cases it is asked for.
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("GTEST_", 0) != 0) umgebung.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& u : umgebung) envp.push_back(u.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0)
    throw std::runtime_error("Kindprozess startet nicht");
  kennung_ = pid;
}

int Kindprozess::warten() {
  if (!beendet_) {
    int status = 0;
    ::waitpid(static_cast<pid_t>(kennung_), &status, 0);
    // A child ended by a signal has no exit status, so it is reported as 128 plus the signal
    // number, as shells do: signal 9 gives 137.
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    beendet_ = true;
  }
  return code_;
}

#endif

// Blocks until the child has ended. After an earlier warten() it returns at once, since beendet_
// is set by then.
Kindprozess::~Kindprozess() {
  if (kennung_ != -1) warten();
}

}  // namespace zauber::sim
