#pragma once
// The window system for players on Windows: the message loop, the windows
// of the game, message boxes and the common dialogs.
#include <windows.h>

#include <functional>
#include <memory>
#include <vector>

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

class Win32Fenstersystem : public Fenstersystem {
 public:
  Win32Fenstersystem();
  ~Win32Fenstersystem() override;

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
  ErgebnisAnsicht* ergebnis() const { return ergebnis_.get(); }

  // A window whose keys the key guard protects: it acts on a key only when
  // its press began while the window was shown (see oberflaeche/tastenschutz.h).
  void schuetzen(HWND fenster);
  // Views call these from their window procedures, so a click or key runs
  // through the game's event boundary only while the game is not held.
  bool angehalten() const { return angehalten_; }

  // Called once the main window / the info window has been painted for the first time.
  std::function<void()> bei_erstem_bild;
  std::function<void()> bei_erstem_infobild;

 private:
  Spiel* sp_ = nullptr;
  bool angehalten_ = false;
  bool beendet_ = false;
  bool im_abgleich_ = false;
  bool abgleich_nochmal_ = false;
  oberflaeche::Tastenschutz tastenschutz_;
  std::vector<MSG> zurueckgehalten_;
  std::unique_ptr<Form1Ansicht> form1_;
  std::unique_ptr<Form2Ansicht> form2_;
  std::unique_ptr<Form3Ansicht> form3_;
  std::unique_ptr<Form4Ansicht> form4_;
  std::unique_ptr<ErgebnisAnsicht> ergebnis_;
};

}  // namespace zauber::win32
