// Playing by keys: a letter key clicks its enabled letter button, Alt with
// an access key clicks Drehen, Kaufen or Lösen, and while a solution is
// typed every letter belongs to it. A game played so ends as the same game
// played by clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "board/hauptfenster.h"
#include "board/tasten.h"
#include "game/text.h"
#include "results/ergebnis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "turns/zug.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

// One way of playing: every action by keys, or every action by clicks.
struct Weg {
  Rundenspiel& r;
  bool tasten;

  void drehen() { aktion('D', [this] { r.drehen(); }); }
  void kaufen() { aktion('K', [this] { r.kaufen(); }); }
  void loesen() { aktion('L', [this] { r.loesen(); }); }
  // The letter once the spin waits for a consonant, the purchase for a vowel.
  void konsonant(unsigned char c) {
    r.wenn([this] { return r.f.zeit2.aktiv && r.s.buchst_wahl == -1; },
           [this, c] { buchstabe(c, [this, c] { form1_knopf_klick(r.sp, Form1Knopf::buchst, buchst_index(gross(char(c)))); }); });
  }
  void vokal(unsigned char c) {
    r.wenn([this] { return r.f.kaufen.aktiv == false && r.f.vokalfeld[0].aktiv && r.s.vokal_wahl == -1; },
           [this, c] { buchstabe(c, [this, c] { form1_knopf_klick(r.sp, Form1Knopf::vokalfeld, vokal_index(gross(char(c)))); }); });
  }
  // The solution, key by key onto the tiles.
  void tippen(const std::string& text) {
    for (unsigned char c : text)
      r.spaeter([this, c] { tasten ? form1_zeichen(r.sp, c) : form1_taste(r.sp, 1, c); }, 0.2);
  }
  // The letter choice of the super game and the bonus round.
  void wahl(const std::string& buchstaben) {
    if (buchstaben.empty()) return;
    r.wenn([this] { return r.sp.form2.geladen && !r.sp.form2.text1.aktiv && r.s.buchst_wahl == -1; },
           [this, buchstaben] {
             unsigned char c = static_cast<unsigned char>(buchstaben[0]);
             if (tasten)
               form2_zeichen(r.sp, c + ('a' - 'A'));
             else if (const char* k = std::strchr(konsonanten, c))
               form2_buchst_klick(r.sp, static_cast<int>(k - konsonanten));
             else
               form2_vokal_klick(r.sp, vokal_index(char(c)));
             wahl(buchstaben.substr(1));
           });
  }

 private:
  void aktion(char zugang, const std::function<void()>& klick) {
    if (tasten)
      r.t.ereignis([this, zugang] { EXPECT_TRUE(form1_zugangstaste(r.sp, zugang)) << zugang; });
    else
      klick();
  }
  void buchstabe(unsigned char c, const std::function<void()>& klick) {
    if (tasten)
      form1_zeichen(r.sp, c);
    else
      klick();
  }
};

struct Verlauf {
  std::vector<std::array<std::int32_t, 4>> summen;  // totals at every results window
  std::vector<std::string> toene;
  std::vector<std::string> meldungen;
  std::string endergebnis, hiscore;
  double dauer = 0;
};

Verlauf spielen(bool tasten) {
  Rundenspiel r;
  Spiel& sp = r.sp;
  Weg w{r, tasten};
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/tafel.hi", "tafel.hi");
  Verlauf v;
  bool offen = false;
  r.t.fs.bei_abgleich = [&] {
    if (sp.ergebnis.sichtbar == offen) return;
    offen = sp.ergebnis.sichtbar;
    if (!offen) return;
    v.summen.push_back(r.s.gesamtpunkte);
    r.t.fs.eingabe_um(r.t.fs.zeit + 1, [&] { ergebnis_befehl1_klick(sp); });
  };
  auto eintippen = [&](const std::string& wort) {
    r.spaeter([&, wort] {
      for (char c : wort)
        if (int z = form2_text1_taste(sp, c)) sp.form2.text1.text += char(z);
      form2_text1_taste(sp, 13);
    });
  };

  // Round 1: Anna names N three times on 500, buys the A and solves.
  r.felder("500");
  w.konsonant('n');
  w.drehen();
  w.vokal('a');
  w.kaufen();
  w.tippen("beimhus");
  w.loesen();
  // Round 2: Bernd misses with X, Carla types a wrong letter, Anna solves.
  r.felder("300");
  w.konsonant('x');
  w.drehen();
  w.tippen("q");
  w.loesen();
  w.tippen("bananenimhaus");
  w.loesen();
  // Round 3: Carla misses with the umlaut key, Anna solves.
  r.felder("800");
  w.konsonant(0xE4);
  w.drehen();
  w.tippen("bananenimhaus");
  w.wahl("CDFGJA");
  w.loesen();
  for (int k = 1; k <= 4; ++k) eintippen(r.s.superspiel_wort[k]);
  r.wenn([&] { return bonusrunde_laeuft(sp.form2); }, [&] { w.wahl("BCDFGO"); });
  r.wenn([&] { return bonusrunde_laeuft(sp.form2) && sp.form2.zeit1.aktiv; }, [&] { eintippen("BONUS"); });
  r.t.laufen_bis([&] { return r.s.spielnummer == 2; }, 600);

  v.toene = r.t.klang.log;
  for (const auto& m : r.t.fs.meldungen) v.meldungen.push_back(u(m.text));
  v.hiscore = r.t.lesen("tafel.hi");
  v.dauer = r.t.fs.zeit;
  return v;
}

}  // namespace

TEST(Tastenspiel, EinSpielNurMitTastenEndetWieDasselbeSpielMitKlicks) {
  Verlauf klicks = spielen(false);
  Verlauf tasten = spielen(true);
  ASSERT_EQ(klicks.summen.size(), 7u) << "drei Runden, Superspiel, Endergebnis, Bestenliste, Statistik";
  EXPECT_EQ(klicks.summen[0], (std::array<std::int32_t, 4>{0, 500, 0, 0})) << "1500 fuer N, 1000 fuer das A";
  EXPECT_EQ(tasten.summen, klicks.summen);
  EXPECT_EQ(tasten.toene, klicks.toene);
  EXPECT_EQ(tasten.meldungen, klicks.meldungen);
  EXPECT_EQ(tasten.hiscore, klicks.hiscore);
  EXPECT_DOUBLE_EQ(tasten.dauer, klicks.dauer) << "im selben Takt gespielt";
}

TEST(Tasten, BuchstabentastenOhneFreienKnopfTunNichts) {
  Rundenspiel r;
  r.felder("500");
  const auto tafel = r.s.tafelzeile;
  // Ready to spin: no letter button is enabled, so letters do nothing.
  for (int z : {int('n'), int('N'), int('a'), 0xE4, int('1'), 13, int(' ')}) r.t.ereignis([&, z] { form1_zeichen(r.sp, z); });
  EXPECT_EQ(r.s.tafelzeile, tafel);
  EXPECT_EQ(r.s.rundenpunkte[1], 0);
  EXPECT_TRUE(r.t.klang.log.empty());
  EXPECT_TRUE(r.f.drehen.aktiv) << "kein Dreh, kein Kauf";

  // While the spin waits for a consonant: a vowel key and an unknown
  // character are nothing, the consonant key takes the choice.
  std::vector<int> wahl_danach;
  r.wenn([&] { return r.f.zeit2.aktiv && r.s.buchst_wahl == -1; }, [&] {
    for (int z : {int('a'), int('E'), int('?'), 0xDF}) {
      form1_zeichen(r.sp, z);
      wahl_danach.push_back(r.s.buchst_wahl);
    }
    form1_zeichen(r.sp, 'n');
  });
  r.t.ereignis([&] { EXPECT_TRUE(form1_zugangstaste(r.sp, 'd')); });
  EXPECT_EQ(wahl_danach, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(r.s.rundenpunkte[1], 1500) << "das N, dreimal auf 500";

  // Alt with a letter that is no access key, or the key of a disabled button.
  r.s.rundenpunkte[1] = 0;
  knoepfe_auffrischen(r.sp);
  ASSERT_FALSE(r.f.kaufen.aktiv);
  for (int z : {int('X'), int('K'), int('n'), 0}) r.t.ereignis([&, z] { EXPECT_FALSE(form1_zugangstaste(r.sp, z)) << z; });
  EXPECT_FALSE(r.f.vokalfeld[0].aktiv) << "kein Kauf begonnen";
  EXPECT_TRUE(r.f.drehen.aktiv);
}

TEST(Tasten, WaehrendDerLoesungGehoerenDieBuchstabenDerLoesung) {
  Rundenspiel r;
  r.felder("500");
  // A tile clicked earlier does not keep a consonant key from its button.
  r.f.fokus_kachel = 5;
  r.wenn([&] { return r.f.zeit2.aktiv && r.s.buchst_wahl == -1; }, [&] { form1_zeichen(r.sp, 'n'); });
  r.drehen();
  ASSERT_EQ(r.s.rundenpunkte[1], 1500);
  ASSERT_EQ(r.f.buchst[buchst_index('N')].tag, "0");

  // In the solve the same keys are the solution: "B" on the first hidden
  // tile, then Alt+D does nothing, then a wrong "N" where the A belongs.
  bool drehen_ging = true;
  std::string gedruckt;
  r.spaeter([&] { form1_zeichen(r.sp, 'b'); }, 0.2);
  r.spaeter([&] { drehen_ging = form1_zugangstaste(r.sp, 'D'); }, 0.2);
  r.spaeter([&] {
    gedruckt = r.f.bild1[0].gedruckt;
    form1_zeichen(r.sp, 'n');
  }, 0.2);
  r.t.ereignis([&] { EXPECT_TRUE(form1_zugangstaste(r.sp, 'L')); });
  EXPECT_FALSE(drehen_ging);
  EXPECT_EQ(gedruckt, "B");
  EXPECT_FALSE(r.f.loesung_eingabe);
  EXPECT_EQ(r.s.am_zug, 2) << "falsch geloest, Bernd ist dran";
  EXPECT_EQ(r.s.rundenpunkte[1], 1500) << "das N kam nicht an den Knopf";
}

TEST(Tasten, ImSuperspielVorausGetippteBuchstabenNehmenDieNaechstenWahlen) {
  Rundenspiel r;
  std::string gewaehlt = "(die Uhr lief nie an)", eingabe;
  bool puffer_leer = false;
  for (int runde = 1; runde <= 3; ++runde) {
    r.tasten("bananenimhaus");
    r.weiter();
    if (runde == 3) {
      // The whole choice in one go, with a vowel among the consonants and
      // letters beyond the choice: each key takes the next free choice.
      r.wenn([&] { return r.sp.form2.geladen && r.s.buchst_wahl == -1; }, [&] {
        for (unsigned char c : std::string("cadfgjexyz")) form2_zeichen(r.sp, c);
      });
      r.wenn([&] { return r.sp.form2.zeit1.aktiv; }, [&] {
        gewaehlt = r.sp.form2.bezeichnung[5].text;
        eingabe = r.sp.form2.text1.text;
        puffer_leer = r.sp.form2.tastenpuffer.empty();
        r.sp.ablauf.ende_anfordern();
      }, 0);
    }
    try {
      r.loesen();
    } catch (const EndlosesWarten& e) {
      ADD_FAILURE() << e.was << " in Runde " << runde << ", gewaehlt: " << u(r.sp.form2.bezeichnung[5].text);
      return;
    }
  }
  r.t.laufen_bis([&] { return r.t.fs.beendet; }, 600);
  EXPECT_EQ(gewaehlt, "CDFGJE");
  EXPECT_TRUE(puffer_leer);
  EXPECT_TRUE(eingabe.empty()) << "nichts landet in der Eingabe";
}
