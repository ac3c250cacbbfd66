/*
 * Holds the shared turn state and the steps that people's and the computer's moves are built from.
 * The token, money and button helpers act on whoever am_zug names at that moment, so order
 * matters: money is booked before the turn can pass, and knoepfe_auffrischen runs after it.
 */
#include "turns/zug.h"

#include "board/tafel.h"
#include "game/text.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/auswahlzeit.h"
#include "zugang/worte.h"

namespace zauber {

void am_zug_setzen(Spiel& sp, int k) {
  sp.s.am_zug = static_cast<std::int16_t>(k);
  unterstreichen(sp.form1, k);
  sp.chronik.am_zug(k);
}

void zug_wechseln(Spiel& sp) {
  const int k = sp.s.am_zug;
  // Player 3 wraps to 1, and a value outside 1 to 3 also leads to 1, so the result is a valid
  // player.
  am_zug_setzen(sp, k >= 3 || k < 1 ? 1 : k + 1);
}

bool computername_am_zug(const Spiel& sp) {
  int k = sp.s.am_zug;
  if (k < 1 || k > 3) return false;
  // The computer's clock plays only a name that begins with it; a name that
  // merely contains it ("Mein Computer") is a person's, or nobody could move.
  return computername(sp.form1.name_anzeige[k - 1].text);
}

void knoepfe_auffrischen(Spiel& sp) {
  Form1& f = sp.form1;
  const bool mensch = !computername_am_zug(sp);
  f.drehen.aktiv = mensch;
  // Money equal to the price is enough here, whereas the computer's own choice in entscheiden
  // needs more than the price.
  f.kaufen.aktiv = mensch && sp.s.rundenpunkte[sp.s.am_zug] >= sp.s.vokalpreis;
  f.loesen.aktiv = mensch;
}

bool hat_extradreh(const Spiel& sp) { return extradreh(sp.form1, sp.s.am_zug); }

void extradreh_geben(Spiel& sp) { extradreh_setzen(sp.form1, sp.s.am_zug, true); }

void extradreh_abgeben(Spiel& sp) { extradreh_setzen(sp.form1, sp.s.am_zug, false); }

void extradrehs_verfallen(Spiel& sp) {
  for (int k = 1; k <= 3; ++k) extradreh_setzen(sp.form1, k, false);
}

void extradreh_frage(Spiel& sp, const char* frage) {
  // The box may cover the wheel.
  sp.form1_lokal.zeiger_weg = 1;
  if (sp.fs.meldung(T(frage), meldungstitel, Knoepfe::ja_nein, Symbol::frage) == Antwort::ja) {
    extradreh_abgeben(sp);
    sp.chronik.zug(Geschehen::Art::extradreh, sp.s.am_zug);
  } else
    zug_wechseln(sp);
}

// Changes only the token or the turn; the callers refresh the action buttons afterwards.
void pech(Spiel& sp, const char* frage) {
  if (hat_extradreh(sp))
    extradreh_frage(sp, frage);
  else
    zug_wechseln(sp);
}

void zuege_aufraeumen(Spiel& sp) {
  Form1& f = sp.form1;
  auswahlzeit_stoppen(sp);
  for (auto& k : f.buchst) k.aktiv = false;
  for (auto& k : f.vokalfeld) k.aktiv = false;
  f.kaufen.aktiv = false;
  f.fokus_kachel = -1;
  f.tastenpuffer.clear();
  for (auto& b : f.bild1) b.markiert = false;
  f.minimiert = false;
  sp.s.buchst_wahl = -1;
}

// Counts tiles that already show the letter too, so a repeated consonant scores hits again;
// konsonant_werten sets them to 0 itself.
int buchstabe_eintragen(Spiel& sp, char l) {
  Spielstand& s = sp.s;
  int treffer = 0;
  for (int p = 0; p < 12; ++p)
    for (int k = 1; k <= 4; ++k) {
      const std::string& zeile = puzzlezeile(s, k, s.runde);
      if (p < static_cast<int>(zeile.size()) && zeile[p] == l && p < static_cast<int>(s.tafelzeile[k].size())) {
        s.tafelzeile[k][p] = l;
        ++treffer;
      }
    }
  return treffer;
}

int buchstabe_nehmen(Spiel& sp, const Knopf& knopf) {
  const char l = knopf.beschriftung.at(0);
  sp.s.such_buchstabe = std::string(1, l);
  int treffer = buchstabe_eintragen(sp, l);
  buchstaben_zeigen(sp);
  return treffer;
}

// Whoever needs to know if the letter was named before must ask genannt before this call.
void als_genommen(Spiel& sp, Knopf& knopf) {
  if (sp.s.opt_tablett == 1) knopf.sichtbar = false;
  als_genannt(knopf);
}

// With 3 left, 2 hits leave 1 and give false; one more gives true. The test is for exactly 0, so
// repeated letters must come in as 0 hits or the count would run below it.
bool konsonanten_abziehen(Spiel& sp, int treffer) {
  std::int16_t& rest = sp.s.rest_konsonanten[sp.s.runde];
  rest = static_cast<std::int16_t>(rest - treffer);
  return rest == 0;
}

void rundengeld_buchen(Spiel& sp, int betrag) {
  sp.s.rundenpunkte[sp.s.am_zug] += betrag;
  punkte_anzeigen(sp, sp.s.am_zug);
}

void punkte_anzeigen(Spiel& sp, int k) { sp.form1.punkte_anzeige[k - 1].text = std::to_string(sp.s.rundenpunkte[k]); }

// The label takes its copy first, because the move may leave text empty.
void meldung_zeigen(Spiel& sp, std::string text) {
  sp.form1.bezeichnung1.text = text;
  sp.chronik.meldung(std::move(text));
}

}  // namespace zauber
