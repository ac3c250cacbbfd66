#include "turns/drehen.h"

#include <algorithm>
#include <cmath>

#include "board/rad.h"
#include "board/tafel.h"
#include "game/text.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/auswahlzeit.h"
#include "turns/zug.h"

namespace zauber {

double teilschritt_dauer(int j, int n, int v, int faktor) {
  double x = static_cast<double>(faktor) * v * j / n;
  double iterationen = x * x < 1 ? 0 : std::floor(x * x);
  return std::max(bildzeit, iterationen * iterationsdauer);
}

double drehdauer(int n, int v, int faktor) {
  double summe = 0;
  for (int j = 1; j <= n; ++j) summe += 5 * teilschritt_dauer(j, n, v, faktor);
  return summe;
}

int drehschritte(Spiel& sp) {
  int r = static_cast<int>(sp.zufall.ziehen(5)) + 4;
  double gehalten = sp.fs.uhr() - sp.form1_lokal.drueckzeit;
  double n = std::floor(50 * gehalten) + r;
  if (n > 50) return static_cast<int>(sp.zufall.ziehen(10)) + 39;
  return static_cast<int>(n);
}

void zeiger_drehen(Spiel& sp, int n, int faktor) {
  Spielstand& s = sp.s;
  Form1Lokal& z = sp.form1_lokal;
  const Punkt c = zeiger_ursprung(s.kleinbild);
  // Cleared also when a new game unwinds the spin.
  struct Lauf {
    bool& dreht;
    ~Lauf() { dreht = false; }
  } lauf{z.dreht = true};
  // Each pause ends at a deadline reckoned from the start, so a late wake-up
  // on a busy machine is made up by the next one and the spin keeps its length.
  double frist = sp.fs.uhr();
  for (int j = 1; j <= n; ++j) {
    sp.toene.ton_spielen("rattata");
    sp.ablauf.ereignisse_zulassen();
    for (int teil = 1; teil <= 5; ++teil) {
      sp.ablauf.ereignisse_zulassen();
      frist += teilschritt_dauer(j, n, s.rad_verzoegerung, faktor);
      sp.ablauf.pause(frist - sp.fs.uhr());
      double a = teil * 0.06 + z.radposition * 6.28318 / 24 - 0.15;
      // The skin draws the one line from this end point; nothing to erase.
      z.zeiger_weg = 0;
      z.zeiger_x = c.x + 2000 * std::cos(a);
      z.zeiger_y = static_cast<std::int16_t>(std::lround(c.y - 2000 * std::sin(a)));
    }
    z.radposition = z.radposition >= 23 ? std::int16_t{0} : static_cast<std::int16_t>(z.radposition + 1);
  }
}

void drehen_maus_runter(Spiel& sp) { sp.form1_lokal.drueckzeit = sp.fs.uhr(); }

void buchst_klick(Spiel& sp, int i) { sp.s.buchst_wahl = static_cast<std::int16_t>(i); }

namespace {

void konsonant_werten(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  Knopf& knopf = f.buchst[static_cast<std::size_t>(s.buchst_wahl)];
  int treffer = buchstabe_nehmen(sp, knopf);
  // A letter named before in this round stands on the board already.
  const bool schon = genannt(knopf);
  if (schon) treffer = 0;
  rundengeld_buchen(sp, treffer * s.gedreht_wert);
  sp.chronik.zug(Geschehen::Art::konsonant, s.am_zug, knopf.beschriftung.at(0), schon ? -1 : treffer,
                 treffer * s.gedreht_wert);
  sp.toene.ton_stoppen("ticken");
  if (treffer == 0) {
    sp.toene.ton_spielen("nichtdrin");
    pech(sp);
  }
  als_genommen(sp, knopf);
  const bool keiner_mehr = konsonanten_abziehen(sp, treffer);
  s.buchst_wahl = -1;
  if (keiner_mehr) {
    sp.toene.ton_stoppen("ticken");
    sp.toene.ton_spielen("keinkonsonantmehr");
  }
}

// The consonant choice on an amount field. False when the time ran out.
bool konsonant_waehlen(Spiel& sp, const std::string& feld) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  s.gedreht_wert = static_cast<std::int16_t>(feldwert(feld));
  f.gedreht.text = std::to_string(s.gedreht_wert);
  sp.chronik.zug(Geschehen::Art::radfeld, s.am_zug, 0, 0, s.gedreht_wert, feld);
  for (auto& k : f.buchst) k.aktiv = true;
  s.buchst_wahl = -1;
  auswahlzeit_starten(sp);
  sp.ablauf.warten_bis([&] { return s.buchst_wahl != -1 || !f.zeit2.aktiv; });
  if (s.buchst_wahl == -1) return false;
  auswahlzeit_stoppen(sp);
  konsonant_werten(sp);
  return true;
}

}  // namespace

void drehen_klick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form1& f = sp.form1;
  f.drehen.aktiv = false;
  if (s.runde < 1 || s.runde > 3 || s.rest_konsonanten[s.runde] == 0) return;
  f.kaufen.aktiv = false;
  f.loesen.aktiv = false;

  zeiger_drehen(sp, drehschritte(sp), faktor_mensch);

  const std::string feld = s.radfeld[static_cast<std::size_t>(sp.form1_lokal.radposition)];
  if (feld == "AUSSETZEN" || feld == "BANKR" || feld == "EXTRADREH")
    sp.chronik.zug(Geschehen::Art::radfeld, s.am_zug, 0, 0, 0, feld);
  if (feld == "AUSSETZEN" || feld == "BANKR") {
    sp.toene.ton_spielen("leider");
    if (feld == "BANKR") {
      meldung_zeigen(sp, "Sie sind leider bankrott !");
      s.rundenpunkte[s.am_zug] = 0;
      punkte_anzeigen(sp, s.am_zug);
    } else {
      meldung_zeigen(sp, T("Sie müssen leider aussetzen !"));
    }
    pech(sp);
  } else if (feld == "EXTRADREH") {
    meldung_zeigen(sp, "Sie haben einen Extradreh!");
    extradreh_geben(sp);
  } else if (!konsonant_waehlen(sp, feld)) {
    return;  // the choice timer passed the turn and set the buttons
  }
  knoepfe_auffrischen(sp);
  for (auto& k : f.buchst) k.aktiv = false;
}

}  // namespace zauber
