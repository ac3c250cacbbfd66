#pragma once
// A simulated window system: a clock that moves only when the game sleeps,
// scripted input, answered message boxes, and logs of what was shown.
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "spiel.h"
#include "services/fenstersystem.h"
#include "services/klangausgabe.h"

namespace zauber::sim {

struct Meldung {
  std::string text, titel;  // Windows-1252, as the game passed them
  Knoepfe knoepfe;
  Symbol symbol;
};

class SimFenstersystem;

// Sound device: logs every command; cues with a known length can be waited for.
class SimKlang : public Klangausgabe {
 public:
  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;

  std::vector<std::string> log;
  std::map<std::string, double> laengen = {{"ping", 0.3}, {"loesen", 0.08},
                                           {"keinkonsonantmehr", 1.2}, {"leider", 0.6},
                                           {"nichtdrin", 0.8}};
  bool geraet = true;  // false: no sound device, every command fails
  std::map<std::string, bool> offen;

  // Runs on every command, e.g. to look at the board when a ping sounds.
  std::function<void(const std::string&)> bei_befehl;

  // Log lines without the opens and closes.
  std::vector<std::string> abgespielt() const;
};

// Thrown when the game waits for something that can never come.
struct EndlosesWarten {
  std::string was;
};

class SimFenstersystem : public Fenstersystem {
 public:
  // Seconds since midnight: the day turns over like a real clock.
  double tageszeit() override { return std::fmod(start_tageszeit + zeit, 24 * 3600.0); }
  double uhr() override { return zeit; }
  void ereignisse_verarbeiten() override;
  void schlafen(double bis) override;
  void blockieren(double sekunden) override;
  void abgleichen() override {
    ++abgleiche;
    if (nachfuehren) nachfuehren();
    if (bei_abgleich) bei_abgleich();
  }
  // Counted apart, and then a whole pass as a skin may always take.
  void uhr_abgleichen() override {
    ++uhr_abgleiche;
    abgleichen();
  }
  Antwort meldung(const std::string& text, const std::string& titel, Knoepfe knoepfe,
                  Symbol symbol) override;
  int bild_pruefen(const std::string& pfad) override;
  std::optional<Dateiwahl> datei_waehlen(const Dateiauswahl& a) override;
  std::optional<Farbe> farbe_waehlen(Farbe anfang) override;
  int bildschirmbreite_twips() override { return breite_pixel * 15; }
  int twips_pro_pixel() override { return 15; }
  std::optional<long> balkenzeile(double oben) override {
    return balkenraster ? balkenraster(oben) : std::nullopt;
  }
  int farbtiefe() override { return tiefe; }
  int aufloesung_horizontal() override { return breite_pixel; }
  int aufloesung_vertikal() override { return hoehe_pixel; }
  std::string arbeitsverzeichnis() override;
  bool arbeitsverzeichnis_setzen(const std::string& pfad) override;
  void beenden() override { beendet = true; }

  // Runs `aktion` as an event `nach` seconds after the last scripted one
  // (or after now), when the game next lets events run.
  void eingabe(std::function<void()> aktion, double nach = 0);
  void eingabe_um(double zeitpunkt, std::function<void()> aktion);
  // How often the game has let pending events run.
  long durchlaeufe() const { return schritte_; }

  double zeit = 0;
  double start_tageszeit = 12 * 3600;
  int breite_pixel = 1024, hoehe_pixel = 768, tiefe = 24;
  bool beendet = false;
  long abgleiche = 0;
  long uhr_abgleiche = 0;  // of them, those after a handler that moved only the clock
  // What the skin says the super game's time bar shows at a height (see
  // `balkenzeile`); unset, it cannot tell.
  std::function<std::optional<long>(double oben)> balkenraster;
  // Runs whenever the game brings the windows in line, e.g. to notice one shown.
  std::function<void()> bei_abgleich;
  // What the skins do first at each such pass, and before they let events
  // run, sleep or show a box (set by SimSpiel: the hint lines).
  std::function<void()> nachfuehren;
  // Runs whenever the game goes to sleep until `bis` (`nie`: no timer, no
  // deadline), i.e. at every point where it waits with its state at rest.
  std::function<void(double bis)> bei_schlafen;
  // Runs whenever the game lets pending events run.
  std::function<void()> bei_verarbeiten;

  std::vector<Meldung> meldungen;
  std::deque<Antwort> antworten;  // answers for Yes/No boxes; OK boxes need none
  // Runs inside meldung(), e.g. to check the game's state at that moment.
  std::function<void(const Meldung&)> bei_meldung;

  // The file and colour dialogs asked for, and their scripted answers
  // (nothing = the player cancels); a file as the file system spells it.
  std::vector<Dateiauswahl> dateidialoge;
  std::deque<std::optional<std::string>> dateiantworten;
  std::vector<Farbe> farbdialoge;  // the colour each one opened with
  std::deque<std::optional<Farbe>> farbantworten;

  // Picture files that exist for bild_pruefen; empty: ask the real file system.
  std::map<std::string, int> bildfehler;
  std::vector<std::string> verworfen;

  // Input handlers run through this (set by the fixture to the game's boundary).
  std::function<void(const std::function<void()>&)> ausloesen;

 private:
  struct Eingabe {
    double zeitpunkt;
    std::function<void()> aktion;
  };
  std::deque<Eingabe> eingaben_;
  long schritte_ = 0;
};

// A game on the simulated window system, in a fresh working directory.
class SimSpiel {
 public:
  SimSpiel();
  ~SimSpiel();
  SimFenstersystem fs;
  SimKlang klang;
  std::unique_ptr<Spiel> spiel;
  std::string verzeichnis;  // the working directory of this game

  // Runs a handler as the window system would on a click or key.
  void ereignis(const std::function<void()>& handler);
  // Lets the game run (scripted input, timers) until `bedingung` holds.
  void laufen_bis(const std::function<bool()>& bedingung, double hoechstens = 3600);
  // Writes a file into the working directory; names in UTF-8, as on disk.
  void datei(const std::string& name, const std::string& inhalt);
  std::string lesen(const std::string& name);

 private:
  std::string altes_verzeichnis_;
};

// Windows-1252 text as UTF-8, for readable test failures.
std::string u(const std::string& cp);

}  // namespace zauber::sim
