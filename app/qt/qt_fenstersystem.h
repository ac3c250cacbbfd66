#pragma once
// The window system for players: Qt's event loop, its windows and dialogs.
#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

#include "oberflaeche/nachholen.h"
#include "oberflaeche/zeitraffer.h"
#include "qt/tastenschutz.h"
#include "services/fenstersystem.h"

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class ErgebnisAnsicht;
class Form1Ansicht;
class Form2Ansicht;
class Form3Ansicht;
class Form4Ansicht;
class Form5Ansicht;
class RegelAnsicht;

class QtFenstersystem : public QObject, public Fenstersystem {
 public:
  QtFenstersystem();
  ~QtFenstersystem() override;

  // Creates the windows of the game; call once, before the program starts.
  void verbinden(Spiel& sp);
  // The game's clock `faktor` times as fast (ZAUBER_ZEITRAFFER); before the
  // program starts, as it sets the clock back to 0.
  void zeitraffer_setzen(int faktor);

  double tageszeit() override;
  double uhr() override;
  void ereignisse_verarbeiten() override;
  void schlafen(double bis) override;
  void blockieren(double sekunden) override;
  void abgleichen() override;
  void uhr_abgleichen() override;
  std::optional<long> balkenzeile(double oben) override;
  Antwort meldung(const std::string& text, const std::string& titel, Knoepfe knoepfe, Symbol symbol) override;
  int bild_pruefen(const std::string& pfad) override;
  std::optional<Dateiwahl> datei_waehlen(const Dateiauswahl& a) override;
  std::optional<Farbe> farbe_waehlen(Farbe anfang) override;
  int bildschirmbreite_twips() override;
  int twips_pro_pixel() override { return 15; }
  int farbtiefe() override;
  int aufloesung_horizontal() override;
  int aufloesung_vertikal() override;
  std::string arbeitsverzeichnis() override;
  bool arbeitsverzeichnis_setzen(const std::string& pfad) override;
  void beenden() override;

  Form1Ansicht* form1() const { return form1_.get(); }
  Form4Ansicht* form4() const { return form4_.get(); }
  // Built when their record first shows them, or when asked for (`bauen`);
  // nullptr before, unless built.
  Form2Ansicht* form2(bool bauen = true);
  Form3Ansicht* form3(bool bauen = true);
  Form5Ansicht* form5(bool bauen = true);
  ErgebnisAnsicht* ergebnis(bool bauen = true);
  RegelAnsicht* regeln(bool bauen = true);
  // The passes so far: whole ones, and those of the clock alone.
  struct Paesse {
    long ganz = 0, uhr = 0;
  };
  const Paesse& paesse() const { return paesse_; }
  // Called once the main window has been painted for the first time.
  std::function<void()> bei_erstem_bild;
  // The same for the info window.
  std::function<void()> bei_erstem_infobild;

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  void wecker_stellen();
  void alle_abgleichen();
  // The pass a wait starts with, left out while everything is shown.
  void vor_dem_warten();
  // A QTimer's interval until the game's clock reaches `bis`.
  int wartezeit_ms(double bis) { return raffer_.wartezeit_ms(uhr(), bis); }
  // Runs a dialog of Qt's own; the game stands still meanwhile.
  int dialog_ausfuehren(QDialog& d);
  // F1 and F11, for every game window: true when the key was taken.
  bool funktionstaste(QObject* ziel, QEvent* e);

  Spiel* sp_ = nullptr;
  QElapsedTimer uhr_;
  oberflaeche::Zeitraffer raffer_;
  QTimer wecker_;    // the game's next timer tick, from the main loop
  QTimer schlaf_;    // wakes a sleeping wait
  bool angehalten_ = false;  // a blocking cue or a message box holds the game
  struct Zurueckgehalten {
    QPointer<QObject> ziel;
    std::unique_ptr<QEvent> ereignis;
  };
  std::vector<Zurueckgehalten> zurueckgehalten_;
  bool halte_eingaben_ = false;
  bool beendet_ = false;
  oberflaeche::Nachholen abgleich_;
  Paesse paesse_;
  Tastenschutz tastenschutz_;
  std::unique_ptr<Form1Ansicht> form1_;
  std::unique_ptr<Form2Ansicht> form2_;
  std::unique_ptr<Form3Ansicht> form3_;
  std::unique_ptr<Form4Ansicht> form4_;
  std::unique_ptr<Form5Ansicht> form5_;
  std::unique_ptr<ErgebnisAnsicht> ergebnis_;
  std::unique_ptr<RegelAnsicht> regeln_;
};

}  // namespace zauber::qt
