/*
 * Runs the main window's life and passes its input on. programm_starten sets up timers and
 * requests, then loads and shows the window inside one event; loading fills sp.form1 from the
 * design and the game state, and showing activates and paints it. Clicks, keys and menu entries
 * mostly go straight to the turn, option or help code. A new game reaches neues_spiel by two ways:
 * a request through sp.ablauf, or the flag neustart_faellig, which the next activation takes up.
 */
#include "board/hauptfenster.h"

#include "board/neues_spiel.h"
#include "board/rad.h"
#include "board/tasten.h"
#include "board/tafel.h"
#include "hilfe/anzeige.h"
#include "spiel.h"
#include "options/form3.h"
#include "options/optionen.h"
#include "raetsel/form5_fenster.h"
#include "results/spielende.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "services/fenstersystem.h"
#include "turns/auswahlzeit.h"
#include "turns/computer.h"
#include "turns/drehen.h"
#include "turns/loesen.h"
#include "turns/rundenende.h"
#include "turns/vokal.h"

namespace zauber {

void programm_starten(Spiel& sp) {
  sp.ablauf.zeitplan.anmelden(sp.form1.zeit1);
  sp.ablauf.zeitplan.anmelden(sp.form1.zeit2);
  // The end of a demonstration unwinds as a new game does.
  sp.ablauf.bei_neustart = [&sp] {
    if (!vorfuehrung_abschliessen(sp)) neues_spiel(sp);
  };
  sp.ablauf.bei_ende = [&sp] { sp.toene.toene_schliessen(); };
  // Has to be read before the window is loaded, because hauptfenster_laden copies it into the
  // menu's check mark.
  sp.anzeige.hinweiszeile = anzeige_lesen().hinweiszeile;
  sp.ablauf.ereignis([&sp] {
    hauptfenster_laden(sp);
    hauptfenster_zeigen(sp);
  });
}

void hauptfenster_laden(Spiel& sp) {
  Spielstand& s = sp.s;
  // The assignment overwrites the whole record, so ticks, marks and `geladen` are set after it.
  // The object itself stays in place, and with it the timers that programm_starten registered.
  Form1& f = sp.form1 = form1_entwurf();
  f.geladen = true;
  f.zeit1.tick = [&sp] { computer_tick(sp); };
  f.zeit2.tick = [&sp] { zeit2_tick(sp); };
  f.hinweiszeile.markiert = sp.anzeige.hinweiszeile;
  f.vollbild.markiert = sp.anzeige.vollbild;

  if (kleiner_bildschirm(sp.fs) && s.kleinbild == 0) {
    s.kleinbild = 1;
    form1_kleinbild(f);
  }

  // Options are read only while no round is running, so a reload during a game keeps its state.
  // This comes before the names and colours, which are copied from `s`.
  if (s.runde == 0) optionen_lesen(s, sp.fs);
  // The players' own names, colours and money rather than the designed
  // placeholders "Spieler1" and "Punkte - Spieler1".
  spieler_anzeigen(sp);
  farben_anwenden(sp);

  int tiefe = farbtiefe_abfragen(sp);
  // Clearing the name here, ahead of the check below, also skips the test of the picture: a depth
  // of 8 clears it, 10 keeps it.
  if (tiefe < 10) s.hintergrundbild.clear();

  if (s.runde == 0) {
    if (!s.hintergrundbild.empty()) {
      // A result other than 0 is the number of the runtime error to report; the window then goes
      // without a picture.
      if (int nr = sp.fs.bild_pruefen(s.hintergrundbild))
        fehler_melden(sp.fs, 1, Laufzeitfehler(nr, s.hintergrundbild));
      else
        f.hintergrundbild = s.hintergrundbild;
    }
    for (auto& b : f.bild1) b.schrift.groesse = s.schriftgroesse;
  }
  for (auto& a : f.anzeige1) a.bild = pfad_aufloesen("EXTRA.BMP");

  sp.zufall.saeen_aus_uhr(sp.fs.tageszeit());
  radfarben_bauen(s);
  sp.toene.toene_oeffnen();

  // A 1 already set at this point skips the greeting. It appears before hauptfenster_zeigen marks
  // the window visible.
  if (s.info_gezeigt != 1) {
    sp.fs.abgleichen();
    info_zeigen(sp);
  }
  s.info_gezeigt = 1;
}

void hauptfenster_zeigen(Spiel& sp) {
  sp.form1.sichtbar = true;
  sp.fs.abgleichen();
  hauptfenster_aktiviert(sp);
  hauptfenster_neu_zeichnen(sp);
}

// Stops both timers along with hiding the window. The rest of the record stays until the next load
// overwrites it, and form1_lokal is kept.
void hauptfenster_entladen(Spiel& sp) {
  sp.form1.geladen = false;
  sp.form1.sichtbar = false;
  sp.form1.zeit1.aktiv = false;
  sp.form1.zeit2.aktiv = false;
}

void hauptfenster_aktiviert(Spiel& sp) {
  sp.form1_lokal.zeiger_weg = 1;
  if (sp.s.neustart_faellig == 1) {
    // Cleared before the call, so an activation that comes while the new game is being set up does
    // not start another.
    sp.s.neustart_faellig = 0;
    neues_spiel(sp);
  }
}

void hauptfenster_groesse(Spiel& sp, int breite_twips, bool minimiert) {
  // `form1.minimiert` is what the game asks of the window, not what the
  // window manager did: written back, a late answer would undo the request.
  if (breite_twips < 3000 || minimiert) sp.form1_lokal.zeiger_weg = 1;
}

void hauptfenster_neu_zeichnen(Spiel& sp) {
  rad_zeichnen(sp, false);
  buchstaben_zeigen(sp);
}

// `index` counts only for the two letter groups; the action buttons ignore it. Whether the button
// is enabled is not tested here.
void form1_knopf_klick(Spiel& sp, Form1Knopf knopf, int index) {
  switch (knopf) {
    case Form1Knopf::buchst: buchst_klick(sp, index); break;
    case Form1Knopf::vokalfeld: vokalfeld_klick(sp, index); break;
    case Form1Knopf::drehen: drehen_klick(sp); break;
    case Form1Knopf::kaufen: kaufen_klick(sp); break;
    case Form1Knopf::loesen: loesen_klick(sp); break;
  }
}

void form1_drehen_maus_runter(Spiel& sp) { drehen_maus_runter(sp); }
void form1_flaeche_klick(Spiel& sp) { hintergrund_klick(sp); }

void form1_taste(Spiel& sp, int kachel, int zeichen) {
  // kachel_taste is not told the tile, so the focus must be set first.
  sp.form1.fokus_kachel = kachel;
  kachel_taste(sp, zeichen);
}

void form1_zeichen(Spiel& sp, int zeichen) {
  Form1& f = sp.form1;
  if (!f.loesung_eingabe) {
    if (auto k = buchstabenknopf(f.buchst, f.vokalfeld, zeichen)) {
      form1_knopf_klick(sp, k->vokal ? Form1Knopf::vokalfeld : Form1Knopf::buchst, k->index);
      return;
    }
  }
  // A character that clicked no letter button ends here. With no tile focused, typing a solution
  // starts at tile 1, which form1_taste then makes the focused one; outside a solution the
  // character is dropped.
  if (f.loesung_eingabe || f.fokus_kachel >= 0) form1_taste(sp, f.fokus_kachel >= 0 ? f.fokus_kachel : 1, zeichen);
}

bool form1_zugangstaste(Spiel& sp, int zeichen) {
  Form1& f = sp.form1;
  const std::pair<const Knopf*, Form1Knopf> knoepfe[] = {
      {&f.drehen, Form1Knopf::drehen}, {&f.kaufen, Form1Knopf::kaufen}, {&f.loesen, Form1Knopf::loesen}};
  for (const auto& [k, art] : knoepfe)
    if (zugangstaste_trifft(*k, zeichen)) {
      form1_knopf_klick(sp, art, 0);
      return true;
    }
  return false;
}

// Only asks for the new game; the bei_neustart handler from programm_starten carries it out.
void menue_neues_spiel(Spiel& sp) { sp.ablauf.neustart_anfordern(); }

void menue_hiscoreliste(Spiel& sp) { hiscore_liste_zeigen(sp); }

void menue_ende(Spiel& sp) { sp.ablauf.ende_anfordern(); }

void menue_spieloptionen(Spiel& sp) {
  // The call returns once the options window is closed. Activating the main window afterwards is
  // what takes up a neustart_faellig set by then; a hidden window is left alone.
  if (spieloptionen_oeffnen(sp) && sp.form1.sichtbar) hauptfenster_aktiviert(sp);
}

void menue_eigene_raetsel(Spiel& sp) {
  if (eigene_raetsel_oeffnen(sp) && sp.form1.sichtbar) hauptfenster_aktiviert(sp);
}

void menue_programminfo(Spiel& sp) {
  info_zeigen(sp);
  if (sp.form1.sichtbar) hauptfenster_aktiviert(sp);
}

void menue_spielregeln(Spiel& sp) {
  regeln_zeigen(sp);
  if (sp.form1.sichtbar) hauptfenster_aktiviert(sp);
}

void menue_hinweiszeile(Spiel& sp) {
  sp.anzeige.hinweiszeile = !sp.anzeige.hinweiszeile;
  sp.form1.hinweiszeile.markiert = sp.anzeige.hinweiszeile;
  // Written after the switch, so the file gets the new value. vollbild_umschalten, by contrast,
  // changes only the setting in memory and the mark.
  anzeige_schreiben(sp.anzeige, sp.fs);
}

void menue_vollbild(Spiel& sp) { vollbild_umschalten(sp); }

void vollbild_umschalten(Spiel& sp) {
  sp.anzeige.vollbild = !sp.anzeige.vollbild;
  sp.form1.vollbild.markiert = sp.anzeige.vollbild;
}

}  // namespace zauber
