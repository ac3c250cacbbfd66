#pragma once
// The window system for players on Windows: the message loop, the windows
// of the game, message boxes and the common dialogs.
#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "oberflaeche/nachholen.h"
#include "oberflaeche/tastenschutz.h"
#include "services/fenstersystem.h"

namespace zauber {
struct Spiel;
}

namespace zauber::win32 {

class ErgebnisAnsicht;
class Form1Ansicht;
class Form2Ansicht;
class Form3Ansicht;
class Form4Ansicht;
class Form5Ansicht;
class RegelAnsicht;

// The game's "Bitmaps (*.BMP)|*.BMP" as the file dialog takes it: pairs of
// description and patterns, each ended by a NUL, the whole by another.
std::wstring dateifilter(std::string_view filter);

class Win32Fenstersystem : public Fenstersystem {
 public:
  Win32Fenstersystem();
  ~Win32Fenstersystem() override;
  Win32Fenstersystem(const Win32Fenstersystem&) = delete;
  Win32Fenstersystem& operator=(const Win32Fenstersystem&) = delete;

  // Creates the windows of the game; call once, before the program starts.
  void verbinden(Spiel& sp);
  // The main loop, until the program ends; the exit code.
  int ausfuehren();

  double tageszeit() override;
  double uhr() override;
  void ereignisse_verarbeiten() override;
  void schlafen(double bis) override;
  void blockieren(double sekunden) override;
  void abgleichen() override;
  std::optional<long> balkenzeile(double oben) override;
  Antwort meldung(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol symbol) override;
  int bild_pruefen(const std::string& pfad) override;
  std::optional<Dateiwahl> datei_waehlen(const Dateiauswahl& a) override;
  std::optional<Farbe> farbe_waehlen(Farbe anfang) override;
  int bildschirmbreite_twips() override;
  int twips_pro_pixel() override;
  int farbtiefe() override;
  int aufloesung_horizontal() override;
  int aufloesung_vertikal() override;
  std::string arbeitsverzeichnis() override;
  bool arbeitsverzeichnis_setzen(const std::string& pfad) override;
  void beenden() override;

  Form1Ansicht* form1() const { return form1_.get(); }
  Form2Ansicht* form2() const { return form2_.get(); }
  Form3Ansicht* form3() const { return form3_.get(); }
  Form4Ansicht* form4() const { return form4_.get(); }
  Form5Ansicht* form5() const { return form5_.get(); }
  ErgebnisAnsicht* ergebnis() const { return ergebnis_.get(); }
  RegelAnsicht* regeln() const { return regeln_.get(); }

  // A window whose keys the key guard protects: it acts on a key only when
  // its press began while the window was shown (see oberflaeche/tastenschutz.h).
  void schuetzen(HWND fenster);
  // Views call these from their window procedures, so a click or key runs
  // through the game's event boundary only while the game is not held.
  bool angehalten() const { return angehalten_; }

  // Called once the main window / the info window has been painted for the first time.
  std::function<void()> bei_erstem_bild;
  std::function<void()> bei_erstem_infobild;

  // The thread message that carries the system's wish to end (a closed
  // console, Ctrl+C) to the message loop.
  static constexpr UINT endwunsch_nachricht = WM_APP + 0x5A;

  // How often a wait has woken up, for the tests of idle waits.
  std::uint64_t weckrufe() const { return weckrufe_; }

 private:
  friend struct Haken;
  // Sleeps until a message arrives or the clock reaches `bis`.
  void warten(double bis);
  // Takes every message waiting; input is held back while `halten_`.
  void abholen();
  void verarbeiten(MSG& m);
  // What the message hook and the loop do with a message before it is
  // dispatched: true when it is taken (a key the guard turns away, the end
  // wish, Escape in a box).
  bool vorab(MSG& m);
  bool tastenschutz_abweisen(const MSG& m);
  // F1 and F11, which work in the game's windows whatever has the focus.
  bool funktionstaste(const MSG& m);
  void endwunsch();
  void nachliefern();
  void fenster_gezeigt(HWND h, bool sichtbar);
  void box_aktiviert(HWND h);
  HWND eigentuemer() const;
  // Runs a system dialog; the game stands still meanwhile.
  template <class F>
  auto halten(F&& f);

  Spiel* sp_ = nullptr;
  bool angehalten_ = false;
  bool halten_ = false;
  bool beendet_ = false;
  oberflaeche::Nachholen abgleich_;
  std::uint64_t weckrufe_ = 0;
  oberflaeche::Tastenschutz tastenschutz_;
  std::map<HWND, std::int64_t> geschuetzt_;  // protected window -> when it was last shown (ms)
  struct Box {
    HWND hwnd = nullptr;
    bool ja_nein = false;
    bool offen = false;
  } box_;
  std::vector<MSG> zurueckgehalten_;
  std::deque<MSG> nachgeliefert_;  // held input posted again, with its own time
  HHOOK filter_ = nullptr, fensterhaken_ = nullptr, cbt_ = nullptr;
  std::unique_ptr<Form1Ansicht> form1_;
  std::unique_ptr<Form2Ansicht> form2_;
  std::unique_ptr<Form3Ansicht> form3_;
  std::unique_ptr<Form4Ansicht> form4_;
  std::unique_ptr<Form5Ansicht> form5_;
  std::unique_ptr<ErgebnisAnsicht> ergebnis_;
  std::unique_ptr<RegelAnsicht> regeln_;
};

}  // namespace zauber::win32
