// TODO(win32-skin): the first working loop; the full one replaces it.
#include "win32/win32_fenstersystem.h"

#include <cmath>

#include "spiel.h"
#include "services/plattform.h"
#include "win32/ergebnis_ansicht.h"
#include "win32/form1_ansicht.h"
#include "win32/form2_ansicht.h"
#include "win32/form3_ansicht.h"
#include "win32/form4_ansicht.h"
#include "win32/text.h"

namespace zauber::win32 {

Win32Fenstersystem::Win32Fenstersystem() = default;
Win32Fenstersystem::~Win32Fenstersystem() = default;

void Win32Fenstersystem::verbinden(Spiel& sp) {
  sp_ = &sp;
  form1_ = std::make_unique<Form1Ansicht>(sp, *this);
  form2_ = std::make_unique<Form2Ansicht>(sp, *this);
  form3_ = std::make_unique<Form3Ansicht>(sp, *this);
  form4_ = std::make_unique<Form4Ansicht>(sp, *this);
  ergebnis_ = std::make_unique<ErgebnisAnsicht>(sp, *this);
}

double Win32Fenstersystem::tageszeit() { return tageszeit_sekunden(); }
double Win32Fenstersystem::uhr() { return monotone_sekunden(); }

void Win32Fenstersystem::abgleichen() {
  if (!sp_ || beendet_) return;
  if (im_abgleich_) {
    abgleich_nochmal_ = true;
    return;
  }
  im_abgleich_ = true;
  do {
    abgleich_nochmal_ = false;
    form1_->abgleichen();
    form2_->abgleichen();
    form3_->abgleichen();
    form4_->abgleichen();
    ergebnis_->abgleichen();
  } while (abgleich_nochmal_ && !beendet_);
  im_abgleich_ = false;
}

void Win32Fenstersystem::ereignisse_verarbeiten() {
  abgleichen();
  MSG m;
  while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      beendet_ = true;
      ::PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
}

void Win32Fenstersystem::schlafen(double bis) {
  abgleichen();
  DWORD ms = INFINITE;
  if (bis != nie) ms = static_cast<DWORD>(std::max(0.0, std::ceil((bis - uhr()) * 1000)));
  ::MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  ereignisse_verarbeiten();
}

void Win32Fenstersystem::blockieren(double sekunden) {
  abgleichen();
  const double ende = uhr() + sekunden;
  while (uhr() < ende && !sp_->ablauf.ende_angefordert()) ::Sleep(10);
}

int Win32Fenstersystem::ausfuehren() {
  while (!beendet_) {
    const double naechster = sp_ ? sp_->ablauf.naechster_zeitgeber() : nie;
    DWORD ms = INFINITE;
    if (naechster != nie) ms = static_cast<DWORD>(std::max(0.0, std::ceil((naechster - uhr()) * 1000)));
    ::MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ereignisse_verarbeiten();
    if (!beendet_ && sp_ && !angehalten_ && sp_->ablauf.naechster_zeitgeber() <= uhr())
      sp_->ablauf.zeitgeber_ausfuehren();
  }
  return 0;
}

Antwort Win32Fenstersystem::meldung(const std::string& t, const std::string& titel, Knoepfe knoepfe, Symbol symbol) {
  abgleichen();
  UINT art = knoepfe == Knoepfe::ja_nein ? MB_YESNO : MB_OK;
  art |= symbol == Symbol::ausrufezeichen ? MB_ICONEXCLAMATION
         : symbol == Symbol::frage        ? MB_ICONQUESTION
         : symbol == Symbol::information  ? MB_ICONINFORMATION
                                          : 0u;
  const bool war = angehalten_;
  angehalten_ = true;
  const int a = ::MessageBoxW(::GetActiveWindow(), breit(t).c_str(), breit(titel).c_str(), art | MB_TASKMODAL);
  angehalten_ = war;
  if (knoepfe == Knoepfe::ok) return Antwort::ok;
  return a == IDYES ? Antwort::ja : Antwort::nein;
}

int Win32Fenstersystem::bild_pruefen(const std::string&) { return 0; }
std::optional<Dateiwahl> Win32Fenstersystem::datei_waehlen(const Dateiauswahl&) { return std::nullopt; }
std::optional<Farbe> Win32Fenstersystem::farbe_waehlen(Farbe) { return std::nullopt; }
int Win32Fenstersystem::twips_pro_pixel() { return 15; }
int Win32Fenstersystem::bildschirmbreite_twips() { return aufloesung_horizontal() * twips_pro_pixel(); }

int Win32Fenstersystem::farbtiefe() {
  HDC dc = ::GetDC(nullptr);
  if (!dc) return -1;
  const int t = ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
  ::ReleaseDC(nullptr, dc);
  return t;
}

int Win32Fenstersystem::aufloesung_horizontal() {
  HDC dc = ::GetDC(nullptr);
  const int w = dc ? ::GetDeviceCaps(dc, HORZRES) : 0;
  if (dc) ::ReleaseDC(nullptr, dc);
  return w;
}

int Win32Fenstersystem::aufloesung_vertikal() {
  HDC dc = ::GetDC(nullptr);
  const int h = dc ? ::GetDeviceCaps(dc, VERTRES) : 0;
  if (dc) ::ReleaseDC(nullptr, dc);
  return h;
}

std::string Win32Fenstersystem::arbeitsverzeichnis() { return anzeigepfad(zauber::arbeitsverzeichnis().name); }

bool Win32Fenstersystem::arbeitsverzeichnis_setzen(const std::string& pfad) {
  return zauber::arbeitsverzeichnis_setzen(systempfad(pfad));
}

void Win32Fenstersystem::schuetzen(HWND) {}

void Win32Fenstersystem::beenden() {
  beendet_ = true;
  ::PostQuitMessage(0);
}

}  // namespace zauber::win32
