// Which window takes F1 and F11, where the rules window opens, and which
// state the main and the super-game window ask for.
#include "oberflaeche/hilfe.h"

#include <gtest/gtest.h>

#include "board/hauptfenster.h"
#include "hilfe/regeln.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;
using namespace zauber::oberflaeche;

namespace {

TEST(Funktionstasten, JedesFensterNimmtNurSeine) {
  sim::SimSpiel t;
  sim::spielordner_anlegen(t);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  using F = Spielfenster;
  const Prozedur regeln = regeln_zeigen, menue = menue_spielregeln, vollbild = vollbild_umschalten;
  struct Fall {
    F fenster;
    int taste;
    bool wiederholt, dialog;
    Prozedur soll;
  };
  const Fall faelle[] = {
      {F::haupt, 1, false, false, menue},  // as the menu entry, then the window's activation
      {F::superspiel, 1, false, false, regeln},
      {F::ergebnis, 1, false, false, regeln},
      {F::optionen, 1, false, false, regeln},
      {F::eigene_raetsel, 1, false, false, regeln},
      {F::info, 1, false, false, regeln},
      {F::regeln, 1, false, false, nullptr},
      {F::anderes, 1, false, false, nullptr},
      {F::haupt, 1, true, false, nullptr},
      {F::haupt, 1, false, true, nullptr},
      {F::haupt, 11, false, false, vollbild},
      {F::superspiel, 11, false, false, vollbild},
      {F::ergebnis, 11, false, false, nullptr},
      {F::optionen, 11, false, false, nullptr},
      {F::eigene_raetsel, 11, false, false, nullptr},
      {F::info, 11, false, false, nullptr},
      {F::regeln, 11, false, false, nullptr},
      {F::superspiel, 11, true, false, nullptr},
      {F::superspiel, 11, false, true, nullptr},
      {F::haupt, 2, false, false, nullptr},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(funktionstaste(sp, f.fenster, f.taste, f.wiederholt, f.dialog), f.soll)
        << "Fenster " << int(f.fenster) << ", F" << f.taste << (f.wiederholt ? ", wiederholt" : "")
        << (f.dialog ? ", Dialog offen" : "");

  // What the game has shut stays shut; an open rules window opens no second.
  sp.form1.spielregeln.aktiv = false;
  sp.form1.vollbild.aktiv = false;
  EXPECT_EQ(funktionstaste(sp, F::haupt, 1, false, false), nullptr);
  EXPECT_EQ(funktionstaste(sp, F::haupt, 11, false, false), nullptr);
  sp.regeln.sichtbar = true;
  EXPECT_EQ(funktionstaste(sp, F::optionen, 1, false, false), nullptr);
}

TEST(Regelfenster, OeffnetPassendAufJedemBildschirm) {
  Regelfenster r;  // 9000 x 7200 twips
  struct Fall {
    Pixelrechteck frei;
    double faktor;
  };
  const Fall faelle[] = {
      {{0, 0, 640, 480}, 1.0 / 15},     // the compact case: 600 x 480 does not fit
      {{0, 0, 800, 600}, 1.0 / 15},     // designed size, it fits
      {{0, 24, 800, 576}, 1.0 / 15},    // a panel takes the top
      {{0, 0, 1920, 1080}, 1.35 / 15},  // larger, as the dialogs are
      {{1920, 0, 1280, 1024}, 1.28 / 15},
      {{0, 0, 200, 150}, 1.0 / 15},     // smaller than its least size
  };
  for (const auto& f : faelle) {
    // The window manager's frame stands round the inside, on the screen too.
    constexpr int rb = 10, rh = 30;
    Pixelrechteck p = regelfenster_platz(r, f.faktor, f.frei, rb, rh);
    p.breite += rb;
    p.hoehe += rh;
    SCOPED_TRACE(std::to_string(f.frei.breite) + "x" + std::to_string(f.frei.hoehe));
    EXPECT_GE(p.x, f.frei.x);
    EXPECT_GE(p.y, f.frei.y);
    EXPECT_LE(p.x + p.breite, f.frei.x + f.frei.breite);
    EXPECT_LE(p.y + p.hoehe, f.frei.y + f.frei.hoehe);
    EXPECT_GT(p.breite, 0);
    EXPECT_GT(p.hoehe, 0);
    // Centred, and never larger than designed.
    EXPECT_NEAR(p.x - f.frei.x, f.frei.x + f.frei.breite - p.x - p.breite, 1);
    EXPECT_LE(p.breite - rb, int(r.breite * f.faktor));
    if (f.frei.breite >= 800) {
      EXPECT_EQ(p.breite - rb, int(r.breite * f.faktor)) << "Platz genug: wie entworfen";
    }
  }
}

TEST(Fensterzustand, VollbildUeberMaximiertAberNichtUeberMinimiert) {
  using Z = Fensterzustand;
  EXPECT_EQ(fensterzustand(false, true, false), Z::maximiert);
  EXPECT_EQ(fensterzustand(false, false, false), Z::normal);
  EXPECT_EQ(fensterzustand(false, true, true), Z::vollbild);
  EXPECT_EQ(fensterzustand(false, false, true), Z::vollbild);
  // The round end minimises the main window behind the results, also in full screen.
  EXPECT_EQ(fensterzustand(true, true, true), Z::minimiert);
}

}  // namespace
