// A window repaints when what it draws changes, and only then.
#include "oberflaeche/fingerabdruck.h"

#include <gtest/gtest.h>

#include <functional>

#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

// Takes one snapshot of a game: the constructor computes the ten state values from it once, and
// later changes to the game leave them as they are. Two snapshots, one from before a change and
// one from after, can therefore be compared.
struct Staende {
  std::size_t form1, zeiger, scheibe, rad, form2, form2_ruhig, form2_ruhend, form3, form4, ergebnis;
  explicit Staende(const Spiel& sp)
      : form1(stand_form1(sp)), zeiger(stand_zeiger(sp)), scheibe(stand_scheibe(sp.form1)), rad(stand_rad(sp).wert()),
        form2(stand_form2(sp.form2)), form2_ruhig(stand_form2_ohne_uhr(sp.form2)),
        form2_ruhend(stand_form2_ruhend(sp.form2)), form3(stand_form3(sp.form3)),
        form4(stand_form4(sp.form4)),
        ergebnis(stand_ergebnis(sp.ergebnis)) {}
  // Keeps the order of the enum Teil in the first test, which indexes this vector. A value added
  // or moved here has to be added or moved there too, or the failures name the wrong part.
  std::vector<std::size_t> alle() const {
    return {form1, zeiger, scheibe, rad, form2, form2_ruhig, form2_ruhend, form3, form4, ergebnis};
  }
};

TEST(Fingerabdruck, JedeSichtbareAenderungZaehltGenauDort) {
  sim::SimSpiel t;
  sim::spielordner_anlegen(t);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  // The enumerators count from 0 and serve as positions in Staende::alle(); the loop below runs
  // from form1 to ergebnis, so these two have to stay the first and the last.
  enum Teil { form1, zeiger, scheibe, rad, form2, form2_ruhig, form2_ruhend, form3, form4, ergebnis };
  struct Fall {
    const char* was;
    std::function<void(Spiel&)> aendern;
    std::vector<Teil> aendert;
  };
  // Each row changes one thing and lists every value that has to move with it; a value left out
  // has to stay equal. The super game shows the grading: moving the time bar touches form2 alone,
  // recolouring it also form2_ruhig, and a new tile letter form2_ruhend as well.
  const std::vector<Fall> faelle = {
      {"Text auf einer Kachel", [](Spiel& s) { s.form1.bild1[5].gedruckt = "A"; }, {form1}},
      {"Lösungsmarke", [](Spiel& s) { s.form1.bild1[5].markiert = true; }, {form1}},
      {"Knopf gesperrt", [](Spiel& s) { s.form1.buchst[3].aktiv = !s.form1.buchst[3].aktiv; }, {form1}},
      {"Punkte", [](Spiel& s) { s.form1.punkte_anzeige[1].text = "500"; }, {form1}},
      {"Radfeld", [](Spiel& s) { s.s.radfeld[4] = "1000"; }, {form1, rad}},
      {"Radfarbe", [](Spiel& s) { s.s.radfarbe[4] = rgb(1, 2, 3); }, {form1, rad}},
      {"kompaktes Layout", [](Spiel& s) { s.s.kleinbild = 1; }, {form1, rad}},
      {"Zeiger", [](Spiel& s) { s.form1_lokal.zeiger_x += 10.5; }, {zeiger}},
      {"Scheibe", [](Spiel& s) { s.form1.uhrscheibe.stuecke.push_back({0, 0.5, rgb(255, 0, 0)}); }, {scheibe}},
      {"Superspielkachel", [](Spiel& s) { s.form2.bild1[0].gedruckt = "H"; }, {form2, form2_ruhig, form2_ruhend}},
      {"Zeitbalken", [](Spiel& s) { s.form2.balken.oben -= 2; }, {form2}},
      {"Farbe des Zeitbalkens", [](Spiel& s) { s.form2.balken.farbe = rgb(0, 0, 255); }, {form2, form2_ruhig}},
      {"Sekunden", [](Spiel& s) { s.form2.bezeichnung[10].text = "41"; }, {form2}},
      {"Farbe der Sekunden", [](Spiel& s) { s.form2.bezeichnung[10].farbe = rgb(4, 5, 6); },
       {form2, form2_ruhig, form2_ruhend}},
      {"Dateitafel der Optionen", [](Spiel& s) { s.form3.datei[0].text = "ANDERS.BMP"; }, {form3}},
      {"Farbfeld der Optionen", [](Spiel& s) { s.form3.bild1.hintergrund = rgb(9, 9, 9); }, {form3}},
      {"Info-Tafel", [](Spiel& s) { s.form4.sspanel[2].text = "x"; }, {form4}},
      {"Ergebniszelle", [](Spiel& s) { s.ergebnis.gitter1.zelle(1, 1) = "7"; }, {ergebnis}},
      {"Spaltenbreite", [](Spiel& s) { s.ergebnis.gitter1.spaltenbreite[0] += 15; }, {ergebnis}},
      {"Hinweiszeile", [](Spiel& s) { s.form1.hinweis.text = "Anna ist am Zug"; }, {form1}},
      {"Hinweiszeile aus", [](Spiel& s) { s.form1.hinweis.sichtbar = !s.form1.hinweis.sichtbar; }, {form1}},
      {"Hinweiszeile des Superspiels", [](Spiel& s) { s.form2.hinweis.text = "Noch 3 Konsonanten"; },
       {form2, form2_ruhig}},
      {"Farbe der Hinweiszeile", [](Spiel& s) { s.form2.hinweis.farbe = rgb(7, 8, 9); },
       {form2, form2_ruhig, form2_ruhend}},
      {"Gewinner", [](Spiel& s) { s.ergebnis.gewinner.text = "Gewonnen hat Anna"; }, {ergebnis}},
  };
  // The changes pile up on one game, which is not reset between rows. Each change must therefore
  // differ from what the rows before it left behind, which is why some of them toggle or add
  // instead of setting a fixed value.
  for (const auto& f : faelle) {
    const Staende vorher(sp);
    // Without a change a second reading has to give the same values, otherwise a difference found
    // below would prove nothing.
    EXPECT_EQ(Staende(sp).alle(), vorher.alle()) << "derselbe Stand, derselbe Wert";
    f.aendern(sp);
    const Staende nachher(sp);
    for (int teil = form1; teil <= ergebnis; ++teil) {
      const bool soll = std::find(f.aendert.begin(), f.aendert.end(), teil) != f.aendert.end();
      const auto i = std::size_t(teil);
      // Compares in both directions: a listed part that stays equal fails, and so does an unlisted
      // part that moves.
      EXPECT_EQ(vorher.alle()[i] != nachher.alle()[i], soll) << f.was << ", Teil " << teil;
    }
  }
}

TEST(Fingerabdruck, RegelfensterAendertSichMitTextUndTitel) {
  Regelfenster r;
  r.abschnitte = {{"Eine Runde", {"Drehen", "Kaufen"}}};
  const std::size_t vorher = stand_regeln(r);
  EXPECT_EQ(stand_regeln(r), vorher);
  for (auto aendern : std::vector<std::function<void(Regelfenster&)>>{
           [](Regelfenster& x) { x.titel = "Spielregeln"; },
           [](Regelfenster& x) { x.abschnitte[0].absaetze[1] = "Kaufen: 300 DM"; },
           // the same words, cut into paragraphs elsewhere
           [](Regelfenster& x) { x.abschnitte[0].absaetze = {"DrehenKaufen"}; },
           [](Regelfenster& x) { x.schliessen.beschriftung = "Zu"; }}) {
    // Every change starts from a fresh copy of r, so each is measured alone against the same
    // earlier value.
    Regelfenster neu = r;
    aendern(neu);
    EXPECT_NE(stand_regeln(neu), vorher);
  }
}

TEST(Fingerabdruck, LaengeGehoertZumText) {
  // "ab" + "c" and "a" + "bc" draw different labels.
  Fingerabdruck a, b;
  // Both sides feed the letters a, b, c in the same order, so only the boundary between the two
  // strings can keep the values apart.
  a << std::string("ab") << std::string("c");
  b << std::string("a") << std::string("bc");
  EXPECT_NE(a.wert(), b.wert());
}

}  // namespace
