#include "turns/computer.h"

#include <cstring>
#include <string>

#include "board/rad.h"
#include "board/tafel.h"
#include "game/text.h"
#include "spiel.h"
#include "turns/drehen.h"
#include "turns/rundenende.h"
#include "turns/zug.h"

namespace zauber {

namespace {

enum class Aktion { drehen, kaufen, loesen };

struct Staerke {
  int bereich;  // L: the draw runs from 1 to L
  int schwelle;  // H: solving is considered below this many hidden consonants
};

// Index 0 unused; the strength runs from 1 to 3.
constexpr Staerke staerken[] = {{0, 0}, {10, 1}, {3, 2}, {2, 4}};

std::int16_t& rest(Spiel& sp) { return sp.s.rest_konsonanten[sp.s.runde]; }

void setzen(Spiel& sp, const char* text_utf8, char buchstabe = 0) {
  std::string t = T(text_utf8);
  if (buchstabe) t += buchstabe;
  meldung_zeigen(sp, std::move(t));
}

// A miss costs the turn unless a token is held, which is then used up.
// Returns whether the turn is kept.
bool fehlgriff(Spiel& sp) {
  if (hat_extradreh(sp)) {
    extradreh_abgeben(sp);
    sp.chronik.zug(Geschehen::Art::extradreh, sp.s.am_zug);
    return true;
  }
  return false;
}

// After a letter: a miss sounds and costs the turn unless a token is used;
// either way the computer waits a tick before it acts again.
void gewertet(Spiel& sp, int treffer) {
  bool behalten = false;
  if (treffer == 0) {
    sp.toene.ton_spielen("nichtdrin");
    behalten = fehlgriff(sp);
  }
  sp.s.comp_bereit = 0;
  if (treffer == 0 && !behalten) zug_wechseln(sp);
}

void kaufen(Spiel& sp, int v) {
  Knopf& knopf = sp.form1.vokalfeld[static_cast<std::size_t>(v)];
  als_genommen(sp, knopf);
  setzen(sp, "Der Computer kauft das ", knopf.beschriftung.at(0));
  int treffer = buchstabe_nehmen(sp, knopf);
  rundengeld_buchen(sp, -sp.s.vokalpreis);
  sp.chronik.zug(Geschehen::Art::vokal, sp.s.am_zug, knopf.beschriftung.at(0), treffer, sp.s.vokalpreis);
  gewertet(sp, treffer);
  knoepfe_auffrischen(sp);
}

// Returns false when the solve ended the normal rounds.
bool loesen(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  // The missing letters are printed a little higher than uncovered ones;
  // the board lines themselves stay as they are.
  for (int l = 1; l <= 4; ++l)
    for (int c = 0; c < 12; ++c) {
      if (s.tafelzeile[l].size() <= static_cast<std::size_t>(c) || s.tafelzeile[l][c] != '.') continue;
      const std::string& zeile = puzzlezeile(s, l, s.runde);
      if (zeile.size() <= static_cast<std::size_t>(c)) continue;
      Bildfeld& b = f.bild1[static_cast<std::size_t>(12 * (l - 1) + c)];
      b.druck_x = 30;
      b.druck_y = -70;
      b.gedruckt = std::string(1, zeile[c]);
      sp.chronik.aufgedeckt(1, 12 * (l - 1) + c, zeile[c]);
    }
  setzen(sp, "Der Computer hat aufgelöst!");
  s.comp_bereit = 0;
  bool letzte = s.runde == 3;
  runde_beenden(sp);
  return !letzte;
}

// The first consonant of the fixed order that nobody named in this round.
int naechster_konsonant(const Form1& f) {
  for (const char* p = computer_konsonanten; *p; ++p) {
    const char* q = std::strchr(konsonanten, *p);
    if (!q) continue;
    const Knopf& k = f.buchst[static_cast<std::size_t>(q - konsonanten)];
    if (!genannt(k)) return static_cast<int>(q - konsonanten);
  }
  return -1;
}

void konsonant_nennen(Spiel& sp, int i) {
  Spielstand& s = sp.s;
  Knopf& knopf = sp.form1.buchst[static_cast<std::size_t>(i)];
  als_genommen(sp, knopf);
  setzen(sp, "Der Computer nimmt das ", knopf.beschriftung.at(0));
  int treffer = buchstabe_nehmen(sp, knopf);
  rundengeld_buchen(sp, treffer * s.gedreht_wert);
  sp.chronik.zug(Geschehen::Art::konsonant, s.am_zug, knopf.beschriftung.at(0), treffer, treffer * s.gedreht_wert);
  gewertet(sp, treffer);
  if (konsonanten_abziehen(sp, treffer)) sp.toene.ton_spielen("keinkonsonantmehr");
  s.buchst_wahl = -1;
}

void drehen(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  sp.ablauf.ereignisse_zulassen();
  int n = static_cast<int>(sp.zufall.ziehen(40)) + 9;
  zeiger_drehen(sp, n, faktor_computer);

  const std::string feld = s.radfeld[static_cast<std::size_t>(sp.form1_lokal.radposition)];
  sp.chronik.zug(Geschehen::Art::radfeld, s.am_zug, 0, 0, feldwert(feld), feld);
  if (feld == "AUSSETZEN") {
    setzen(sp, "Der Computer muß aussetzen !");
    if (!fehlgriff(sp)) {
      s.comp_bereit = 0;
      zug_wechseln(sp);
    }
  } else if (feld == "BANKR") {
    setzen(sp, "Der Computer ist bankrott !");
    if (!fehlgriff(sp)) {
      s.rundenpunkte[s.am_zug] = 0;
      punkte_anzeigen(sp, s.am_zug);
      s.comp_bereit = 0;
      zug_wechseln(sp);
    }
  } else if (feld == "EXTRADREH") {
    setzen(sp, "Der Computer hat einen Extradreh !");
    extradreh_geben(sp);
  } else {
    s.gedreht_wert = static_cast<std::int16_t>(feldwert(feld));
    f.gedreht.text = std::to_string(s.gedreht_wert);
    int i = naechster_konsonant(f);
    if (i >= 0) {
      konsonant_nennen(sp, i);
    } else {
      // Cannot happen while a consonant is hidden; never stall the game on it.
      s.comp_bereit = 0;
      zug_wechseln(sp);
    }
  }
  knoepfe_auffrischen(sp);
  for (auto& k : f.buchst) k.aktiv = false;
}

Aktion entscheiden(Spiel& sp, int& vokal) {
  Spielstand& s = sp.s;
  Aktion a = Aktion::drehen;
  if (s.spielstaerke >= 1 && s.spielstaerke <= 3) {
    const Staerke& st = staerken[s.spielstaerke];
    auto m = sp.zufall.ziehen(st.bereich);
    if (rest(sp) < st.schwelle && m == 2) a = Aktion::loesen;
  }
  vokal = static_cast<int>(sp.zufall.ziehen(5)) - 1;
  auto c = sp.zufall.ziehen(2);
  if (s.rundenpunkte[s.am_zug] > s.vokalpreis && c == 1 &&
      !genannt(sp.form1.vokalfeld[static_cast<std::size_t>(vokal)]))
    a = Aktion::kaufen;
  if (rest(sp) == 0 && a == Aktion::drehen) a = Aktion::loesen;
  return a;
}

}  // namespace

void computer_tick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  // A person is to act: the tick keeps its beat and costs nothing else.
  if (s.runde < 1 || s.runde > 3 || !computername_am_zug(sp)) {
    sp.ablauf.nichts_geaendert();
    return;
  }
  if (s.opt_computergegner == 0) {
    zug_wechseln(sp);
    knoepfe_auffrischen(sp);
    return;
  }
  f.drehen.aktiv = false;
  f.loesen.aktiv = false;
  f.kaufen.aktiv = false;
  if (s.comp_bereit == 0) {
    s.comp_bereit = 1;
    return;
  }
  f.zeit1.aktiv = false;
  f.zeit2.aktiv = false;

  int vokal = 0;
  switch (entscheiden(sp, vokal)) {
    case Aktion::kaufen:
      kaufen(sp, vokal);
      break;
    case Aktion::loesen:
      if (!loesen(sp)) return;  // the main window is gone; the super game follows
      break;
    case Aktion::drehen:
      drehen(sp);
      break;
  }
  s.such_buchstabe.clear();
  buchstaben_zeigen(sp);
  f.zeit1.aktiv = true;
}

}  // namespace zauber
