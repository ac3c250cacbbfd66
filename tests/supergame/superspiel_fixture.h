#pragma once
// A game as round 3 leaves it: the main window closed, the super game due,
// a crossword and a bonus puzzle in their slots. The results window is
// stood in for by a log of what it was asked to show.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/hauptfenster.h"
#include "results/ergebnis.h"
#include "game/text.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber::sim {

struct Gezeigt {
  int art;
  std::string titel;
  std::array<std::int32_t, 4> runde, gesamt;
  std::array<std::string, 5> tafel;
  std::string fenstertitel;
  std::int16_t takte;
  Gitter gitter;
};

struct Kreuz {
  std::array<const char*, 4> zeilen;
  std::array<const char*, 4> woerter;
  std::array<std::int16_t, 4> zahl;
};

// HAUS in line 1, BAUM in line 3, HUT down column 1, RUM down column 10.
inline const Kreuz haus = {{"HAUS     R  ", "U        U  ", "T     BAUM  ", "            "},
                           {"HAUS", "BAUM", "HUT", "RUM"},
                           {1, 3, 1, 10}};

struct NachRunde3 : ::testing::Test {
  SimSpiel t;
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;
  Form2& f = sp.form2;
  Form2Lokal& l = sp.form2_lokal;
  std::vector<Gezeigt> gezeigt;
  bool ergebnis_offen = false;

  void SetUp() override {
    spielordner_anlegen(t);
    normaldatei("WOERTER3.dat", mischung(8, 3));
    superdatei("SUPERSP3.DAT", {kreuz("KREUZ"), kreuz("QUER")});
    starten(t);
    // The results window is noted as it comes up and closed by "Weiter !" a second later.
    t.fs.bei_abgleich = [this] {
      if (!sp.ergebnis.sichtbar) {
        ergebnis_offen = false;
        return;
      }
      if (ergebnis_offen) return;
      ergebnis_offen = true;
      gezeigt.push_back({s.ergebnis_art, sp.ergebnis.titel, s.rundenpunkte, s.gesamtpunkte, s.tafelzeile, f.titel,
                         l.takte, sp.ergebnis.gitter1});
      t.fs.eingabe_um(t.fs.zeit + 1, [this] { ergebnis_befehl1_klick(sp); });
    };
    // As the end of round 3 leaves the game.
    s.spielername = {"", "Anna", "Bert", "Cora"};
    s.gesamtpunkte = {0, 300, 600, 0};
    s.rundenpunkte = {0, 0, 0, 0};
    s.runde = 3;
    s.spielnummer = 1;
    s.zeit_loesung = 2;
    kreuz_setzen(haus);
    bonus_setzen("  KUCKUCK   ", "VOGEL");
    hauptfenster_entladen(sp);
    s.superspiel_faellig = 1;
    t.klang.log.clear();
  }

  void kreuz_setzen(const Kreuz& k) {
    for (int z = 1; z <= 4; ++z) {
      puzzlezeile(s, z, 4) = k.zeilen[z - 1];
      s.superspiel_wort[z] = k.woerter[z - 1];
      s.superspiel_hinweis[z] = auf_laenge(std::string("Hinweis ") + char('0' + z), 12);
      s.superspiel_zahl[z] = k.zahl[z - 1];
    }
  }
  void bonus_setzen(const char* zeile, const char* kategorie) {
    for (int z = 1; z <= 4; ++z) puzzlezeile(s, z, 5) = std::string(12, ' ');
    puzzlezeile(s, 2, 5) = zeile;
    s.umschreibung[5] = auf_laenge(kategorie, 12);
  }

  // Clicks, as scripted input, on the letters given (consonants, then the vowel).
  void waehlen(const std::string& buchstaben, double abstand = 0.5) {
    for (char c : T(buchstaben)) {
      const char* k = std::strchr(konsonanten, c);
      if (k)
        t.fs.eingabe([this, i = int(k - konsonanten)] { form2_buchst_klick(sp, i); }, abstand);
      else
        t.fs.eingabe([this, i = int(std::strchr(vokale, c) - vokale)] { form2_vokal_klick(sp, i); }, abstand);
    }
  }
  // The bonus player's letters, clicked once the bonus round has set up.
  // With `antwort`, it is typed once the clock runs.
  void bonus_waehlen(const std::string& buchstaben, const std::string& antwort = {}) {
    t.klang.bei_befehl = [this, buchstaben, antwort](const std::string& b) {
      if (b != "play vorextra from 0" || !bonusrunde_laeuft(f)) return;
      waehlen(buchstaben);
      if (!antwort.empty()) tippen(antwort, 2);
    };
  }
  // Types `text` into the entry the way the text box does, then Enter.
  void tippen(const std::string& text, double nach = 0.5) {
    t.fs.eingabe(
        [this, text] {
          for (char c : T(text))
            if (int z = form2_text1_taste(sp, static_cast<unsigned char>(c))) f.text1.text += char(z);
          form2_text1_taste(sp, 13);
        },
        nach);
  }
  // Lets the game run for `sekunden` of simulated time.
  void laufen(double sekunden) {
    double ende = t.fs.zeit + sekunden;
    t.laufen_bis([&] { return t.fs.zeit >= ende; }, sekunden + 1);
  }
  void oeffnen() {
    t.ereignis([this] { form2_zeigen(sp); });
  }
  const Meldung* meldung(const std::string& text) const {
    for (const auto& m : t.fs.meldungen)
      if (u(m.text) == text) return &m;
    return nullptr;
  }
  int pings() const {
    int n = 0;
    for (const auto& b : t.klang.abgespielt()) n += b == "play ping from 0 wait";
    return n;
  }
};

}  // namespace zauber::sim
