/*
 * Plays whole super games and the bonus rounds that follow against a simulated clock, screen and
 * sound, then checks the board, the messages, the points and the results shown. Input is queued
 * ahead of time: the clicks for the letter choice must be queued before `oeffnen`, which does not
 * return until that choice is over, while typed words and the bonus player's letters come after
 * it. Time then moves on through `laufen` and `laufen_bis`. A test that plays several games on one
 * state has to unload the window and make the super game due again. Hooks on messages, sounds,
 * sleeps and passes catch values that a later phase overwrites. The last part compares complete
 * runs with and without a sleeping clock.
 */
#include "supergame/superspiel.h"

#include <filesystem>
#include <utility>

#include "oberflaeche/fingerabdruck.h"
#include "supergame/superspiel_fixture.h"

using namespace zauber;
using namespace zauber::sim;

namespace {

using Superspiel = NachRunde3;

// The four numbers are the rows of words 1 and 2, then the columns of words 3 and 4: OR in row 2,
// RAD in row 3, TOR down column 1, EI down column 12. OR is part of TOR, which `Eingaben` needs.
const Kreuz tor = {{"T          E", "OR         I", "RAD         ", "            "},
                   {"OR", "RAD", "TOR", "EI"},
                   {2, 3, 1, 12}};
// LEGENDE ends in ENDE, the input that stops the clock, so typing this one word does two things at
// once. DORF, LID and OHR are there to be found first, which leaves LEGENDE as the last word.
const Kreuz legende = {{"LEGENDE    O", "I          H", "DORF       R", "            "},
                       {"LEGENDE", "DORF", "LID", "OHR"},
                       {1, 3, 1, 12}};
// Seven consonants and the one vowel A complete every word.
const Kreuz bar = {{"BAR        S", "A          A", "D  MAST    L", "            "},
                   {"BAR", "MAST", "BAD", "SAL"},
                   {1, 3, 1, 12}};

}  // namespace

TEST_F(Superspiel, EinrichtungUndBuchstabenwahl) {
  // Five consonants and a vowel, queued before the window opens because `oeffnen` takes them while
  // it runs.
  waehlen("HSTRMU");
  oeffnen();
  EXPECT_TRUE(f.geladen && f.sichtbar && f.maximiert);
  EXPECT_EQ(f.titel, "Superspiel");
  EXPECT_EQ(s.superspiel_faellig, 0);
  EXPECT_EQ(f.bezeichnung[1].text, "Hinweis 1   ");
  EXPECT_EQ(f.bezeichnung[9].text, "Hinweis 4   ");
  // The sum over all three players, 300 + 600 + 0.
  EXPECT_EQ(u(f.bezeichnung[11].text), "Spielsumme:  900");
  EXPECT_EQ(f.bezeichnung[5].text, "HSTRMU");
  EXPECT_EQ(f.bild1[0].bild, "STAN5.BMP");
  EXPECT_NE(f.bild1[4].bild, "STAN5.BMP") << "leere Felder zeigen STAN1 bis STAN4";
  // Every occurrence of a chosen letter is uncovered.
  EXPECT_EQ(s.tafelzeile[1], "H.US-----R--");
  // On the board a dot stands for a letter still covered and a dash for a square that belongs to
  // no word. Both have to be told apart here, since row 3 mixes them.
  EXPECT_EQ(s.tafelzeile[2], "U--------U--");
  EXPECT_EQ(s.tafelzeile[3], "T-----..UM--") << "B und A wurden nicht gewaehlt";
  // One cue for each square uncovered, not for each letter chosen: H, U, S and R in row 1, two U
  // in row 2, then T, U and M in row 3.
  EXPECT_EQ(pings(), 9);
  // HUT and RUM were completed by the choice.
  EXPECT_EQ(l.gefunden, (std::array<std::int16_t, 6>{0, 0, 0, 1, 1, 2}));
  EXPECT_TRUE(f.zeit1.aktiv && f.text1.aktiv && f.text1.fokus);
  EXPECT_EQ(s.zeitlimit, s.zeit_superspiel);
  for (const auto& k : f.buchst) EXPECT_FALSE(k.sichtbar);
  for (const auto& k : f.vokalfeld) EXPECT_FALSE(k.sichtbar);
  EXPECT_EQ(t.klang.abgespielt().front(), "play vorextra from 0");
  // The tiles run twelve to a row from index 0, so 0, 1 and 2 are the H, A and U of HAUS.
  EXPECT_EQ(f.bild1[1].gedruckt, "") << "A ist verdeckt";
  EXPECT_EQ(f.bild1[2].gedruckt, "U");
  EXPECT_TRUE(t.fs.meldungen.empty());
}

TEST_F(Superspiel, AnzahlDerKonsonantenUndTablett) {
  struct Fall {
    int konsonanten;
    Flag tablett;
    const char* klicks;
    const char* wahl;
  };
  // The last case has the tray option off, and then the same button can be clicked again: HHS
  // counts as three consonants although H comes twice. The other two cases take 2 and 10
  // consonants, each followed by one vowel.
  for (const Fall& fall : {Fall{2, 1, "HSA", "HSA"}, Fall{10, 1, "BCDFGHJKLMU", "BCDFGHJKLMU"},
                           Fall{3, 0, "HHSU", "HHSU"}}) {
    SCOPED_TRACE(fall.wahl);
    // Opening the window clears the due flag, so without this the second lap would close at once,
    // as `NichtFaelligSchliesstSofort` shows.
    s.superspiel_faellig = 1;
    s.superspiel_konsonanten = static_cast<std::int16_t>(fall.konsonanten);
    s.opt_tablett = fall.tablett;
    waehlen(fall.klicks);
    oeffnen();
    EXPECT_EQ(f.bezeichnung[5].text, fall.wahl);
    EXPECT_TRUE(f.zeit1.aktiv) << "genau so viele Klicks, dann eine Vokalwahl";
    form2_entladen(sp);
  }
}

TEST_F(Superspiel, Eingaben) {
  struct Fall {
    const Kreuz* kreuz;
    std::vector<const char*> eingaben;
    const char* bleibt;  // what the entry holds afterwards
    std::array<std::int16_t, 6> gefunden;
  };
  // An input is searched for the crossword's words in word order and only the first hit counts.
  // BAUMHAUS therefore gives HAUS, word 1, and not BAUM, word 2. If that first hit was found
  // before, nothing happens and the text stays in the entry; otherwise the entry is emptied, also
  // after a miss such as XYZ. Index 5 of `gefunden` is the number of words found.
  const std::vector<Fall> faelle = {
      {&haus, {"haus"}, "", {0, 1, 0, 0, 0, 1}},
      {&haus, {"HAUS", "HAUS"}, "HAUS", {0, 1, 0, 0, 0, 1}},  // already found: nothing, entry stays
      {&haus, {"BAUMHAUS"}, "", {0, 1, 0, 0, 0, 1}},          // two words: the first in word order
      {&haus, {"XYZ"}, "", {0, 0, 0, 0, 0, 0}},
      {&tor, {"TOR"}, "", {0, 1, 0, 0, 0, 1}},               // TOR holds OR, word 1
      {&tor, {"TOR", "TOR"}, "TOR", {0, 1, 0, 0, 0, 1}},     // and TOR can never be entered
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.eingaben.back());
    kreuz_setzen(*fall.kreuz);
    s.superspiel_faellig = 1;
    // None of these letters completes a word in either crossword, so whatever `gefunden` holds
    // afterwards comes from the typed input alone.
    waehlen("CDFGJE");
    oeffnen();
    for (const char* e : fall.eingaben) tippen(e);
    // Inputs follow each other half a second apart; the extra tenth lets the last one be handled
    // before the entry is read.
    laufen(0.5 * double(fall.eingaben.size()) + 0.1);
    EXPECT_EQ(f.text1.text, fall.bleibt);
    EXPECT_EQ(l.gefunden, fall.gefunden);
    form2_entladen(sp);
  }
  // A word found uncovers its whole line, crossing letters included.
  EXPECT_EQ(s.tafelzeile[2], "OR         I");
}

TEST_F(Superspiel, EinGefundenesSenkrechtesWortDecktDieSpalteAuf) {
  // No letter of this choice occurs in the crossword, so the board starts fully covered and the
  // three cues counted below belong to HUT.
  waehlen("CDFGJE");
  oeffnen();
  tippen("HUT");
  // Word 3 is the first of the two vertical words. Only its column opens: the rows it crosses keep
  // their dots and dashes, unlike the row of a horizontal word.
  t.laufen_bis([&] { return l.gefunden[3] == 1; }, 5);
  EXPECT_EQ(s.tafelzeile[1], "H...-----.--");
  EXPECT_EQ(s.tafelzeile[2], "U--------.--");
  EXPECT_EQ(s.tafelzeile[3], "T-----....--");
  EXPECT_EQ(pings(), 3);
}

TEST_F(Superspiel, GeloestZahltDenAnteilUndFuehrtZurBonusrunde) {
  std::vector<std::string> meldungen;
  waehlen("CDFGJE");
  oeffnen();
  for (const char* w : {"HAUS", "BAUM", "HUT", "RUM"}) tippen(w);
  // These letters are meant for the bonus round and are arranged now, because the round opens and
  // waits for its choice inside the `laufen_bis` below.
  bonus_waehlen("KLMNPU");
  t.laufen_bis([&] { return bonusrunde_laeuft(f); }, 60);
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Gelöst - und jetzt kommt die Bonusrunde !");
  EXPECT_EQ(t.fs.meldungen[0].titel, "Zauber");
  ASSERT_EQ(gezeigt.size(), 1u);
  EXPECT_EQ(gezeigt[0].art, 2);
  // Every player gets a third of the sum, 900 / 3 = 300, whoever solved it. The totals go from
  // 300, 600 and 0 to 600, 900 and 300, which leaves player 2, Bert, in front for the bonus round.
  EXPECT_EQ(gezeigt[0].runde, (std::array<std::int32_t, 4>{0, 300, 300, 300}));
  EXPECT_EQ(gezeigt[0].gesamt, (std::array<std::int32_t, 4>{0, 600, 900, 300}));
  // The share is already part of the totals, so the round's points must be back at zero; left
  // standing, they could be counted a second time.
  EXPECT_EQ(s.rundenpunkte, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(f.titel, "Bonusrunde - Heute darf Bert mitspielen !");
  auto cues = t.klang.abgespielt();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "play tusch2 from 0"), cues.end());
}

TEST(Anteil, EinDrittelDerSummeGerundet) {
  struct Fall {
    std::int32_t a, b, c;
    long long anteil;
  };
  // The share is rounded to the nearest point: 100 / 3 gives 33, 200 / 3 gives 67, and -100 / 3
  // gives -33. The last case adds up to 6000000000, which does not fit into 32 bits, so the sum
  // has to be formed in a wider type before dividing.
  for (const Fall& fall : {Fall{300, 600, 0, 300}, Fall{100, 0, 0, 33}, Fall{200, 0, 0, 67},
                           Fall{-100, 0, 0, -33}, Fall{2000000000, 2000000000, 2000000000, 2000000000}}) {
    Spielstand s;
    s.gesamtpunkte = {0, fall.a, fall.b, fall.c};
    EXPECT_EQ(anteil(s), fall.anteil) << fall.a << " " << fall.b << " " << fall.c;
  }
}

TEST_F(Superspiel, WahlVollendetAlleWoerterErsterTaktZahlt) {
  kreuz_setzen(bar);
  s.superspiel_konsonanten = 7;
  waehlen("BRDMSTLA");
  oeffnen();
  bonus_waehlen("KLMNPQRU");
  EXPECT_EQ(l.gefunden[5], 4);
  // All four words are complete before the clock has ticked. The solution is noticed by a tick,
  // not by the choice itself, so the result appears at tick 1.
  EXPECT_EQ(l.takte, 0);
  t.laufen_bis([&] { return !gezeigt.empty(); }, 10);
  EXPECT_EQ(gezeigt[0].takte, 1) << "der erste Takt loest aus";
  EXPECT_EQ(gezeigt[0].art, 2);
}

TEST_F(Superspiel, EndeBeendetDieZeitAberLegendeZaehltNochAlsLetztesWort) {
  kreuz_setzen(legende);
  waehlen("BCFGJA");
  oeffnen();
  for (const char* w : {"DORF", "LID", "OHR"}) tippen(w);
  // The word both completes the crossword and, through the ENDE inside it, uses up the time. The
  // next tick finds both conditions true and must look at the solution first, or the players would
  // lose their share.
  tippen("LEGENDE");
  bonus_waehlen("KLMNPU");
  std::int16_t takte = 0;
  // The count is taken while the message stands, because the bonus round that follows runs a clock
  // of its own.
  t.fs.bei_meldung = [&](const Meldung&) { takte = l.takte; };
  t.laufen_bis([&] { return !t.fs.meldungen.empty(); }, 60);
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Gelöst - und jetzt kommt die Bonusrunde !");
  EXPECT_EQ(takte, 20 * s.zeit_superspiel + 1) << "ENDE hat die Zeit beendet, geloest zaehlt zuerst";
}

TEST_F(Superspiel, EndeAlleinLaesstDieZeitAblaufen) {
  waehlen("CDFGJE");
  oeffnen();
  tippen("ende");
  bonus_waehlen("KLMNPU");
  std::array<std::string, 5> tafel;
  // The board has to be copied during the message: the bonus round puts its own puzzle on it
  // before `laufen_bis` returns.
  t.fs.bei_meldung = [&](const Meldung&) { tafel = s.tafelzeile; };
  t.laufen_bis([&] { return bonusrunde_laeuft(f); }, 60);
  ASSERT_EQ(t.fs.meldungen.size(), 1u);
  EXPECT_EQ(u(t.fs.meldungen[0].text), "Zeit leider vorbei - die Bonusrunde wartet !");
  EXPECT_TRUE(gezeigt.empty()) << "kein Ergebnis ohne Loesung";
  EXPECT_EQ(s.gesamtpunkte, (std::array<std::int32_t, 4>{0, 300, 600, 0}));
  EXPECT_EQ(tafel[1], "HAUS     R  ") << "die Loesung steht waehrend der Meldung";
  EXPECT_EQ(tafel[3], "T     BAUM  ");
}

TEST_F(Superspiel, UhrInEchtzeit) {
  // The same checks at a long and a very short limit show that the clock's pace does not depend on
  // the limit, while the bar covers its full height in either case.
  for (Sekunden limit : {30, 1}) {
    SCOPED_TRACE(limit);
    s.superspiel_faellig = 1;
    s.zeit_superspiel = limit;
    t.fs.meldungen.clear();
    waehlen("CDFGJE");
    oeffnen();
    bonus_waehlen("KLMNPU");
    const double start = t.fs.zeit;
    std::int16_t takte_bei_ablauf = 0;
    std::string zaehler;
    double dauer = 0;
    t.klang.bei_befehl = [&, vorher = t.klang.bei_befehl](const std::string& b) {
      if (b == "play ping from 0 wait" && dauer == 0) dauer = t.fs.zeit - start;
      vorher(b);
    };
    t.fs.bei_meldung = [&](const Meldung&) { takte_bei_ablauf = l.takte; };
    t.laufen_bis([&] { return l.takte == 20 * limit; }, 200);
    zaehler = f.bezeichnung[10].text;
    // The bar rises by 320 / limit at each of the 20 ticks in a second. At the limit it has risen
    // 6400, from 7500 to 1100, whatever the limit is.
    EXPECT_DOUBLE_EQ(f.balken.oben, 7500 - 320.0 * 20 * limit / limit) << "der Balken ist oben";
    t.laufen_bis([&] { return bonusrunde_laeuft(f) && f.zeit1.aktiv; }, 200);
    EXPECT_EQ(zaehler, std::to_string(limit));
    // The phase ends on the first tick past the limit, for example tick 601 at 30 seconds. As the
    // first tick falls at time zero, that is still exactly 30 seconds after the start.
    EXPECT_EQ(takte_bei_ablauf, 20 * limit + 1);
    EXPECT_NEAR(dauer, limit, 1e-6) << "die Phase endet, wenn die Zeit um ist";
    form2_entladen(sp);
    f.titel = "Superspiel";
    t.fs.bei_meldung = nullptr;
  }
}

TEST_F(Superspiel, EinVerspaeteterTaktHoltDieVersaeumtenNach) {
  waehlen("CDFGJE");
  oeffnen();
  const double start = t.fs.zeit;
  t.laufen_bis([&] { return l.takte == 10; }, 5);
  // The machine is busy for two seconds: no tick comes meanwhile.
  t.fs.eingabe([&] { t.fs.zeit += 2.0; });
  t.laufen_bis([&] { return t.fs.zeit > start + 2.6; }, 5);
  // The first tick comes at the start, hence the + 1. At 2.6 seconds the count should be near 53
  // although some 40 ticks never fired, so ticks must be worked out from elapsed time and not
  // counted one by one.
  EXPECT_NEAR(l.takte, (t.fs.zeit - start) * 20 + 1, 1.0);
  EXPECT_EQ(f.bezeichnung[10].text, std::to_string(l.takte / 20));
  EXPECT_LT(f.balken.oben, f.balken.unten);
}

TEST_F(Superspiel, DieAufdeckToeneGehenNichtVonDerZeitAb) {
  // R is the only chosen letter on the board and HAUS has none, so all four of its squares are
  // still covered when it is typed.
  waehlen("RCDFGE");
  oeffnen();
  const double start = t.fs.zeit;
  std::vector<std::int16_t> beim_ping;
  t.klang.bei_befehl = [&](const std::string& b) {
    if (b == "play ping from 0 wait") beim_ping.push_back(l.takte);
  };
  // HAUS at half a second uncovers H, A, U and S: four cues of 0.3 s with wait.
  tippen("HAUS");
  t.laufen_bis([&] { return l.gefunden[1] == 1; }, 5);
  ASSERT_EQ(beim_ping.size(), 4u);
  EXPECT_EQ(std::count(beim_ping.begin(), beim_ping.end(), beim_ping[0]), 4) << "kein Takt waehrend der Toene";
  EXPECT_NEAR(t.fs.zeit, start + 0.5 + 4 * 0.3, 1e-6);
  const double nach_toenen = t.fs.zeit;
  t.laufen_bis([&] { return t.fs.zeit > nach_toenen + 0.01; }, 1);
  EXPECT_LE(l.takte, beim_ping[0] + 1) << "die Zeit der Toene wird nicht nachgeholt";
  // Otherwise the clock keeps real time.
  t.laufen_bis([&] { return t.fs.zeit >= nach_toenen + 2; }, 3);
  // The four cues take 1.2 seconds, or 24 ticks, that the clock must leave out for good. Two
  // seconds after them 3.7 seconds have passed, 2.5 of them on the clock: about tick 51, which the
  // label shows as 51 / 20 = 2.
  EXPECT_NEAR(l.takte, (t.fs.zeit - start - 4 * 0.3) * 20 + 1, 1.0);
  EXPECT_EQ(f.bezeichnung[10].text, "2");
}

TEST_F(Superspiel, KlickBeendetDieLoesungspause) {
  // The pause is made far longer than the seven seconds until the click, so a message right after
  // the click can only come from the click.
  s.zeit_loesung = 20;
  waehlen("CDFGJE");
  oeffnen();
  tippen("ENDE");
  bonus_waehlen("KLMNPU");
  // The reveal's pings are over after some three seconds; then the pause runs.
  double klick = t.fs.zeit + 7, gemeldet = 0;
  bool eingabe_gesperrt = false;
  t.fs.eingabe_um(klick, [&] { form2_flaeche_klick(sp); });
  t.fs.bei_meldung = [&](const Meldung&) {
    gemeldet = t.fs.zeit;
    eingabe_gesperrt = !f.text1.aktiv;
  };
  t.laufen_bis([&] { return !t.fs.meldungen.empty(); }, 60);
  EXPECT_GE(gemeldet, klick);
  EXPECT_LT(gemeldet, klick + 0.6) << "die Pause endet sofort oder binnen einer halben Sekunde";
  EXPECT_TRUE(eingabe_gesperrt);
}

TEST_F(Superspiel, TastenNachDerBuchstabenwahlWaehlenNichtInDerBonusrunde) {
  // Letters typed while the crossword's solution is uncovered (its pings hold
  // them back) or while it stands belong to no choice: the bonus player's
  // letters are the bonus player's clicks alone.
  struct Fall {
    const char* wann;
    bool in_der_pause;
  };
  for (const Fall& fall : {Fall{"beim Aufdecken", false}, Fall{"in der Loesungspause", true}}) {
    SCOPED_TRACE(fall.wann);
    s.superspiel_faellig = 1;
    waehlen("CDFGJE");
    oeffnen();
    tippen("ENDE");
    bonus_waehlen("KLMNPU");
    bool getippt = false;
    // Types four letters a twentieth of a second apart. If the bonus choice took them, the label
    // would no longer read KLMNPU and the board would show other letters than K and U.
    auto tasten = [&] {
      getippt = true;
      for (char c : std::string("xyzb")) t.fs.eingabe([&, c] { form2_zeichen(sp, c); }, 0.05);
    };
    t.klang.bei_befehl = [&, vorher = t.klang.bei_befehl](const std::string& b) {
      if (!fall.in_der_pause && !getippt && b == "play ping from 0 wait" && l.takte > 0 && !f.zeit1.aktiv) tasten();
      vorher(b);
    };
    // A tick count above zero excludes the first letter choice, the stopped timer excludes the
    // running game, and the last test excludes the bonus round. What remains is the time in which
    // the solution stands.
    t.fs.bei_schlafen = [&](double) {
      if (fall.in_der_pause && !getippt && l.takte > 0 && !f.zeit1.aktiv && !bonusrunde_laeuft(f)) tasten();
    };
    t.laufen_bis([&] { return bonusrunde_laeuft(f) && f.zeit1.aktiv; }, 60);
    EXPECT_TRUE(getippt);
    EXPECT_EQ(f.bezeichnung[5].text, "KLMNPU");
    EXPECT_EQ(s.tafelzeile[2], "--KU.KU.K---");
    EXPECT_TRUE(f.tastenpuffer.empty());
    form2_entladen(sp);
    f.titel = "Superspiel";
    t.fs.bei_schlafen = nullptr;
  }
}

TEST_F(Superspiel, NichtFaelligSchliesstSofort) {
  s.superspiel_faellig = 0;
  // The copy shows that a window that is not due leaves the board and the time limit as they were.
  Spielstand vorher = s;
  oeffnen();
  EXPECT_FALSE(f.geladen);
  EXPECT_FALSE(f.sichtbar);
  EXPECT_EQ(s.tafelzeile, vorher.tafelzeile);
  EXPECT_EQ(s.zeitlimit, vorher.zeitlimit);
}

TEST_F(Superspiel, KompaktesLayout) {
  t.fs.breite_pixel = 640;
  waehlen("CDFGJE");
  oeffnen();
  EXPECT_TRUE(f.kompakt);
  // Tile 13 is the second tile of the second row, so it lies one step right and one step down from
  // the first: 608 across and 750 down.
  EXPECT_EQ(f.bild1[13].links, 1380 + 608);
  EXPECT_EQ(f.bild1[13].oben, 820 + 750);
  EXPECT_EQ(f.bild1[13].breite, 500);
  EXPECT_EQ(f.buchst[7].links, 520 + 310);
  EXPECT_EQ(f.buchst[7].oben, 4600 + 320);
  EXPECT_EQ(f.bezeichnung[10].links, 8600);
  EXPECT_EQ(f.bezeichnung[1].schrift.groesse, 13);
  t.laufen_bis([&] { return l.takte >= 2; }, 1);
  EXPECT_EQ(f.balken.x1, 8800);
  EXPECT_EQ(f.balken.x2, 9350);
  // The lower edge stays at the height of the first tick while the upper edge follows the current
  // one. Waiting for two ticks makes sure the two differ.
  EXPECT_DOUBLE_EQ(f.balken.unten, 5800 - 270.0 / s.zeitlimit);
  EXPECT_DOUBLE_EQ(f.balken.oben, 5800 - 270.0 * l.takte / s.zeitlimit);
}

TEST_F(Superspiel, SchliessenFragtUndBeendetNurMitJa) {
  waehlen("CDFGJE");
  oeffnen();
  // The answers are used in order: the first question gets no and the game goes on, the second
  // gets yes.
  t.fs.antworten = {Antwort::nein, Antwort::ja};
  t.ereignis([&] { form2_schliessen(sp); });
  EXPECT_FALSE(t.fs.beendet);
  EXPECT_TRUE(f.zeit1.aktiv);
  t.ereignis([&] { form2_schliessen(sp); });
  EXPECT_TRUE(t.fs.beendet);
  EXPECT_EQ(t.fs.meldungen.back().knoepfe, Knoepfe::ja_nein);
}

TEST_F(Superspiel, SchliessenWaehrendDerBuchstabenwahlHaengtNicht) {
  t.fs.antworten = {Antwort::ja};
  // No letters are queued here, so the choice can never complete. The close request has to be
  // queued before opening, because `oeffnen` returns only if closing also ends that wait.
  t.fs.eingabe([&] { form2_schliessen(sp); }, 1);
  oeffnen();
  EXPECT_TRUE(t.fs.beendet);
  EXPECT_FALSE(f.zeit1.aktiv);
}

TEST(Bonusspieler, GleichstandGehtAnDenErstenMenschen) {
  struct Fall {
    std::array<const char*, 3> namen;
    std::array<std::int32_t, 3> punkte;
    int spieler;
  };
  // The highest total wins, and among equals the first human. A computer is passed over only if a
  // human shares its total: alone in front, as with 0, 10, 0, it is still chosen, and if all
  // leaders are computers the first of them is.
  const Fall faelle[] = {
      {{"Anna", "Bert", "Cora"}, {5000, 3000, 2000}, 1},
      {{"Anna", "Bert", "Cora"}, {0, 3000, 3000}, 2},
      {{"Computer1", "Bert", "Cora"}, {3000, 3000, 3000}, 2},
      {{"Computer1", "Computer2", "Cora"}, {3000, 3000, 100}, 1},  // all tied leaders are computers
      {{"Anna", "Bert", "Cora"}, {-5, -5, -7}, 1},
      {{"Anna", "Computer1", "Cora"}, {0, 10, 0}, 2},
      // Only a name that begins with it is the program's, as in the rounds.
      {{"Computer1", "Mein Computer", "Cora"}, {3000, 3000, 0}, 2},
  };
  for (const Fall& fall : faelle) {
    Spielstand s;
    for (int i = 0; i < 3; ++i) {
      s.spielername[i + 1] = fall.namen[i];
      s.gesamtpunkte[i + 1] = fall.punkte[i];
    }
    EXPECT_EQ(bonus_spieler_waehlen(s), fall.spieler) << fall.namen[0] << fall.punkte[0];
  }
}

TEST_F(Superspiel, BonusrundeRichtigeAntwortGewinntDenPreis) {
  s.gesamtpunkte = {0, 5000, 3000, 2000};
  // With the option off, a chosen button stays usable in the super game. The bonus round must hide
  // it all the same, which is checked below.
  s.opt_tablett = 0;
  waehlen("CDFGJE");
  oeffnen();
  tippen("ENDE");
  bonus_waehlen("KLMNPU");
  t.laufen_bis([&] { return bonusrunde_laeuft(f) && f.zeit1.aktiv; }, 60);
  EXPECT_EQ(f.titel, "Bonusrunde - Heute darf Anna mitspielen !");
  EXPECT_EQ(l.bonus_spieler, 1);
  EXPECT_EQ(s.bonus_loesung, "KUCKUCK");
  EXPECT_EQ(s.tafelzeile[2], "--KU.KU.K---") << "C wurde nicht gewaehlt";
  EXPECT_EQ(f.bezeichnung[3].text, "VOGEL       ");
  EXPECT_FALSE(f.bezeichnung[1].sichtbar || f.bezeichnung[4].sichtbar || f.bezeichnung[9].sichtbar);
  EXPECT_TRUE(f.bezeichnung[3].sichtbar && f.bezeichnung[8].sichtbar);
  for (const char* b : {"K", "L", "M", "N", "P"}) {
    // A consonant's button has the same index as the letter has in `konsonanten`.
    const Knopf& k = f.buchst[std::strchr(konsonanten, *b) - konsonanten];
    EXPECT_FALSE(k.sichtbar) << b << ": in der Bonusrunde verschwindet jeder gewaehlte Knopf";
  }
  EXPECT_FALSE(f.balken.sichtbar) << "der Balken des Superspiels ist weg";
  EXPECT_EQ(f.bezeichnung[10].text, std::to_string(s.zeit_bonusrunde));
  EXPECT_EQ(f.bild1[12 + 2].gedruckt, "K");
  EXPECT_EQ(f.bild1[0].gedruckt, "") << "die Buchstaben des Superspiels sind mit den Bildern weg";
  const auto betrag = l.bonus_betrag;
  EXPECT_EQ(u(f.bezeichnung[11].text), "Spielsumme:  " + std::to_string(betrag));

  tippen("falsch");
  // A longer input counts if the solution is in it, upper or lower case. The wrong answer before
  // it costs nothing but time.
  tippen("kuckucksuhr", 2);
  t.laufen_bis([&] { return gezeigt.size() >= 2; }, 60);
  const Meldung* m = meldung("Sie haben erfolgreich die Bonusrunde gelöst !");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->symbol, Symbol::information);
  EXPECT_EQ(gezeigt[0].art, 3);
  EXPECT_EQ(u(gezeigt[0].titel), "Endergebnis !");
  EXPECT_EQ(gezeigt[0].runde, (std::array<std::int32_t, 4>{0, betrag, 0, 0}));
  EXPECT_EQ(gezeigt[0].gesamt, (std::array<std::int32_t, 4>{0, 5000 + betrag, 3000, 2000}));
  EXPECT_EQ(gezeigt[1].art, 4) << "dann das Spielende mit der Hiscore-Liste";
}

TEST_F(Superspiel, BonusbetragImmerInTausendern) {
  // The amount is 1000 * (int(r * 6) + 5), so it runs from 5000 to 10000. The values sit on both
  // sides of a step: 0.1666 * 6 = 0.9996 still gives 5000, 0.1667 * 6 = 1.0002 gives 6000.
  for (double r : {0.0, 0.1666, 0.1667, 0.5, 0.8334, 0.99999}) {
    s.superspiel_faellig = 1;
    s.gesamtpunkte = {0, 5000, 3000, 2000};
    sp.zufall.vorgabe = [r] { return r; };
    waehlen("CDFGJE");
    oeffnen();
    tippen("ENDE");
    bonus_waehlen("KLMNPU");
    t.laufen_bis([&] { return bonusrunde_laeuft(f) && f.zeit1.aktiv; }, 60);
    EXPECT_EQ(l.bonus_betrag, 1000 * (static_cast<int>(r * 6) + 5)) << r;
    form2_entladen(sp);
    f.titel = "Superspiel";
  }
}

TEST_F(Superspiel, BonusrundeZeitUmOhneGewinn) {
  s.gesamtpunkte = {0, 0, 3000, 0};
  s.zeit_bonusrunde = 3;
  waehlen("CDFGJE");
  oeffnen();
  tippen("ENDE");
  bonus_waehlen("KLMNPU");
  // Ending the super game with ENDE shows no result, so the first one to appear is already the
  // final result.
  t.laufen_bis([&] { return !gezeigt.empty(); }, 60);
  EXPECT_EQ(gezeigt[0].art, 3);
  EXPECT_EQ(gezeigt[0].runde, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(gezeigt[0].gesamt, (std::array<std::int32_t, 4>{0, 0, 3000, 0}));
  EXPECT_EQ(gezeigt[0].tafel[2], "  KUCKUCK   ") << "die Loesung wird gezeigt";
}

TEST_F(Superspiel, ComputerAlsFuehrenderSpieltKeineBonusrunde) {
  // Player 2 leads with 600 points. Under this name the bonus round is skipped, so no bonus
  // letters are queued.
  s.spielername[2] = "Computer1";
  waehlen("CDFGJE");
  oeffnen();
  tippen("ENDE");
  t.laufen_bis([&] { return !gezeigt.empty(); }, 60);
  EXPECT_EQ(gezeigt[0].fenstertitel, "Superspiel") << "keine Buchstabenwahl, keine Uhr";
  EXPECT_EQ(gezeigt[0].art, 3);
  EXPECT_EQ(u(gezeigt[0].titel), "Endergebnis !");
  EXPECT_EQ(gezeigt[0].tafel[1], "HAUS     R  ") << "die Loesung des Kreuzworts bleibt stehen";
}

TEST_F(Superspiel, FehlendeBilderEinmalJeDateiGemeldet) {
  std::filesystem::remove("STAN5.BMP");
  std::filesystem::remove("HINTERG.BMP");
  waehlen("CDFGJE");
  oeffnen();
  std::vector<std::string> titel;
  for (const auto& m : t.fs.meldungen) titel.push_back(m.titel + ": " + u(m.text));
  // Many tiles use STAN5, yet it is reported once. The order shows that the tiles are loaded
  // before the background.
  EXPECT_EQ(titel, (std::vector<std::string>{"Fehler Nr. 4: Datei nicht gefunden (STAN5.bmp)",
                                             "Fehler Nr. 4: Datei nicht gefunden (HINTERG.BMP)"}));
  EXPECT_EQ(f.bild1[0].bild, "") << "die Kachel bleibt grau";
  EXPECT_EQ(f.hintergrundbild, "");
  EXPECT_TRUE(f.zeit1.aktiv) << "die Einrichtung geht weiter";
  // The bonus round reports under its own number.
  t.fs.meldungen.clear();
  tippen("ENDE");
  bonus_waehlen("KLMNPU");
  t.laufen_bis([&] { return bonusrunde_laeuft(f) && f.zeit1.aktiv; }, 60);
  ASSERT_FALSE(t.fs.meldungen.empty());
  EXPECT_EQ(t.fs.meldungen[1].titel, "Fehler Nr. 8");
  EXPECT_EQ(t.fs.meldungen.size(), 2u) << "die Zeit-vorbei-Meldung und eine fuer STAN5";
}

// A tick that only moves the clock asks for the clock's own pass; every
// other change, by a tick that ends the phase or by anything else, comes
// with a whole pass. Checked at every pass of whole super games: what a
// clock's pass leaves undrawn must be what the last pass drew.
struct UhrAbgleich : NachRunde3, ::testing::WithParamInterface<int> {};

TEST_P(UhrAbgleich, VerbirgtKeineAenderung) {
  s.zeit_superspiel = 3;
  s.zeit_bonusrunde = 2;
  // Everything a pass brings in line, but the bar, the seconds and the
  // countdown of the hint line.
  auto bild = [this] {
    const Hinweis& h = sp.hinweise.zeile2();
    oberflaeche::Fingerabdruck fa;
    fa << static_cast<long long>(oberflaeche::stand_form2_ruhend(f)) << f.geladen << f.sichtbar << f.text1.aktiv
       << static_cast<long long>(oberflaeche::stand_form1(sp)) << sp.form1.sichtbar << sp.ergebnis.sichtbar
       << static_cast<long long>(oberflaeche::stand_ergebnis(sp.ergebnis)) << h.jetzt << h.ereignis << h.ansage
       << static_cast<long long>(sp.chronik.ende());
    return fa.wert();
  };
  // Taken before the window opens, so that the very first pass has something to be compared with.
  std::size_t zuletzt = bild();
  long uhr_vorher = t.fs.uhr_abgleiche, uhr_paesse = 0, ganze = 0;
  t.fs.bei_abgleich = [&, ergebnis = t.fs.bei_abgleich] {
    ergebnis();
    const std::size_t jetzt = bild();
    // `std::exchange` stores the new counter and returns the old one, so the comparison is right
    // for the next pass too. If the counter moved, this pass was the clock's own.
    if (std::exchange(uhr_vorher, t.fs.uhr_abgleiche) != t.fs.uhr_abgleiche) {
      ++uhr_paesse;
      EXPECT_EQ(jetzt, zuletzt) << "bei Takt " << l.takte;
    } else {
      ++ganze;
    }
    zuletzt = jetzt;
  };
  waehlen("CDFGJE");
  oeffnen();
  if (GetParam() == 0) {
    // Two words found, the time runs out, and the bonus round's too.
    tippen("HAUS", 1);
    tippen("RUM", 1);
    bonus_waehlen("KLMNPU");
  } else {
    // The time ended early, the bonus round solved.
    tippen("ENDE", 1);
    bonus_waehlen("KLMNPU", "KUCKUCK");
  }
  t.laufen_bis([&] { return gezeigt.size() >= 2; }, 60);
  EXPECT_GT(uhr_paesse, 20) << "die Uhr läuft in ihren eigenen Abgleichen";
  EXPECT_GT(ganze, 0);
}

INSTANTIATE_TEST_SUITE_P(Superspiel, UhrAbgleich, ::testing::Values(0, 1));

// The clock sleeps through ticks that would show nothing new. What a player
// sees and what the game decides must come in the same order and within a
// tick of the same moments as with a tick every twentieth of a second: a super game solved word by word with
// input between ticks, then a bonus round that runs out.
namespace {

// What one run looked like over time. Two runs agree if they have the same pictures in the same
// order at nearly the same times.
struct Verlauf {
  std::vector<std::pair<double, std::string>> aenderungen;  // when the picture changed, and to what
  long schlaefe = 0;  // sleeps while the super game's clock ran
};

// gtest's `Test` class is abstract; the empty body makes the fixture an ordinary object, so one
// test can play several independent games.
struct EinLauf : NachRunde3 {
  void TestBody() override {}
};

// The bar is seen in rows of `twips_je_zeile`; the skin tells the game so
// only if `sagt`.
Verlauf spielen(double twips_je_zeile, bool sagt) {
  EinLauf lauf;
  lauf.SetUp();
  auto& t = lauf.t;
  auto& sp = lauf.sp;
  // Positions within the same row look alike, so both the picture below and the hint to the clock
  // use the row number and not the exact height.
  auto zeile = [twips_je_zeile](double oben) { return std::lround(oben / twips_je_zeile); };
  if (sagt) t.fs.balkenraster = [zeile](double oben) { return std::optional<long>(zeile(oben)); };
  lauf.s.zeit_superspiel = 60;
  lauf.s.zeit_bonusrunde = 6;
  // The uncovering cues stop the game's clock while the timer runs on in its
  // own phase: without them both clocks keep in step.
  lauf.s.opt_musik = 0;
  Verlauf v;
  auto bild = [&] {
    const Form2& f = sp.form2;
    std::string b = f.balken.sichtbar ? std::to_string(zeile(f.balken.oben)) : "-";
    b += "|" + f.bezeichnung[10].text + "|" + sp.hinweise.zeile2().jetzt + "|" + std::to_string(f.zeit1.aktiv) + "|" +
         std::to_string(lauf.l.gefunden[5]) + "|" + std::to_string(sp.chronik.ende()) + "|" +
         std::to_string(t.fs.meldungen.size()) + "|" + std::to_string(lauf.gezeigt.size());
    return b;
  };
  bool bonus_gewaehlt = false;
  // Seen at every pass and wherever the game sleeps.
  auto sehen = [&] {
    // Only a change is recorded. The two runs pass and sleep a different number of times, so a
    // list of every look could not be compared.
    if (std::string b = bild(); v.aenderungen.empty() || v.aenderungen.back().second != b)
      v.aenderungen.emplace_back(t.fs.zeit, b);
  };
  t.fs.bei_abgleich = [&, ergebnis = t.fs.bei_abgleich] {
    ergebnis();
    sehen();
  };
  t.fs.bei_schlafen = [&](double) {
    sehen();
    if (sp.form2.zeit1.aktiv && !bonusrunde_laeuft(sp.form2)) ++v.schlaefe;
    // Without music the bonus round's set-up plays no cue to wait for.
    if (bonusrunde_laeuft(sp.form2) && sp.form2.wahl_laeuft && !std::exchange(bonus_gewaehlt, true))
      lauf.waehlen("KLMNPU");
  };
  lauf.waehlen("CDFGJE");
  lauf.oeffnen();
  // The delays are no multiples of 0.05 seconds, so the words arrive between two ticks.
  lauf.tippen("HAUS", 1.27);
  lauf.tippen("BAUM", 2.31);
  lauf.tippen("HUT", 1.13);
  lauf.tippen("RUM", 0.77);
  // A solved crossword shows its own result first, then come the final result and the end of the
  // game: three in all.
  t.laufen_bis([&] { return lauf.gezeigt.size() >= 3; }, 120);
  return v;
}

}  // namespace

TEST(RuhendeUhr, ZeigtUndEntscheidetAllesZurSelbenZeit) {
  for (double twips : {15.0, 4.0, 60.0}) {
    SCOPED_TRACE(twips);
    const Verlauf jeder_takt = spielen(twips, false), ruhend = spielen(twips, true);
    // The common part is compared before the lengths, so a run with a missing or extra change also
    // reports where the two part.
    for (std::size_t i = 0; i < std::min(ruhend.aenderungen.size(), jeder_takt.aenderungen.size()); ++i) {
      // The ticks of the sleeping clock keep to the game's clock, the others
      // to the phase their timer was started in: never a tick apart.
      EXPECT_NEAR(ruhend.aenderungen[i].first, jeder_takt.aenderungen[i].first, 0.049) << ruhend.aenderungen[i].second;
      EXPECT_EQ(ruhend.aenderungen[i].second, jeder_takt.aenderungen[i].second);
    }
    ASSERT_EQ(ruhend.aenderungen.size(), jeder_takt.aenderungen.size());
    // In 60 seconds the bar climbs 6400 twips in 1200 ticks, about 5.3 a tick. With rows of 4
    // twips nearly every tick shows a new row and there is nothing to sleep through; with 15 a row
    // lasts nearly three ticks, with 60 about eleven.
    if (twips >= 15) {
      EXPECT_LT(2 * ruhend.schlaefe, jeder_takt.schlaefe) << "die Uhr schläft durch";
    }
  }
}
