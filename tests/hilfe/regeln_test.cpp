// The rules window: the numbers of the settings as they are when it opens,
// and opening it anywhere starts, breaks or plays nothing.
#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "hilfe/regeln.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel_fixture.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

std::string ganz(const std::vector<Regelabschnitt>& r) {
  std::string a;
  for (const auto& ab : r) {
    a += u(ab.ueberschrift) + "\n";
    for (const auto& p : ab.absaetze) a += u(p) + "\n";
  }
  return a;
}

bool steht(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

}  // namespace

TEST(Regeln, ZeigenDieEinstellungenBeimOeffnen) {
  Rundenspiel r;
  // Two options changed in the options' record, as the options window leaves them.
  r.s.vokalpreis = 450;
  r.s.zeit_auswahl = 7;
  r.s.superspiel_konsonanten = 4;
  r.s.zeit_superspiel = 90;
  r.s.zeit_bonusrunde = 25;
  r.s.spielstaerke = 3;
  std::string gelesen;
  r.spaeter([&] {
    gelesen = ganz(r.sp.regeln.abschnitte);
    regeln_schliessen(r.sp);
  });
  r.t.ereignis([&r] { menue_spielregeln(r.sp); });
  EXPECT_FALSE(r.sp.regeln.sichtbar);
  for (const char* teil : {"Ein Vokal kostet 450 DM", "Für den Konsonanten haben Sie 7 Sekunden",
                           "Zuerst wählen Sie 4 Konsonanten und einen Vokal", "in 90 Sekunden",
                           "hat dann 25 Sekunden", "Spielstärke (jetzt 3, von 1 bis 3)", "F1", "F11", "Escape",
                           "Alt+D", "Tab", "Rücktaste"})
    EXPECT_TRUE(steht(gelesen, teil)) << teil << "\n" << gelesen;
  EXPECT_EQ(u(r.sp.regeln.titel), "Zaubertafel für Windows - Spielregeln");
}

TEST(Regeln, SagenWasDieSchalterJetztTun) {
  Spielstand s;
  s.opt_negativfelder = 0;
  s.opt_computergegner = 1;
  std::string ohne = ganz(spielregeln(s));
  EXPECT_TRUE(steht(ohne, "„Negativ-Felder“ eingeschaltet ist; jetzt ist es aus")) << ohne;
  EXPECT_FALSE(steht(ohne, "Die Computer setzen aus"));
  s.opt_negativfelder = 1;
  s.opt_computergegner = 0;
  std::string mit = ganz(spielregeln(s));
  EXPECT_TRUE(steht(mit, "BANKR: Das Geld dieser Runde ist weg")) << mit;
  EXPECT_TRUE(steht(mit, "Die Computer setzen aus"));
}

TEST(Regeln, ZweimalOffenBleibtEinFenster) {
  Rundenspiel r;
  int offen = 0;
  r.spaeter([&] {
    // F1 again while it is up: it only comes to the front.
    menue_spielregeln(r.sp);
    ++offen;
    regeln_schliessen(r.sp);
  });
  r.t.ereignis([&r] { menue_spielregeln(r.sp); });
  EXPECT_EQ(offen, 1);
  EXPECT_FALSE(r.sp.regeln.sichtbar);
  EXPECT_FALSE(r.sp.regeln.modal);
}

TEST(Regeln, NeuesSpielOderEndeSchliessenSie) {
  Rundenspiel r;
  r.felder("  500");
  r.konsonant('N');
  r.drehen();
  r.spaeter([&r] { menue_neues_spiel(r.sp); });
  r.t.ereignis([&r] { menue_spielregeln(r.sp); });
  EXPECT_FALSE(r.sp.regeln.sichtbar);
  EXPECT_FALSE(r.sp.regeln.geladen);
  EXPECT_EQ(r.s.rundenpunkte[1], 0) << "das neue Spiel lief an";
  EXPECT_TRUE(r.f.drehen.aktiv);

  r.spaeter([&r] { menue_ende(r.sp); });
  r.t.ereignis([&r] { menue_spielregeln(r.sp); });
  EXPECT_FALSE(r.sp.regeln.sichtbar);
  EXPECT_TRUE(r.t.fs.beendet);
}

TEST(Regeln, WaehrendEinComputerSpieltBleibenDieKnoepfeZu) {
  Rundenspiel r;
  r.s.spielername = {"", "Computer1", "Anna", "Bernd"};
  r.t.ereignis([&r] { menue_neues_spiel(r.sp); });
  r.t.laufen_bis([&r] { return r.s.comp_bereit == 1; }, 30);
  bool knopf_frei = false;
  // Open while the computer waits for its next tick, closed after it played.
  r.spaeter(
      [&] {
        knopf_frei = r.f.drehen.aktiv || r.f.kaufen.aktiv || r.f.loesen.aktiv;
        regeln_schliessen(r.sp);
      },
      3);
  r.t.ereignis([&r] { menue_spielregeln(r.sp); });
  EXPECT_FALSE(knopf_frei);
  // Back in the game the computer's buttons stay shut as long as it is to move.
  if (r.s.am_zug == 1) {
    EXPECT_FALSE(r.f.drehen.aktiv);
    EXPECT_FALSE(r.f.loesen.aktiv);
  }
}

TEST_F(NachRunde3, RegelnImSuperspielHaltenDieWahlNichtAuf) {
  s.superspiel_konsonanten = 2;
  // F1 in the middle of the letter choice, closed again; the choice goes on.
  t.fs.eingabe([this] { menue_spielregeln(sp); }, 0.5);
  t.fs.eingabe([this] { regeln_schliessen(sp); }, 1);
  waehlen("HRU");
  oeffnen();
  laufen(1);
  EXPECT_EQ(l.buchstabenwahl, "HRU");
  EXPECT_FALSE(sp.regeln.sichtbar);
  EXPECT_FALSE(sp.form1.geladen) << "der Hauptfenster blieb zu";
}
