// The hint lines as the players see them: what each window's line showed,
// looked at wherever a skin brings its windows in line.
#include <gtest/gtest.h>

#include <functional>

#include "board/hauptfenster.h"
#include "game/text.h"
#include "hilfe/hinweis.h"
#include "sim/rundenspiel.h"
#include "spiel.h"
#include "supergame/superspiel_fixture.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

using Texte = std::vector<std::string>;

// Each line's texts in the order shown, each change once; "" while hidden.
struct Hinweisleser {
  Texte zeile1, zeile2;
  std::vector<std::string> gewinner;  // the final results' winner label while shown
  void merken(const Spiel& sp) {
    // A hidden line counts as "", so hiding and showing again the same text leaves three entries,
    // while repeated looks at an unchanged line leave one.
    auto neu = [](Texte& v, const Beschriftung& b) {
      std::string t = b.sichtbar ? u(b.text) : std::string();
      if (v.empty() || v.back() != t) v.push_back(t);
    };
    neu(zeile1, sp.form1.hinweis);
    neu(zeile2, sp.form2.hinweis);
    if (sp.ergebnis.sichtbar && sp.ergebnis.gewinner.sichtbar &&
        (gewinner.empty() || gewinner.back() != u(sp.ergebnis.gewinner.text)))
      gewinner.push_back(u(sp.ergebnis.gewinner.text));
  }
  // Hooks into the simulated window system and looks at the lines at each alignment, sleep and
  // message. The earlier alignment and sleep hooks are kept and called after the look, so the
  // state is recorded before they can change it. The lambdas hold `this`, so the reader must stay
  // in place as long as the hooks can run. The last call records the starting state.
  void einhaengen(SimSpiel& t) {
    Spiel& sp = *t.spiel;
    auto vorher = t.fs.bei_abgleich;
    t.fs.bei_abgleich = [this, &sp, vorher] {
      merken(sp);
      if (vorher) vorher();
    };
    auto schlafen = t.fs.bei_schlafen;
    t.fs.bei_schlafen = [this, &sp, schlafen](double bis) {
      merken(sp);
      if (schlafen) schlafen(bis);
    };
    t.fs.bei_meldung = [this, &sp](const Meldung&) { merken(sp); };
    merken(sp);
  }
};

// The first of `erwartet` that `gesehen` does not show in this order, "" none.
std::string fehlt(const Texte& gesehen, const Texte& erwartet) {
  // Other texts may stand between the expected ones. The step past each match means that a text
  // expected twice must have been seen twice: {"a", "b"} does not satisfy {"a", "a"}.
  auto it = gesehen.begin();
  for (const auto& e : erwartet) {
    it = std::find(it, gesehen.end(), e);
    if (it == gesehen.end()) return e;
    ++it;
  }
  return {};
}

// Cuts the countdown out and merges neighbours that then are equal, so expectations need not list
// each second. "1 von 4, noch 60 Sekunden. Zahl" becomes "1 von 4. Zahl"; the 9 is the length of "
// Sekunden". The singular "noch 1 Sekunde" does not match and stays.
Texte ohne_sekunden(const Texte& v) {
  Texte aus;
  for (std::string t : v) {
    auto a = t.find(", noch ");
    auto e = t.find(" Sekunden", a == std::string::npos ? 0 : a);
    if (a != std::string::npos && e != std::string::npos) t.erase(a, e + 9 - a);
    if (aus.empty() || aus.back() != t) aus.push_back(t);
  }
  return aus;
}

std::string alle(const Texte& v) {
  std::string a;
  for (const auto& t : v) a += "\n  \"" + t + "\"";
  return a;
}

// Rundenspiel is built first, so its t exists when the reader hooks in. At 300 DM a vowel, the
// 1.500 DM of a hit pay for both purchases in the vowel case.
struct Hinweisrunde : Rundenspiel, Hinweisleser {
  Hinweisrunde() {
    s.vokalpreis = 300;
    einhaengen(t);
  }
  // Takes the seconds from the setting, so the expected text is the one at the full choice time.
  std::string wahl() const {
    return "Gedreht: 500 DM – Anna wählt einen Konsonanten, noch " + std::to_string(s.zeit_auswahl) + " Sekunden";
  }
};

// One row of the table: `spielen` plays the situation, and `erwartet` is asked afterwards with the
// same round, so its texts can depend on that round's settings.
struct Fall {
  const char* name;
  std::function<void(Hinweisrunde&)> spielen;
  std::function<Texte(const Hinweisrunde&)> erwartet;
};

// The expected texts are only those that must appear in this order; others may come between. The
// amounts follow from the field: 500 DM times three N gives 1.500 DM.
const Fall situationen[] = {
    {"Anfang", [](Hinweisrunde&) {}, [](auto&) { return Texte{"Runde 1 – Anna ist am Zug: Drehen oder Lösen"}; }},
    {"Treffer",
     [](Hinweisrunde& r) {
       // Field and letter are laid ready before drehen(), which plays the turn with them. The case
       // with no letter laid ready runs into the time limit instead.
       r.felder("  500");
       r.konsonant('N');
       r.drehen();
     },
     [](const Hinweisrunde& r) {
       return Texte{"Anna dreht das Rad", r.wahl(), "3 × N: 1.500 DM für Anna – Anna ist am Zug: Drehen, Kaufen oder Lösen"};
     }},
    {"Fehlgriff",
     [](Hinweisrunde& r) {
       r.felder("  500");
       r.konsonant('T');
       r.drehen();
     },
     [](auto&) { return Texte{"Kein T im Rätsel – Bernd ist am Zug: Drehen oder Lösen"}; }},
    {"SchonGenannt",
     [](Hinweisrunde& r) {
       r.felder("  500");
       r.konsonant('N');
       r.drehen();
       // Anna is still to move after her hit, so naming N again is her own mistake and passes the
       // turn to Bernd.
       r.konsonant('N');
       r.drehen();
     },
     [](auto&) { return Texte{"N war schon genannt – Bernd ist am Zug: Drehen oder Lösen"}; }},
    {"Vokal",
     [](Hinweisrunde& r) {
       r.felder("  500");
       r.konsonant('N');
       r.drehen();
       r.vokal('A');
       r.kaufen();
       r.vokal('O');  // not in the puzzle
       r.kaufen();
     },
     [](auto&) {
       return Texte{"Anna wählt einen Vokal", "3 × A gekauft – Anna ist am Zug: Drehen, Kaufen oder Lösen",
                    "Kein O im Rätsel – Bernd ist am Zug: Drehen oder Lösen"};
     }},
    {"ZeitAbgelaufen",
     [](Hinweisrunde& r) {
       r.felder("  500");
       r.drehen();
     },
     [](const Hinweisrunde& r) {
       return Texte{r.wahl(), "Zeit abgelaufen – Bernd ist am Zug: Drehen oder Lösen"};
     }},
    {"Bankrott",
     [](Hinweisrunde& r) {
       r.felder("BANKR");
       r.drehen();
     },
     [](auto&) { return Texte{"Bankrott: Anna verliert das Rundengeld – Bernd ist am Zug: Drehen oder Lösen"}; }},
    {"Aussetzen",
     [](Hinweisrunde& r) {
       r.felder("AUSSETZEN");
       r.drehen();
     },
     [](auto&) { return Texte{"Anna muss aussetzen – Bernd ist am Zug: Drehen oder Lösen"}; }},
    {"ExtradrehGewonnenUndEingesetzt",
     [](Hinweisrunde& r) {
       r.felder("EXTRADREH");
       r.drehen();
       r.felder("  500");
       // T is not in the puzzle, so this spin would cost Anna the turn. The prepared yes spends
       // the extra spin won before, and she stays to move.
       r.konsonant('T');
       r.antwort(Antwort::ja);
       r.drehen();
     },
     [](auto&) {
       return Texte{"Anna bekommt einen Extradreh – Anna ist am Zug: Drehen oder Lösen",
                    "Anna setzt den Extradreh ein – Anna ist am Zug: Drehen oder Lösen"};
     }},
    {"FalschGeloest",
     [](Hinweisrunde& r) {
       // The key is held back until the solution entry is open, which only loesen() below brings
       // about; so it must be arranged first.
       r.wenn([&r] { return r.f.loesung_eingabe; }, [&r] { r.tasten("X"); });
       r.loesen();
     },
     [](auto&) {
       return Texte{"Anna tippt die Lösung ein, Feld für Feld (Rücktaste: ein Feld zurück)",
                    "Falsch gelöst – Bernd ist am Zug: Drehen oder Lösen"};
     }},
    {"RichtigGeloest",
     [](Hinweisrunde& r) {
       r.felder("  500");
       r.konsonant('N');
       r.drehen();
       // The three N are already uncovered by the hit, so the keys leave them out and fill only
       // the fields still closed.
       r.wenn([&r] { return r.f.loesung_eingabe; }, [&r] { r.tasten("BAAEIMHAUS"); });
       r.weiter();
       r.loesen();
     },
     [](auto&) {
       // The message line keeps what it said; the hint never shows the turn just ended.
       return Texte{"Richtig! Anna behält 1.500 DM", "Runde 2 – Bernd ist am Zug: Drehen oder Lösen"};
     }},
};

class Hinweistafel : public ::testing::TestWithParam<Fall> {};

}  // namespace

TEST_P(Hinweistafel, ZeigtWasGeschahUndWasJetztGeht) {
  Hinweisrunde r;
  GetParam().spielen(r);
  // fehlt() returns the first missing text, so a failure names it, and alle() adds what was really
  // shown.
  EXPECT_EQ(fehlt(r.zeile1, GetParam().erwartet(r)), "") << "gesehen:" << alle(r.zeile1);
  // The line only ever says what the records hold: nothing of the super game here.
  for (const auto& t : r.zeile2) EXPECT_EQ(t, "");
}

// The row's name becomes part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Situationen, Hinweistafel, ::testing::ValuesIn(situationen),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST(Hinweise, EinComputerSpieltUndKeinMenschWirdGefragt) {
  Hinweisrunde r;
  r.s.spielername = {"", "Computer1", "Computer2", "Computer3"};
  // The constructor has already recorded Anna's opening line, which offers "Drehen" and would fail
  // the loop below.
  r.zeile1.clear();
  r.t.ereignis([&r] { menue_neues_spiel(r.sp); });
  r.weiter();
  r.t.laufen_bis([&r] { return r.s.runde == 2; }, 3600);
  bool am_zug = false, geloest = false;
  for (const auto& t : r.zeile1) {
    // The turn may stand alone or follow the news of the previous move after a dash.
    am_zug = am_zug || t == "Computer1 ist am Zug" || t.ends_with(" – Computer1 ist am Zug");
    geloest = geloest || (t.starts_with("Richtig! Computer") && t.ends_with(" DM"));
    // A computer is never offered the buttons, nor asked for letters.
    EXPECT_EQ(t.find("Drehen"), std::string::npos) << t;
    EXPECT_EQ(t.find(" wählt "), std::string::npos) << t;
  }
  EXPECT_TRUE(am_zug) << alle(r.zeile1);
  EXPECT_TRUE(geloest) << alle(r.zeile1);
}

TEST(Hinweise, AusgeschaltetBleibtDieZeileVerborgen) {
  Hinweisrunde r;
  r.t.ereignis([&r] { menue_hinweiszeile(r.sp); });
  r.felder("  500");
  r.konsonant('N');
  r.drehen();
  EXPECT_FALSE(r.f.hinweis.sichtbar);
  EXPECT_FALSE(r.f.hinweiszeile.markiert);
  // Hiding is recorded as "", so the last entry proves that no text came up during the turn played
  // meanwhile.
  EXPECT_EQ(r.zeile1.back(), "");
  r.t.ereignis([&r] { menue_hinweiszeile(r.sp); });
  // Switching on shows the state as it is now, with the hit made while the line was hidden, not
  // the text from before.
  EXPECT_TRUE(r.f.hinweis.sichtbar);
  EXPECT_EQ(u(r.f.hinweis.text), "3 × N: 1.500 DM für Anna – Anna ist am Zug: Drehen, Kaufen oder Lösen");
  EXPECT_EQ(r.f.hinweis.farbe, r.s.farbe[4]);
}

TEST(Hinweise, EinTickOhneAenderungBautKeinenText) {
  Hinweisrunde r;
  // The first call settles whatever is still outstanding, so the count taken next must not grow in
  // the hundred idle calls.
  hinweise_nachfuehren(r.sp);
  const std::uint64_t gebaut = r.sp.hinweise.gebaut();
  const std::string vorher = r.f.hinweis.text;
  for (int i = 0; i < 100; ++i) hinweise_nachfuehren(r.sp);
  EXPECT_EQ(r.sp.hinweise.gebaut(), gebaut);
  // A second of the choice timer is a change: that line is built again.
  r.f.zeit2.aktiv = true;
  hinweise_nachfuehren(r.sp);
  EXPECT_EQ(r.sp.hinweise.gebaut(), gebaut + 1);
  r.f.zeit2.aktiv = false;
  hinweise_nachfuehren(r.sp);
  // With the timer off again the same state must give the same text, so nothing of the countdown
  // may linger.
  EXPECT_EQ(r.f.hinweis.text, vorher);
}

TEST(Hinweise, GeldMitTausenderpunkt) {
  const std::pair<long long, const char*> faelle[] = {
      {0, "0 DM"}, {300, "300 DM"}, {2400, "2.400 DM"}, {12200, "12.200 DM"}, {1234567, "1.234.567 DM"}, {-1500, "-1.500 DM"}};
  for (auto [betrag, text] : faelle) EXPECT_EQ(geld(betrag), text) << betrag;
}

TEST(Hinweise, GewinnerAuchBeiGleichstand) {
  struct Ende {
    // Players stand at 1 to 3, matching the names below; index 0 is unused and its 0 must not join
    // a tie.
    std::array<std::int32_t, 4> gesamt;
    const char* text;
  };
  const Ende faelle[] = {
      {{0, 12200, 300, 0}, "Gewonnen hat Anna mit 12.200 DM"},
      {{0, 500, 900, 900}, "Gewonnen haben Bert und Cora mit 900 DM"},
      {{0, 0, 0, 0}, "Gewonnen haben Anna, Bert und Cora mit 0 DM"},
  };
  Spielstand s;
  s.spielername = {"", "Anna", "Bert", "Cora"};
  for (const auto& e : faelle) {
    s.gesamtpunkte = e.gesamt;
    EXPECT_EQ(gewinner_text(s), e.text);
  }
}

namespace {

struct SuperspielHinweise : NachRunde3, Hinweisleser {
  void SetUp() override {
    // Must run first: it prepares the game whose settings and hooks are used below, and hooking in
    // later lets its hooks be chained.
    NachRunde3::SetUp();
    s.superspiel_konsonanten = 3;
    einhaengen(t);
  }
  // Types `text` once the clock of the timed phase runs, `nach` seconds later.
  void sobald_tippen(const std::string& text, double nach) {
    // Asks again every 0.05 until entry field and clock are both active, and only then counts
    // `nach`. The lambda copies the text because it runs after this call has returned.
    if (f.text1.aktiv && f.zeit1.aktiv)
      tippen(text, nach);
    else
      t.fs.eingabe([this, text, nach] { sobald_tippen(text, nach); }, 0.05);
  }
};

}  // namespace

TEST_F(SuperspielHinweise, WahlEingabeBonusrundeUndGewinner) {
  s.zeit_superspiel = 60;
  s.zeit_bonusrunde = 30;
  waehlen("HRMU");  // RUM is found by the letters alone
  sobald_tippen("BAUM", 6);
  bonus_waehlen("KCLU", "KUCKUCK");
  oeffnen();
  // Long enough for the 60 seconds of the super game and the 30 of the bonus round.
  laufen(120);
  // Read only after the run, since the prize is part of the texts expected below.
  const int preis = l.bonus_betrag;
  // Three words of four: no money for the crossword; Bert, ahead, wins the prize.
  const std::string sieger = "Gewonnen hat Bert mit " + geld(600 + preis);
  const std::string eingabe = "Die Lösungswörter eintippen, jedes mit Enter – gefunden: ";
  const std::string balken = ". Zahl und Balken zeigen die verstrichene Zeit";
  // The count "2 von 4" is expected twice, first with the remark about number and bar and later
  // without it. Both must be listed, as removing the seconds does not make them equal.
  EXPECT_EQ(fehlt(ohne_sekunden(zeile2), {"Superspiel: noch 3 Konsonanten wählen, dann einen Vokal",
                                          "Superspiel: noch 2 Konsonanten wählen, dann einen Vokal",
                                          "Superspiel: noch einen Konsonanten wählen, dann einen Vokal",
                                          "Superspiel: jetzt einen Vokal wählen", eingabe + "1 von 4" + balken,
                                          eingabe + "2 von 4" + balken, eingabe + "2 von 4", "Zeit abgelaufen",
                                          "Bonusrunde für Bert: noch 3 Konsonanten wählen, dann einen Vokal",
                                          "Bonusrunde für Bert: die Lösung eintippen, dann Enter – um " + geld(preis),
                                          "Richtig! Bert gewinnt " + geld(preis), sieger}),
            "")
      << alle(zeile2);
  // The seconds left count down from the time limit.
  EXPECT_NE(std::find(zeile2.begin(), zeile2.end(), eingabe + "1 von 4, noch 60 Sekunden" + balken), zeile2.end());
  // Looks in the unshortened texts: with 40 of the 60 seconds left, the remark about the bar is
  // already gone.
  EXPECT_NE(std::find(zeile2.begin(), zeile2.end(), eingabe + "2 von 4, noch 40 Sekunden"), zeile2.end());
  EXPECT_NE(std::find(zeile2.begin(), zeile2.end(), eingabe + "2 von 4, noch 1 Sekunde"), zeile2.end());
  // The final results name the same winner, and the next game's main window
  // says it until somebody acts.
  EXPECT_EQ(gewinner, Texte{sieger});
  // Stops the test here if nothing was recorded, because back() on an empty vector is undefined.
  ASSERT_FALSE(zeile1.empty());
  EXPECT_TRUE(zeile1.back().starts_with(sieger + " – ")) << alle(zeile1);
}

TEST_F(SuperspielHinweise, ZeitUmUndGleichstand) {
  // Anna and Bert tie at 600. The bonus round is then expected to go to Anna, the first of the
  // two, yet both are named as winners as long as she wins nothing more.
  s.gesamtpunkte = {0, 600, 600, 0};
  s.zeit_superspiel = 5;
  s.zeit_bonusrunde = 5;
  waehlen("BCDA");
  bonus_waehlen("BCDA");
  oeffnen();
  laufen(60);
  // "Zeit abgelaufen" stands twice because both phases must run out; fehlt() does not accept one
  // sighting for both.
  EXPECT_EQ(fehlt(ohne_sekunden(zeile2), {"Zeit abgelaufen", "Bonusrunde für Anna: die Lösung eintippen, dann Enter – um " +
                                                                 geld(l.bonus_betrag),
                                          "Zeit abgelaufen", "Gewonnen haben Anna und Bert mit 600 DM"}),
            "")
      << alle(zeile2);
  EXPECT_EQ(gewinner, Texte{"Gewonnen haben Anna und Bert mit 600 DM"});
}
