#include "turns/zug.h"

#include "game/text.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/auswahlzeit.h"
#include "zugang/worte.h"

namespace zauber {

namespace {

void unterstrichen(Form1& f, int spieler, bool an) {
  f.name_anzeige[spieler - 1].schrift.unterstrichen = an;
  f.name_anzeige[spieler + 2].schrift.unterstrichen = an;
}

}  // namespace

void zug_wechseln(Spiel& sp) {
  Spielstand& s = sp.s;
  unterstrichen(sp.form1, s.am_zug, false);
  s.am_zug = s.am_zug >= 3 || s.am_zug < 1 ? std::int16_t{1} : static_cast<std::int16_t>(s.am_zug + 1);
  unterstrichen(sp.form1, s.am_zug, true);
  sp.chronik.am_zug(s.am_zug);
}

bool computername_am_zug(const Spiel& sp) {
  int k = sp.s.am_zug;
  if (k < 1 || k > 3) return false;
  // The computer's clock plays only a name that begins with it; a name that
  // merely contains it ("Mein Computer") is a person's, or nobody could move.
  return computername(sp.form1.name_anzeige[k - 1].text);
}

void knoepfe_auffrischen(Spiel& sp) {
  if (computername_am_zug(sp)) return;
  Form1& f = sp.form1;
  f.drehen.aktiv = true;
  f.kaufen.aktiv = sp.s.rundenpunkte[sp.s.am_zug] >= sp.s.vokalpreis;
  f.loesen.aktiv = true;
}

bool hat_extradreh(const Spiel& sp) {
  int k = sp.s.am_zug;
  return k >= 1 && k <= 3 && sp.form1.anzeige1[k - 1].sichtbar;
}

void extradreh_abgeben(Spiel& sp) { sp.form1.anzeige1[sp.s.am_zug - 1].sichtbar = false; }

void extradreh_frage(Spiel& sp, const char* frage) {
  // The box may cover the wheel.
  sp.form1_lokal.zeiger_weg = 1;
  if (sp.fs.meldung(T(frage), meldungstitel, Knoepfe::ja_nein, Symbol::frage) == Antwort::ja)
    extradreh_abgeben(sp);
  else
    zug_wechseln(sp);
}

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

void punkte_anzeigen(Spiel& sp, int k) { sp.form1.punkte_anzeige[k - 1].text = std::to_string(sp.s.rundenpunkte[k]); }

void meldung_zeigen(Spiel& sp, std::string text) {
  sp.form1.bezeichnung1.text = text;
  sp.chronik.meldung(std::move(text));
}

}  // namespace zauber
