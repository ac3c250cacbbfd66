// A whole game in the simulation: three people play the rounds, then the
// super game and the bonus round, to the start of the next game.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/form1.h"
#include "game/text.h"
#include "results/ergebnis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "turns/loesen.h"

using namespace zauber;
using namespace zauber::sim;

TEST(GanzesSpiel, VonNeuesSpielBisZumNaechstenSpiel) {
  Rundenspiel r;
  Spiel& sp = r.sp;
  Spielstand& s = r.s;
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/tafel.hi", "tafel.hi");
  std::vector<int> arten;
  Gitter endergebnis;
  bool offen = false;
  // Every results window is read and closed with "Weiter !".
  r.t.fs.bei_abgleich = [&] {
    if (sp.ergebnis.sichtbar == offen) return;
    offen = sp.ergebnis.sichtbar;
    if (!offen) return;
    arten.push_back(s.ergebnis_art);
    if (s.ergebnis_art == 3) endergebnis = sp.ergebnis.gitter1;
    r.t.fs.eingabe_um(r.t.fs.zeit + 1, [&] { ergebnis_befehl1_klick(sp); });
  };
  auto tippen = [&](const std::string& wort) {
    r.spaeter([&, wort] {
      for (char c : wort)
        if (int z = form2_text1_taste(sp, c)) sp.form2.text1.text += char(z);
      form2_text1_taste(sp, 13);
    });
  };

  for (int runde = 1; runde <= 3; ++runde) {
    ASSERT_EQ(s.runde, runde);
    ASSERT_EQ(s.am_zug, runde);
    r.tasten("bananenimhaus");
    if (runde == 3) r.superspiel_wahl("CDFGJA");
    r.loesen();
  }
  // The main window is gone, the super game runs.
  EXPECT_FALSE(sp.form1.geladen);
  ASSERT_TRUE(sp.form2.sichtbar && sp.form2.zeit1.aktiv);
  EXPECT_EQ(u(sp.form2.bezeichnung[11].text), "Spielsumme:  0");
  for (int k = 1; k <= 4; ++k) tippen(s.superspiel_wort[k]);
  // All totals are 0: the first person in player order plays the bonus round.
  r.wenn([&] { return bonusrunde_laeuft(sp.form2); }, [&] { r.superspiel_wahl("BCDFGO"); });
  r.wenn([&] { return bonusrunde_laeuft(sp.form2) && sp.form2.zeit1.aktiv; }, [&] { tippen("BONUS"); });
  r.t.laufen_bis([&] { return s.spielnummer == 2; }, 600);

  EXPECT_EQ(arten, (std::vector<int>{1, 1, 1, 2, 3, 4, 5}));
  EXPECT_EQ(sp.form2_lokal.bonus_spieler, 1);
  // The final result holds every row of the game, the names from round 1.
  EXPECT_EQ(endergebnis.zelle(0, 1), "Anna");
  EXPECT_EQ(endergebnis.zelle(3, 3), "0");
  EXPECT_EQ(endergebnis.zelle(4, 2), "0") << "Superspiel";
  EXPECT_EQ(endergebnis.zelle(5, 1), std::to_string(sp.form2_lokal.bonus_betrag));
  const std::int32_t preis = sp.form2_lokal.bonus_betrag;
  EXPECT_EQ(s.statistik[1][1], preis);
  EXPECT_EQ(r.t.lesen("tafel.hi").substr(0, 9 + std::to_string(preis).size()),
            "\"Anna\"," + std::to_string(preis) + "\r\n");
  // The next game has begun on a fresh main window, and nothing else is open.
  EXPECT_EQ(s.runde, 1);
  EXPECT_TRUE(sp.form1.geladen && sp.form1.sichtbar && sp.form1.drehen.aktiv);
  EXPECT_FALSE(sp.form2.geladen || sp.ergebnis.geladen || sp.form4.sichtbar);
  EXPECT_EQ(s.neustart_faellig, 0);
  EXPECT_EQ(s.gesamtpunkte, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(sp.form1.umschreib.text, "OBST        ");
}
