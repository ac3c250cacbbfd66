// Zaubertafel for Windows: the game in its Win32 windows.
#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/hauptfenster.h"
#include "oberflaeche/laufsaat.h"
#include "services/info.h"
#include "services/plattform.h"
#include "services/spielordner.h"
#include "spiel.h"
#include "win32/fenster.h"
#include "win32/mci_klangausgabe.h"
#include "win32/win32_fenstersystem.h"

namespace {

std::wstring aus_utf8(const std::string& s) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// A program without a console tells the player in a box.
void melden(const std::string& utf8) {
  ::MessageBoxW(nullptr, aus_utf8(utf8).c_str(), L"Zaubertafel", MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND);
}

// The command line after the program's name, in UTF-8.
std::vector<std::string> argumente() {
  std::vector<std::string> a;
  int n = 0;
  if (wchar_t** w = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
    for (int i = 1; i < n; ++i) a.push_back(zauber::systempfad_aus(std::filesystem::path(w[i])).name);
    ::LocalFree(w);
  }
  return a;
}

zauber::Systempfad programmordner() {
  std::wstring name(32768, L'\0');
  name.resize(::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size())));
  return zauber::systempfad_aus(std::filesystem::path(name).parent_path());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Sharp at every scaling, on every monitor: the windows scale themselves.
  ::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const auto laufsaat = zauber::oberflaeche::laufsaat(argumente(), zauber::umgebung("ZAUBER_SEED"));
  if (!laufsaat.fehler.empty()) {
    melden(laufsaat.fehler);
    return 2;
  }
  if (const std::string m = zauber::spielordner_einrichten(zauber::diese_ablage(), programmordner()); !m.empty()) {
    melden(m);
    return 1;
  }

  zauber::win32::Gdiplus_sitzung gdiplus;
  zauber::win32::MciKlangausgabe klang;
  zauber::win32::Win32Fenstersystem fs;
  zauber::Spiel spiel(fs, klang);
  if (laufsaat.saat) spiel.zufall.laufsaat_setzen(*laufsaat.saat);
  fs.verbinden(spiel);

  // For the start-up measurements in bench/: greet and quit by themselves,
  // or quit at the greeting.
  static zauber::Spiel* gruessen = nullptr;
  auto ende = [&spiel] { spiel.ablauf.ereignis([&spiel] { zauber::menue_ende(spiel); }); };
  if (zauber::umgebung("ZAUBER_BIS_HAUPTFENSTER") == "1") {
    gruessen = &spiel;
    ::SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR, DWORD) {
      if (gruessen->form4.sichtbar) gruessen->ablauf.ereignis([] { zauber::info_befehl1_klick(*gruessen); });
    });
    fs.bei_erstem_bild = ende;
  }
  if (zauber::umgebung("ZAUBER_BIS_INFOFENSTER") == "1") fs.bei_erstem_infobild = ende;

  zauber::programm_starten(spiel);
  return fs.ausfuehren();
}
