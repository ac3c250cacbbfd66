#include "win32/win32_fenstersystem.h"

#include <commdlg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "board/hauptfenster.h"
#include "oberflaeche/farben.h"
#include "oberflaeche/hilfe.h"
#include "spiel.h"
#include "services/plattform.h"
#include "win32/ergebnis_ansicht.h"
#include "win32/fenster.h"
#include "win32/form1_ansicht.h"
#include "win32/form2_ansicht.h"
#include "win32/form3_ansicht.h"
#include "win32/form4_ansicht.h"
#include "win32/form5_ansicht.h"
#include "win32/regel_ansicht.h"
#include "win32/text.h"
#include "win32/vorfuehrung.h"
#include "win32/zeichnen.h"

namespace zauber::win32 {
namespace {

// The code the message loop hands its own messages to the filter hook with.
constexpr int eigener_filter = MSGF_USER + 0x5A;

Win32Fenstersystem* dieses = nullptr;  // the hooks' window system (one per thread and program)
DWORD hauptfaden = 0;

std::int64_t jetzt_ms() { return static_cast<std::int64_t>(::GetTickCount64()); }

bool ist_taste(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }
bool ist_maus(UINT m) { return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEMOVE; }

DWORD bis_ms(double bis, double jetzt) {
  if (bis == nie) return INFINITE;
  return static_cast<DWORD>(std::clamp(std::ceil((bis - jetzt) * 1000), 0.0, 86400000.0));
}

void bei_endwunsch(int grund) {
  ::PostThreadMessageW(hauptfaden, Win32Fenstersystem::endwunsch_nachricht, 0, 0);
  // The message loop may never get to it (stuck in a system call or gone
  // wrong): then the program ends a second later all the same. Every file is
  // replaced atomically, so nothing is left half written.
  std::thread([grund] {
    ::Sleep(1000);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(128 + grund));
  }).detach();
}

HWND wurzel(HWND h) { return h ? ::GetAncestor(h, GA_ROOT) : nullptr; }

COLORREF farbref(Farbe f) {
  if (f == fenstertext) return ::GetSysColor(COLOR_WINDOWTEXT);
  if (f == fensterhintergrund) return ::GetSysColor(COLOR_WINDOW);
  const auto c = oberflaeche::rgb_von(f);
  return RGB(c.rot, c.gruen, c.blau);
}

}  // namespace

std::wstring dateifilter(std::string_view filter) {
  std::wstring w = breit(filter);
  // "a|b|c|d": every '|' ends a part; an odd part count gets a pattern of its own.
  std::size_t teile = 1;
  for (wchar_t& c : w)
    if (c == L'|') {
      c = L'\0';
      ++teile;
    }
  if (w.empty()) return std::wstring(L"*.*\0*.*\0", 8) + L'\0';
  if (teile % 2) w += std::wstring(L"\0*.*", 4);
  w += L'\0';
  w += L'\0';
  return w;
}

// The thread's hooks: the message filter (dialog and box loops, and the
// program's own), window showing and hiding, a box's activation.
struct Haken {
  static LRESULT CALLBACK filter(int code, WPARAM w, LPARAM l) {
    if (code >= 0 && dieses && dieses->vorab(*reinterpret_cast<MSG*>(l))) return 1;
    return ::CallNextHookEx(nullptr, code, w, l);
  }
  static LRESULT CALLBACK fenster(int code, WPARAM w, LPARAM l) {
    if (code == HC_ACTION && dieses) {
      const auto* c = reinterpret_cast<const CWPSTRUCT*>(l);
      if (c->message == WM_WINDOWPOSCHANGED) {
        const auto* p = reinterpret_cast<const WINDOWPOS*>(c->lParam);
        if (p->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
          dieses->fenster_gezeigt(c->hwnd, (p->flags & SWP_SHOWWINDOW) != 0);
      } else if (c->message == WM_DESTROY) {
        dieses->fenster_gezeigt(c->hwnd, false);
        // A handle is used again for another window later.
        dieses->geschuetzt_.erase(c->hwnd);
      }
    }
    return ::CallNextHookEx(nullptr, code, w, l);
  }
  static LRESULT CALLBACK cbt(int code, WPARAM w, LPARAM l) {
    if (code == HCBT_ACTIVATE && dieses) dieses->box_aktiviert(reinterpret_cast<HWND>(w));
    return ::CallNextHookEx(nullptr, code, w, l);
  }
};

Win32Fenstersystem::Win32Fenstersystem() {
  dieses = this;
  hauptfaden = ::GetCurrentThreadId();
  filter_ = ::SetWindowsHookExW(WH_MSGFILTER, &Haken::filter, nullptr, hauptfaden);
  fensterhaken_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Haken::fenster, nullptr, hauptfaden);
  Fenster::bei_sitzungsende = [] {
    // Windows ends the process once the window answers: the end is carried
    // out here, or, inside a handler, at least the sounds are closed.
    if (!dieses || !dieses->sp_) return;
    dieses->endwunsch();
    if (!dieses->sp_->ablauf.beendet() && dieses->sp_->ablauf.bei_ende) dieses->sp_->ablauf.bei_ende();
  };
  endwunsch_abfangen(&bei_endwunsch);
}

Win32Fenstersystem::~Win32Fenstersystem() {
  Fenster::bei_sitzungsende = nullptr;
  if (filter_) ::UnhookWindowsHookEx(filter_);
  if (fensterhaken_) ::UnhookWindowsHookEx(fensterhaken_);
  // The views go first: their windows still report to the hooks' object.
  regeln_.reset();
  ergebnis_.reset();
  form5_.reset();
  form4_.reset();
  form3_.reset();
  form2_.reset();
  form1_.reset();
  if (dieses == this) dieses = nullptr;
}

void Win32Fenstersystem::verbinden(Spiel& sp) {
  sp_ = &sp;
  form1_ = std::make_unique<Form1Ansicht>(sp, *this);
  form2_ = std::make_unique<Form2Ansicht>(sp, *this);
  form3_ = std::make_unique<Form3Ansicht>(sp, *this);
  form4_ = std::make_unique<Form4Ansicht>(sp, *this);
  form5_ = std::make_unique<Form5Ansicht>(sp, *this);
  ergebnis_ = std::make_unique<ErgebnisAnsicht>(sp, *this);
  regeln_ = std::make_unique<RegelAnsicht>(sp, *this);
}

double Win32Fenstersystem::tageszeit() { return tageszeit_sekunden(); }
double Win32Fenstersystem::uhr() { return monotone_sekunden(); }

void Win32Fenstersystem::abgleichen() {
  // The windows of a program that has ended stay closed.
  if (!sp_ || beendet_) return;
  // Showing a window sends it messages at once, and their handlers end by
  // reconciling again: that pass is taken after this one, not inside it.
  abgleich_.laufen(
      [this] {
        hinweise_nachfuehren(*sp_);
        form1_->abgleichen();
        form2_->abgleichen();
        form3_->abgleichen();
        form4_->abgleichen();
        form5_->abgleichen();
        ergebnis_->abgleichen();
        regeln_->abgleichen();
      },
      [this] { return beendet_; });
}

std::optional<long> Win32Fenstersystem::balkenzeile(double oben) {
  if (form2_) return form2_->balkenzeile(oben);
  return std::nullopt;
}

void Win32Fenstersystem::warten(double bis) {
  // A wait ends early only for a message; a timeout that comes a little
  // before its time sleeps on.
  do {
    ++weckrufe_;
    if (::MsgWaitForMultipleObjectsEx(0, nullptr, bis_ms(bis, uhr()), QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
        WAIT_TIMEOUT)
      return;
  } while (uhr() < bis);
}

void Win32Fenstersystem::abholen() {
  MSG m;
  while (!beendet_ && ::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (halten_ && (ist_taste(m.message) || ist_maus(m.message))) {
      zurueckgehalten_.push_back(m);
      continue;
    }
    verarbeiten(m);
  }
}

void Win32Fenstersystem::verarbeiten(MSG& m) {
  if (m.message == WM_QUIT) {
    // Someone else's quit inside a wait: the end the game's own way, so
    // the waits unwind instead of spinning.
    if (!beendet_) endwunsch();
    if (!sp_ || sp_->ablauf.beendet()) beendet_ = true;
    return;
  }
  if (::CallMsgFilterW(&m, eigener_filter)) return;
  if (sp_ && vorfuehrung_nimmt(*sp_, m)) return;
  const HWND w = wurzel(m.hwnd);
  // A dialog's messages all go through IsDialogMessageW, its paint too.
  if (Fenster* f = w ? Fenster::von(w) : nullptr; !(f && f->dialogtasten() && ::IsDialogMessageW(w, &m))) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  if (m.message != WM_PAINT) return;
  // Told after the paint, from the loop, as Qt's skin does.
  auto erstes = [&](std::function<void()>& bei, Fenster* fenster) {
    if (bei && fenster && fenster->hwnd() && w == fenster->hwnd() && ::IsWindowVisible(w)) {
      auto f = std::move(bei);
      bei = nullptr;
      f();
    }
  };
  erstes(bei_erstem_bild, form1_.get());
  erstes(bei_erstem_infobild, form4_.get());
}

void Win32Fenstersystem::ereignisse_verarbeiten() {
  abgleichen();
  abholen();
}

void Win32Fenstersystem::schlafen(double bis) {
  abgleichen();
  warten(bis);
  abholen();
}

void Win32Fenstersystem::blockieren(double sekunden) {
  abgleichen();
  const double ende = uhr() + sekunden;
  const bool war_angehalten = angehalten_, hielt = halten_;
  angehalten_ = true;
  halten_ = true;
  // A console close or "Ende" does not wait for the cue to finish.
  while (!beendet_ && uhr() < ende && !(sp_ && sp_->ablauf.ende_angefordert())) {
    warten(ende);
    abholen();
  }
  halten_ = hielt;
  angehalten_ = war_angehalten;
  if (!halten_) nachliefern();
}

void Win32Fenstersystem::nachliefern() {
  // Posted messages come before new input: what the player typed or clicked
  // meanwhile arrives first, in order; the key guard judges each press by
  // its own time, not by the time it was posted again.
  for (const MSG& m : zurueckgehalten_)
    if (::PostMessageW(m.hwnd, m.message, m.wParam, m.lParam) && ist_taste(m.message)) nachgeliefert_.push_back(m);
  zurueckgehalten_.clear();
}

int Win32Fenstersystem::ausfuehren() {
  while (!beendet_) {
    warten(sp_ ? sp_->ablauf.naechster_zeitgeber() : nie);
    abholen();
    if (!beendet_ && sp_ && !angehalten_ && sp_->ablauf.naechster_zeitgeber() <= uhr())
      sp_->ablauf.zeitgeber_ausfuehren();
  }
  return 0;
}

void Win32Fenstersystem::endwunsch() {
  if (!sp_ || sp_->ablauf.beendet()) return;
  sp_->ablauf.ereignis([this] { menue_ende(*sp_); });
}

bool Win32Fenstersystem::vorab(MSG& m) {
  if (!m.hwnd && m.message == endwunsch_nachricht) {
    endwunsch();
    // Asked inside a box, the end waits for the box: it closes as if
    // answered "Nein", and the waiting procedures unwind to the end.
    if (box_.offen && box_.hwnd)
      ::PostMessageW(box_.hwnd, WM_COMMAND, MAKEWPARAM(box_.ja_nein ? IDNO : IDOK, BN_CLICKED), 0);
    return true;
  }
  if (ist_maus(m.message)) {
    tastenschutz_.druckzeit(static_cast<std::int64_t>(m.time), jetzt_ms());
    return false;
  }
  if (!ist_taste(m.message)) return false;
  if (tastenschutz_abweisen(m)) return true;
  if (funktionstaste(m)) return true;
  // A box with "Ja" and "Nein" has no Cancel of its own: Escape is "Nein".
  if (box_.offen && box_.ja_nein && m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE && wurzel(m.hwnd) == box_.hwnd) {
    ::PostMessageW(box_.hwnd, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    return true;
  }
  return false;
}

namespace {

bool tippfeld(HWND h) {
  wchar_t klasse[16];
  if (!::GetClassNameW(h, klasse, 16)) return false;
  return ::lstrcmpiW(klasse, L"Edit") == 0 || ::lstrcmpiW(klasse, L"ListBox") == 0;
}

}  // namespace

bool Win32Fenstersystem::tastenschutz_abweisen(const MSG& m) {
  using Art = oberflaeche::Tastenschutz::Art;
  // A dialog's own filter call judges the message the loop has judged
  // already: the first verdict stands.
  static MSG zuletzt{};
  static bool urteil = false;
  if (m.hwnd == zuletzt.hwnd && m.message == zuletzt.message && m.wParam == zuletzt.wParam &&
      m.lParam == zuletzt.lParam && m.time == zuletzt.time)
    return urteil;
  zuletzt = m;
  Art art;
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: art = Art::druck; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: art = Art::loslassen; break;
    default: return urteil = false;  // characters come only from presses let through
  }
  DWORD zeit = m.time;
  if (!nachgeliefert_.empty()) {
    const MSG& n = nachgeliefert_.front();
    if (n.hwnd == m.hwnd && n.message == m.message && n.wParam == m.wParam && n.lParam == m.lParam) {
      zeit = n.time;
      nachgeliefert_.pop_front();
    }
  }
  const HWND w = wurzel(m.hwnd);
  const auto g = geschuetzt_.find(w);
  const bool schutz = g != geschuetzt_.end();
  // Bit 30: the key was down before, an auto-repeat.
  const bool wiederholt = art == Art::druck && (m.lParam & (1L << 30)) != 0;
  // In an entry or a list of a protected window a held key repeats, once its press got there.
  if (wiederholt && schutz && tastenschutz_.angenommen(static_cast<int>(m.wParam), w) && tippfeld(m.hwnd))
    return urteil = false;
  urteil = tastenschutz_.abweisen(art, static_cast<int>(m.wParam), static_cast<std::int64_t>(zeit), wiederholt,
                                  jetzt_ms(), schutz ? w : nullptr, schutz ? g->second : 0);
  return urteil;
}

bool Win32Fenstersystem::funktionstaste(const MSG& m) {
  if (m.message != WM_KEYDOWN || (m.wParam != VK_F1 && m.wParam != VK_F11) || !sp_ || sp_->ablauf.beendet())
    return false;
  // With a modifier it is some other key.
  if (::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_SHIFT) < 0) return false;
  using oberflaeche::Spielfenster;
  const HWND w = wurzel(m.hwnd);
  auto ist = [w](const auto& ansicht) { return ansicht && w && ansicht->hwnd() == w; };
  // A window a modal one has disabled acts on nothing.
  const Spielfenster fenster = !w || !::IsWindowEnabled(w)  ? Spielfenster::anderes
                               : ist(form1_)                ? Spielfenster::haupt
                               : ist(form2_)                ? Spielfenster::superspiel
                               : ist(ergebnis_)             ? Spielfenster::ergebnis
                               : ist(form3_) || ist(form5_) ? Spielfenster::optionen
                               : ist(form4_)                ? Spielfenster::info
                               : ist(regeln_)               ? Spielfenster::regeln
                                                            : Spielfenster::anderes;
  if (fenster == Spielfenster::anderes) return false;
  // Bit 30: held down; inside a box or a system dialog, or while the game
  // holds, the key opens nothing.
  const auto tun = oberflaeche::funktionstaste(*sp_, fenster, m.wParam == VK_F1 ? 1 : 11, (m.lParam & (1L << 30)) != 0,
                                               box_.offen || halten_ || angehalten_);
  if (tun) sp_->ablauf.ereignis([this, tun] { tun(*sp_); });
  // Taken either way: the system's own F1 asks for a help nobody wrote.
  return true;
}

void Win32Fenstersystem::schuetzen(HWND fenster) {
  geschuetzt_.emplace(fenster, ::IsWindowVisible(fenster) ? jetzt_ms() : 0);
}

void Win32Fenstersystem::fenster_gezeigt(HWND h, bool sichtbar) {
  auto g = geschuetzt_.find(h);
  if (g == geschuetzt_.end()) return;
  if (sichtbar) {
    g->second = jetzt_ms();
  } else {
    tastenschutz_.verborgen(h);
  }
}

void Win32Fenstersystem::box_aktiviert(HWND h) {
  if (!box_.offen || box_.hwnd) return;
  wchar_t klasse[16];
  if (!::GetClassNameW(h, klasse, 16) || std::wstring_view(klasse) != L"#32770") return;
  box_.hwnd = h;
  geschuetzt_[h] = jetzt_ms();
  // "&Ja" and "&Nein" as on a German Windows, whatever language the system
  // speaks: J and N answer the box.
  if (box_.ja_nein) {
    ::SetDlgItemTextW(h, IDYES, L"&Ja");
    ::SetDlgItemTextW(h, IDNO, L"&Nein");
  }
}

HWND Win32Fenstersystem::eigentuemer() const {
  const HWND aktiv = ::GetActiveWindow();
  if (aktiv && Fenster::von(aktiv) && ::IsWindowVisible(aktiv)) return aktiv;
  for (Fenster* f : {static_cast<Fenster*>(ergebnis_.get()), static_cast<Fenster*>(form5_.get()),
                     static_cast<Fenster*>(form3_.get()),
                     static_cast<Fenster*>(form2_.get()), static_cast<Fenster*>(form1_.get()),
                     static_cast<Fenster*>(form4_.get()), static_cast<Fenster*>(regeln_.get())})
    if (f && f->hwnd() && ::IsWindowVisible(f->hwnd())) return f->hwnd();
  return nullptr;
}

template <class F>
auto Win32Fenstersystem::halten(F&& f) {
  const bool war_angehalten = angehalten_;
  angehalten_ = true;
  Modalsperre sperre;
  const HWND e = eigentuemer();
  // The dialog disables its owner itself; the other windows wait as well.
  sperre.sperren(e);
  auto ergebnis = f(e);
  sperre.freigeben();
  if (e) ::SetActiveWindow(e);
  angehalten_ = war_angehalten;
  return ergebnis;
}

Antwort Win32Fenstersystem::meldung(const std::string& t, const std::string& titel, Knoepfe knoepfe, Symbol symbol) {
  abgleichen();
  UINT art = knoepfe == Knoepfe::ja_nein ? MB_YESNO | MB_DEFBUTTON1 : MB_OK;
  art |= symbol == Symbol::ausrufezeichen ? MB_ICONEXCLAMATION
         : symbol == Symbol::frage        ? MB_ICONQUESTION
         : symbol == Symbol::information  ? MB_ICONINFORMATION
                                          : 0u;
  const Box vorher = box_;
  box_ = {nullptr, knoepfe == Knoepfe::ja_nein, true};
  HHOOK cbt = ::SetWindowsHookExW(WH_CBT, &Haken::cbt, nullptr, hauptfaden);
  const std::wstring text = breit(t), kopf = breit(titel);
  const int a = halten([&](HWND e) { return ::MessageBoxW(e, text.c_str(), kopf.c_str(), art | MB_SETFOREGROUND); });
  if (cbt) ::UnhookWindowsHookEx(cbt);
  if (box_.hwnd) {
    tastenschutz_.verborgen(box_.hwnd);
    geschuetzt_.erase(box_.hwnd);
  }
  box_ = vorher;
  if (knoepfe == Knoepfe::ok) return Antwort::ok;
  return a == IDYES ? Antwort::ja : Antwort::nein;
}

std::optional<Dateiwahl> Win32Fenstersystem::datei_waehlen(const Dateiauswahl& a) {
  abgleichen();
  const std::wstring filter = dateifilter(a.filter), titel = breit(a.titel);
  std::wstring endung = breit(a.endung);
  if (!endung.empty() && endung[0] == L'.') endung.erase(0, 1);
  const std::wstring ordner = a.verzeichnis.empty() ? std::wstring() : nativer_pfad(systempfad(a.verzeichnis)).wstring();
  std::wstring name(32768, L'\0');
  const std::wstring vorschlag = breit(a.vorschlag);
  std::copy_n(vorschlag.begin(), std::min(vorschlag.size(), name.size() - 1), name.begin());
  const bool gewaehlt = halten([&](HWND e) {
    OPENFILENAMEW o{};
    o.lStructSize = sizeof o;
    o.hwndOwner = e;
    o.lpstrFilter = filter.c_str();
    o.nFilterIndex = 1;
    o.lpstrFile = name.data();
    o.nMaxFile = static_cast<DWORD>(name.size());
    o.lpstrInitialDir = ordner.empty() ? nullptr : ordner.c_str();
    o.lpstrTitle = titel.empty() ? nullptr : titel.c_str();
    o.lpstrDefExt = endung.empty() ? nullptr : endung.c_str();
    o.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    return ::GetOpenFileNameW(&o) != 0;
  });
  if (!gewaehlt) return std::nullopt;
  name.resize(std::wcslen(name.c_str()));
  return dateiwahl(systempfad_aus(std::filesystem::path(name)));
}

std::optional<Farbe> Win32Fenstersystem::farbe_waehlen(Farbe anfang) {
  abgleichen();
  static COLORREF eigene[16] = {};
  CHOOSECOLORW c{};
  c.lStructSize = sizeof c;
  c.rgbResult = farbref(anfang);
  c.lpCustColors = eigene;
  c.Flags = CC_RGBINIT | CC_FULLOPEN;
  const bool gewaehlt = halten([&](HWND e) {
    c.hwndOwner = e;
    return ::ChooseColorW(&c) != 0;
  });
  if (!gewaehlt) return std::nullopt;
  return rgb(GetRValue(c.rgbResult), GetGValue(c.rgbResult), GetBValue(c.rgbResult));
}

int Win32Fenstersystem::bild_pruefen(const std::string& pfad) { return bild_laden(pfad); }

int Win32Fenstersystem::twips_pro_pixel() {
  const unsigned dpi = ::GetDpiForSystem();
  return dpi ? static_cast<int>(std::lround(1440.0 / dpi)) : 15;
}

int Win32Fenstersystem::bildschirmbreite_twips() { return aufloesung_horizontal() * twips_pro_pixel(); }

namespace {

int geraetewert(int index) {
  HDC dc = ::GetDC(nullptr);
  if (!dc) return -1;
  const int w = ::GetDeviceCaps(dc, index);
  ::ReleaseDC(nullptr, dc);
  return w;
}

}  // namespace

int Win32Fenstersystem::farbtiefe() {
  const int bits = geraetewert(BITSPIXEL), ebenen = geraetewert(PLANES);
  return bits < 0 || ebenen < 0 ? -1 : bits * ebenen;
}

int Win32Fenstersystem::aufloesung_horizontal() { return std::max(0, geraetewert(HORZRES)); }
int Win32Fenstersystem::aufloesung_vertikal() { return std::max(0, geraetewert(VERTRES)); }

std::string Win32Fenstersystem::arbeitsverzeichnis() { return anzeigepfad(zauber::arbeitsverzeichnis().name); }

bool Win32Fenstersystem::arbeitsverzeichnis_setzen(const std::string& pfad) {
  return zauber::arbeitsverzeichnis_setzen(systempfad(pfad));
}

void Win32Fenstersystem::beenden() {
  beendet_ = true;
  ::EnumThreadWindows(
      hauptfaden,
      [](HWND h, LPARAM) -> BOOL {
        if (Fenster::von(h)) ::ShowWindow(h, SW_HIDE);
        return TRUE;
      },
      0);
  ::PostQuitMessage(0);
}

}  // namespace zauber::win32
