/*
 * Brings a game to the start of play for three named players and scripts their input. The
 * constructor writes the puzzle files before the program starts, then opens a new game. Helpers
 * for letters and for closing the results go through wenn(), which polls the game's state on the
 * simulated clock. The button helpers run at once instead, so input needed during such a click has
 * to be queued before it.
 */
#include "sim/rundenspiel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "board/hauptfenster.h"
#include "results/ergebnis.h"
#include "sim/raetseldateien.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "supergame/superspiel.h"

namespace zauber::sim {

namespace {

// Checks the condition once and, while it fails, queues itself again 0.05 seconds later. These
// inputs also end the game's sleeps, so the clock advances in small steps during the polling. Once
// the condition holds, the action is queued without a further check.
void pruefen(SimFenstersystem& fs, std::function<bool()> bedingung, std::function<void()> aktion, double nach,
             double bis) {
  if (bedingung()) {
    fs.eingabe_um(fs.zeit + nach, std::move(aktion));
  } else if (fs.zeit > bis) {
    ADD_FAILURE() << "Das Spiel kam nicht in den erwarteten Zustand";
  } else {
    fs.eingabe_um(fs.zeit + 0.05, [&fs, bedingung, aktion, nach, bis] { pruefen(fs, bedingung, aktion, nach, bis); });
  }
}

}  // namespace

// The letter must occur in konsonanten: the index is the distance of strchr's hit from the start
// of the string.
int buchst_index(char buchstabe) { return static_cast<int>(std::strchr(konsonanten, buchstabe) - konsonanten); }
int vokal_index(char buchstabe) { return static_cast<int>(std::strchr(vokale, buchstabe) - vokale); }

// The references are bound to parts of t.spiel, so t has to stay declared before them.
Rundenspiel::Rundenspiel() : sp(*t.spiel), s(t.spiel->s), f(t.spiel->form1) {
  spielordner_anlegen(t);
  // Identical records make the puzzle text the same whichever one is drawn.
  std::vector<Normalraetsel> r(12, normalraetsel({"BANANEN", "IM HAUS"}, "OBST"));
  for (int i = 0; i < 4; ++i) r.push_back(normalraetsel({"", "BONUS"}));
  normaldatei("WOERTER3.dat", r);
  superdatei("SUPERSP3.DAT", {kreuz("KREUZ"), kreuz("QUER"), kreuz("WORT")});
  starten(t);
  // Players count from 1; entry 0 stays empty.
  s.spielername = {"", "Anna", "Bernd", "Carla"};
  t.ereignis([this] { menue_neues_spiel(sp); });
  // Sounds of the start-up are dropped, so gespielt() counts from here on.
  t.klang.log.clear();
}

void Rundenspiel::felder(const std::string& text) {
  for (auto& feld : s.radfeld) feld = text;
}

void Rundenspiel::spaeter(std::function<void()> aktion, double nach) { t.fs.eingabe(std::move(aktion), nach); }

void Rundenspiel::wenn(std::function<bool()> bedingung, std::function<void()> aktion, double nach) {
  // The limit of 600 seconds runs from this call, not from the first check. Two calls in a row
  // poll side by side, because neither waits for the other's action.
  double bis = t.fs.zeit + 600;
  t.fs.eingabe([this, bedingung, aktion, nach, bis] { pruefen(t.fs, bedingung, aktion, nach, bis); }, 0);
}

void Rundenspiel::konsonant(char buchstabe, double nach) {
  int i = buchst_index(buchstabe);
  wenn([this] { return f.zeit2.aktiv && s.buchst_wahl == -1; },
       [this, i] { form1_knopf_klick(sp, Form1Knopf::buchst, i); }, nach);
}

void Rundenspiel::vokal(char buchstabe, double nach) {
  int i = vokal_index(buchstabe);
  wenn([this] { return f.vokalfeld[0].aktiv && s.vokal_wahl == -1; },
       [this, i] { form1_knopf_klick(sp, Form1Knopf::vokalfeld, i); }, nach);
}

void Rundenspiel::tasten(const std::string& text, double abstand) {
  // unsigned char keeps codes above 127 from turning negative. Each key counts from the previous
  // one: three keys at 0.2 come after 0.2, 0.4 and 0.6 seconds.
  for (unsigned char c : text) spaeter([this, c] { form1_taste(sp, 1, c); }, abstand);
}

void Rundenspiel::superspiel_wahl(const std::string& buchstaben) {
  if (buchstaben.empty()) return;
  wenn([this] { return sp.form2.geladen && s.buchst_wahl == -1; },
       [this, buchstaben] {
         char c = buchstaben[0];
         if (const char* k = std::strchr(konsonanten, c))
           form2_buchst_klick(sp, static_cast<int>(k - konsonanten));
         else
           form2_vokal_klick(sp, vokal_index(c));
         // The next letter is queued only after this click has run, so one wait cannot receive two
         // letters.
         superspiel_wahl(buchstaben.substr(1));
       });
}

void Rundenspiel::weiter(double nach) {
  wenn([this] { return sp.ergebnis.sichtbar; }, [this] { ergebnis_befehl1_klick(sp); }, nach);
}

void Rundenspiel::drehen() {
  t.ereignis([this] { form1_knopf_klick(sp, Form1Knopf::drehen, 0); });
}

void Rundenspiel::kaufen() {
  t.ereignis([this] { form1_knopf_klick(sp, Form1Knopf::kaufen, 0); });
}

void Rundenspiel::loesen() {
  t.ereignis([this] { form1_knopf_klick(sp, Form1Knopf::loesen, 0); });
}

long Rundenspiel::gespielt(const std::string& befehl) const {
  return static_cast<long>(std::count(t.klang.log.begin(), t.klang.log.end(), befehl));
}

}  // namespace zauber::sim
