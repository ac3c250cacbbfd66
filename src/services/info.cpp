/*
 * Drafts the info window, fills it with the display check and holds the caller while it is open.
 * info_zeigen loads and shows it, then waits until info_befehl1_klick clears the flags in sp.form4
 * that the wait condition reads. farbtiefe_abfragen goes through the same loading, so it too can
 * set the program folder and start the sound.
 */
#include "services/info.h"

#include "spiel.h"
#include "game/text.h"
#include "services/fenstersystem.h"

namespace zauber {
namespace {

Beschriftung feld(int l, int o, int b, int h, const char* text) {
  Beschriftung x;
  platzieren(x, l, o, b, h);
  x.text = T(text);
  x.schrift.fett = true;
  x.transparent = false;
  x.farbe = fenstertext;
  return x;
}

}  // namespace

Form4 form4_entwurf() {
  Form4 f;
  f.titel = T("Zaubertafel für Windows - Info");
  f.sspanel[1] = feld(1080, 120, 4575, 495, "Zaubertafel für Windows");
  f.sspanel[1].schrift.groesse = 12;
  f.sspanel[2] = feld(120, 600, 6735, 495, "Drei Spieler, ein Glücksrad und viele Rätsel – viel Spaß!");
  f.sspanel[3] = feld(1680, 1080, 3315, 375, "Drehen, raten, lösen!");
  f.sspanel[4] = feld(1680, 1560, 3315, 675, "Nur wer die Tafel löst, behält das Geld der Runde.");
  f.sspanel[5] = feld(120, 2400, 2175, 1035, "Nach drei Runden: Superspiel für alle und Bonusrunde für den Besten.");
  f.sspanel[6] = feld(2400, 2400, 2175, 1035, "Fortschritt unter Windows 95: Truecolor- u. Soundsupport !");
  f.sspanel[7] = feld(4680, 2400, 2175, 1035, "Endlich: Viele Optionen bequem verändern; einfache Bedienung");
  for (int i = 1; i <= 7; ++i) f.sspanel[i].ausrichtung = Ausrichtung::mitte;
  f.befehl1.beschriftung = "Hier gehts los !";
  f.befehl1.schrift.fett = true;
  platzieren(f.befehl1, 5160, 1560, 1695, 615);
  f.bezeichnung8 = feld(120, 3600, 3015, 315, "");
  f.bezeichnung10 = feld(3240, 3600, 3615, 315, "");
  f.bezeichnung9 = feld(120, 4020, 3015, 615, "");
  f.bezeichnung11 = feld(3240, 4020, 3615, 615, "");
  return f;
}

void info_laden(Spiel& sp) {
  // An earlier farbtiefe_abfragen may have loaded the window already; showing it then repeats
  // neither the sound nor the check. Closing clears geladen, so the next call loads afresh.
  if (sp.form4.geladen) return;
  // The fresh draft overwrites the whole form, flags included, so geladen can only be set after
  // it.
  Form4& f = sp.form4 = form4_entwurf();
  f.geladen = true;
  Spielstand& s = sp.s;
  s.programmverzeichnis = sp.fs.arbeitsverzeichnis();
  if (s.opt_musik == 1 && s.info_gezeigt == 1) sp.toene.ton_spielen("info");

  bool klein = kleiner_bildschirm(sp.fs);
  f.links = klein ? 1000 : 2000;
  // Half of the left edge: 500 on a small screen, 1000 otherwise.
  f.oben = f.links / 2;

  int h = sp.fs.aufloesung_horizontal();
  int v = sp.fs.aufloesung_vertikal();
  int tiefe = sp.fs.farbtiefe();
  f.bezeichnung8.text = T("aktuelle Auflösung: ") + mit_vorzeichenstelle(h) + " * " + mit_vorzeichenstelle(v);
  f.bezeichnung9.text = h == 800 ? T("Auflösung OK !") : T("Auflösung 800*600 ist schöner !");
  f.bezeichnung10.text = T("Farbmodus: ") + mit_vorzeichenstelle(tiefe) + " Bit";
  f.bezeichnung11.text = tiefe > 9 ? T("Der Farbmodus ist OK !")
                                   : T("Die Grafik wurde eingeschränkt - Bitte unbedingt Hicolor-Modus einstellen !");
  // Replaces the text chosen just above: a depth of 4 ends with this one, while 8 and 9 keep the
  // Hicolor advice.
  if (tiefe < 8)
    f.bezeichnung11.text = T("16-Farben-Modus ist eingestellt - sofort auf 256 Farben oder mehr ändern !");
}

void info_zeigen(Spiel& sp) {
  info_laden(sp);
  sp.form4.sichtbar = true;
  sp.form4.modal = true;
  sp.fs.abgleichen();
  // Either flag ends the wait, so hiding the window is enough even if it stays loaded.
  sp.ablauf.warten_bis([&] { return !sp.form4.geladen || !sp.form4.sichtbar; });
}

void info_befehl1_klick(Spiel& sp) {
  sp.form4.geladen = false;
  sp.form4.sichtbar = false;
  sp.form4.modal = false;
}

int farbtiefe_abfragen(Spiel& sp) {
  info_laden(sp);
  return sp.fs.farbtiefe();
}

}  // namespace zauber
