// The Qt skin on the offscreen platform: the windows render from their
// records, clicks reach the game, and input held back during a waiting cue
// arrives afterwards.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractItemView>
#include <QStringListModel>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QMessageBox>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTime>
#include <QTimer>

#include <filesystem>
#include <map>
#include <set>
#include <fstream>

#include "board/form1.h"
#include "board/hauptfenster.h"
#include "hilfe/regeln.h"
#include "board/rad.h"
#include "turns/drehen.h"
#include "turns/rundenende.h"
#include "game/raetselsatz.h"
#include "game/text.h"
#include "services/info.h"
#include "spiel.h"
#include "qt/ergebnis_ansicht.h"
#include "qt/form1_ansicht.h"
#include "qt/form2_ansicht.h"
#include "qt/deutsch.h"
#include "qt/form3_ansicht.h"
#include "qt/form4_ansicht.h"
#include "qt/form5_ansicht.h"
#include "raetsel/form5_fenster.h"
#include "qt/qt_fenstersystem.h"
#include "qt/regel_ansicht.h"
#include "qt/tastenschutz.h"
#include "qt/zeichnen.h"
#include "zugang/form1_teile.h"
#include "zugang/form2_teile.h"
#include "options/form3.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "sim/fifo.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "supergame/form2.h"
#include "supergame/superspiel.h"

using namespace zauber;

namespace {

int argc_ = 1;
char name_[] = "skin_test";
char* argv_[] = {name_, nullptr};

struct Skin : ::testing::Test {
  static void SetUpTestSuite() {
    if (!qApp) new QApplication(argc_, argv_);
    qt::deutsch_einrichten(*qApp);
  }
  sim::SimSpiel ordner;  // a fresh working directory with the game's files
  sim::SimKlang klang;
  std::unique_ptr<qt::QtFenstersystem> fs;
  std::unique_ptr<Spiel> sp;

  void SetUp() override {
    sim::spielordner_anlegen(ordner);
    for (const char* n : {"STAN1.BMP", "STAN2.BMP", "STAN3.BMP", "STAN4.BMP", "STAN5.BMP", "HINTERG.BMP"})
      std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + n, n,
                                 std::filesystem::copy_options::overwrite_existing);
    std::vector<Normalraetsel> r(8, sim::normalraetsel({"ZAUBERHAFTE", "TAFEL"}, "TEST"));
    r.push_back(sim::normalraetsel({"", "BONUS"}));
    sim::normaldatei("WOERTER3.dat", r);
    sim::superdatei("SUPERSP3.DAT", {sim::kreuz("A"), sim::kreuz("B")});
    fs = std::make_unique<qt::QtFenstersystem>();
    sp = std::make_unique<Spiel>(*fs, klang);
    fs->verbinden(*sp);
  }
  void TearDown() override {
    sp.reset();
    fs.reset();
  }
  // Starts the program and lets Qt run until the main window is up.
  void starten() {
    QTimer::singleShot(0, [this] {
      QTimer::singleShot(20, [this] {
        ASSERT_TRUE(fs->form4()->isVisible());
        QTest::mouseClick(fs->form4()->findChild<QPushButton*>(), Qt::LeftButton);
      });
      programm_starten(*sp);
    });
    warten([this] { return fs->form1()->isVisible(); });
  }
  void warten(const std::function<bool()>& bis) {
    QElapsedTimer t;
    t.start();
    // Generous: a busy machine must not turn a slow pass into a failure
    // that leaves a game waiting inside a nested loop.
    while (!bis() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(bis()) << "Zeitueberschreitung";
  }
  QWidget* flaeche() { return fs->form1()->centralWidget(); }
  // A small crossword, due now: HAUS and BAUM across, HUT and RUM down.
  void superspiel_faellig() {
    Spielstand& s = sp->s;
    const char* zeilen[4] = {"HAUS     R  ", "U        U  ", "T     BAUM  ", "            "};
    const char* woerter[4] = {"HAUS", "BAUM", "HUT", "RUM"};
    const std::int16_t zahlen[4] = {1, 3, 1, 10};
    for (int k = 1; k <= 4; ++k) {
      puzzlezeile(s, k, 4) = zeilen[k - 1];
      s.superspiel_wort[k] = woerter[k - 1];
      s.superspiel_zahl[k] = zahlen[k - 1];
      s.superspiel_hinweis[k] = auf_laenge(std::string("Hinweis") + char('0' + k), 12);
    }
    s.opt_musik = 0;
    s.zeit_superspiel = 10;
    s.superspiel_konsonanten = 5;
    hauptfenster_entladen(*sp);
    s.superspiel_faellig = 1;
  }
  // The super game with its clock running, the letters chosen by keys.
  void uhr_laufen_lassen() {
    superspiel_faellig();
    qt::Form2Ansicht* w = fs->form2();
    int schritt = 0;
    QTimer tipper;
    QObject::connect(&tipper, &QTimer::timeout, [&] {
      if (!w->isVisible()) return;
      if (schritt == 0) {
        QTest::keyClicks(w, "cdfgj");
        ++schritt;
      } else if (schritt == 1 && sp->form2.vokalfeld[1].aktiv) {
        QTest::keyClick(w, Qt::Key_E);
        ++schritt;
      }
    });
    tipper.start(30);
    QTimer::singleShot(0, [this] { sp->ablauf.ereignis([this] { form2_zeigen(*sp); }); });
    warten([this] { return sp->form2.zeit1.aktiv; });
  }
  // The surface as it is drawn now, and as it would be without the pointer.
  QImage gemalt() { return flaeche()->grab().toImage(); }
  QImage ohne_zeiger() {
    double x = sp->form1_lokal.zeiger_x;
    sp->form1_lokal.zeiger_x = 0;
    QImage bild = gemalt();
    sp->form1_lokal.zeiger_x = x;
    return bild;
  }
  QPoint pixel(double x_twips, double y_twips) {
    QWidget* w = flaeche();
    const auto m = oberflaeche::masstab(w->width(), w->height(), oberflaeche::flaechenmass(*sp));
    return qt::zu_qt(m.punkt(x_twips, y_twips)).toPoint();
  }
};

}  // namespace

TEST_F(Skin, HauptfensterZeigtRadUndGraueKacheln) {
  starten();
  EXPECT_EQ(fs->form1()->windowTitle(), QString::fromUtf8("Zaubertafel für Windows"));
  flaeche()->resize(1200, 864);
  QImage bild = flaeche()->grab().toImage();
  // Sector 0 (red) just right of the centre, a little above the horizontal.
  QColor rot = bild.pixelColor(pixel(7800 + 1400, 6000 - 100));
  EXPECT_GT(rot.red(), 200);
  EXPECT_LT(rot.green(), 80);
  // Sector 15, dark blue, lower left.
  double m = (sektor_anfang(15) + sektor_ende(15)) / 2;
  QColor blau = bild.pixelColor(pixel(7800 + 1500 * std::cos(m), 6000 - 1500 * std::sin(m)));
  EXPECT_GT(blau.blue(), 180);
  EXPECT_LT(blau.red(), 40);
  QColor kachel = bild.pixelColor(pixel(780 + 290, 720 + 355));
  EXPECT_EQ(kachel, QColor(128, 128, 128)) << "vor dem ersten Spiel graue Kacheln";
  QStringList menues;
  for (QAction* a : fs->form1()->menuBar()->actions()) menues << a->text();  // with their access keys
  EXPECT_EQ(menues, (QStringList{"&Spiel", "&Einstellungen", "&Infos"}));
}

TEST_F(Skin, MenueNeuesSpielErreichtDasSpielUndDieKachelnZeigenBilder) {
  starten();
  QAction* neu = fs->form1()->menuBar()->actions().at(0)->menu()->actions().at(0);
  ASSERT_EQ(neu->text(), "&Neues Spiel");
  neu->trigger();
  warten([this] { return sp->s.runde == 1; });
  flaeche()->resize(1200, 864);
  QImage bild = flaeche()->grab().toImage();
  QColor buchstabe = bild.pixelColor(pixel(780 + 290, 720 + 500));
  EXPECT_GT(buchstabe.lightness(), 200) << "Kachel 0 ist eine helle Buchstabenkachel";
  EXPECT_TRUE(sp->form1.drehen.aktiv);
}

TEST_F(Skin, KlickAufDrehenErreichtDasSpiel) {
  starten();
  sp->form1.drehen.aktiv = true;
  fs->abgleichen();
  flaeche()->resize(1200, 864);
  sp->form1_lokal.drueckzeit = -1;
  QTest::mousePress(flaeche(), Qt::LeftButton, {}, pixel(10080 + 600, 2700 + 240));
  EXPECT_GE(sp->form1_lokal.drueckzeit, 0);
  QTest::mouseRelease(flaeche(), Qt::LeftButton, {}, pixel(10080 + 600, 2700 + 240));
}

TEST_F(Skin, EingabeWaehrendEinesWartendenTonsKommtDanach) {
  starten();
  struct Zaehler : QObject {
    std::vector<qint64> zeiten;
    QElapsedTimer uhr;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) zeiten.push_back(uhr.elapsed());
      return false;
    }
  } zaehler;
  zaehler.uhr.start();
  flaeche()->installEventFilter(&zaehler);
  QTimer::singleShot(30, [this] { QTest::keyClick(flaeche(), Qt::Key_A); });
  QTimer::singleShot(60, [this] { QTest::keyClick(flaeche(), Qt::Key_B); });
  fs->blockieren(0.5);
  qint64 ende = zaehler.uhr.elapsed();
  EXPECT_TRUE(zaehler.zeiten.empty()) << "waehrend des Tons kommt nichts an";
  warten([&] { return zaehler.zeiten.size() >= 2; });
  ASSERT_EQ(zaehler.zeiten.size(), 2u) << "danach beide, keiner verloren";
  EXPECT_GE(zaehler.zeiten[0], ende);
  flaeche()->removeEventFilter(&zaehler);
}

TEST_F(Skin, KlickAufDenHintergrundWecktDieLoesungsanzeige) {
  starten();
  flaeche()->resize(1200, 864);
  sp->s.zeit_loesung = 20;
  sp->form1.zeit1.aktiv = false;
  sp->form1.zeit2.aktiv = false;
  fs->abgleichen();
  // At three quarters of a second of the time of day the display has a
  // quarter of a second left, and no timer would wake the game for it.
  int ms = QTime::currentTime().msecsSinceStartOfDay() % 1000;
  QTimer::singleShot(1750 - ms, [this] { QTest::mouseClick(flaeche(), Qt::LeftButton, {}, pixel(100, 8000)); });
  QElapsedTimer uhr;
  uhr.start();
  sp->ablauf.ereignis([this] { loesung_zeigen(*sp); });
  EXPECT_LT(uhr.elapsed(), 20000 / 4) << "die Anzeige lief bis zu ihrem alten Ende";
}

TEST_F(Skin, InfoFensterZeigtDieAnzeigepruefung) {
  bool geprueft = false;
  // The greeting waits inside the start; the checks run as an event within it.
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(fs->form4()->isVisible());
    EXPECT_EQ(fs->form4()->windowTitle(), QString::fromUtf8("Zaubertafel für Windows - Info"));
    EXPECT_TRUE(sp->form4.bezeichnung8.text.starts_with("aktuelle Aufl"));
    EXPECT_FALSE(fs->form1()->isVisible()) << "das Hauptfenster erst nach der Begruessung";
    Qt::WindowFlags f = fs->form4()->windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint) << "die Knoepfe bestimmt das Fenster, nicht der Fenstermanager";
    EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint))
        << "kein Schliessknopf, kein Systemmenue, kein Minimieren oder Maximieren";
    geprueft = true;
    QTest::mouseClick(fs->form4()->findChild<QPushButton*>(), Qt::LeftButton);
  });
  QTimer::singleShot(0, [this] { programm_starten(*sp); });
  warten([this] { return fs->form1()->isVisible(); });
  EXPECT_TRUE(geprueft);
  EXPECT_FALSE(fs->form4()->isVisible());
}

TEST_F(Skin, SuperspielNimmtKlicksUndTastenUndZeichnetDenBalken) {
  starten();
  superspiel_faellig();
  QWidget* w = fs->form2();
  auto punkt = [&](const Element& e) {
    double f = std::min(w->width() / double(form2_breite), w->height() / double(form2_hoehe));
    QPointF v((w->width() - form2_breite * f) / 2, (w->height() - form2_hoehe * f) / 2);
    return (v + QPointF((e.links + e.breite / 2.0) * f, (e.oben + e.hoehe / 2.0) * f)).toPoint();
  };
  // The set-up waits for the letters inside the event that opened the window.
  int schritt = 0;
  QTimer klicker;
  QObject::connect(&klicker, &QTimer::timeout, [&] {
    if (!w->isVisible()) return;
    const char* wahl = "CDFGJ";
    if (schritt < 5)
      QTest::mouseClick(w, Qt::LeftButton, {}, punkt(sp->form2.buchst[std::strchr(konsonanten, wahl[schritt]) - konsonanten]));
    else if (schritt == 5)
      QTest::mouseClick(w, Qt::LeftButton, {}, punkt(sp->form2.vokalfeld[1]));
    else if (schritt == 6 && sp->form2.zeit1.aktiv) {
      auto* eingabe = w->findChild<QLineEdit*>();
      QTest::keyClicks(eingabe, "haus");
      EXPECT_EQ(eingabe->text(), "HAUS") << "gross geschrieben";
      // Pasted text is upper-cased too.
      eingabe->clear();
      QApplication::clipboard()->setText("haus");
      QTest::keyClick(eingabe, Qt::Key_V, Qt::ControlModifier);
      EXPECT_EQ(eingabe->text(), "HAUS");
      QTest::keyClick(eingabe, Qt::Key_Return);
    } else {
      return;
    }
    ++schritt;
  });
  klicker.start(30);
  QTimer::singleShot(0, [this] { sp->ablauf.ereignis([this] { form2_zeigen(*sp); }); });
  warten([&] { return sp->form2_lokal.gefunden[1] == 1 && sp->form2_lokal.takte >= 40; });
  klicker.stop();
  EXPECT_EQ(w->windowTitle(), "Superspiel");
  EXPECT_EQ(sp->form2.bezeichnung[5].text, "CDFGJE");
  EXPECT_TRUE(w->findChild<QLineEdit*>()->text().isEmpty()) << "das gefundene Wort leert die Eingabe";
  // The bar, red by default, from the base upwards; above its top the window's own colour.
  fs->abgleichen();
  QImage bild = w->grab().toImage();
  Element balken;
  platzieren(balken, 10400, int(sp->form2.balken.oben) + 20, 1000, int(7500 - sp->form2.balken.oben) - 40);
  QColor rot = bild.pixelColor(punkt(balken));
  EXPECT_GT(rot.red(), 200);
  EXPECT_LT(rot.green(), 60);
  Element darueber;
  platzieren(darueber, 10400, 1200, 1000, 100);
  EXPECT_NE(bild.pixelColor(punkt(darueber)), rot);
  // The found word stands on its tiles.
  QColor kachel_a = bild.pixelColor(punkt(sp->form2.bild1[1]));
  EXPECT_NE(kachel_a, QColor(128, 128, 128));
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
  EXPECT_FALSE(w->isVisible());
}

namespace {

// Collects what a widget is asked to paint.
struct Malprobe : QObject {
  explicit Malprobe(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~Malprobe() override { w_->removeEventFilter(this); }
  bool eventFilter(QObject* ziel, QEvent* e) override {
    if (ziel == w_ && e->type() == QEvent::Paint) gemalt += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QWidget* w_;
  QRegion gemalt;
};

// Lets Qt run for `ms`, so that what was asked to be painted is.
void laufen_lassen(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

// While the clock runs and a procedure waits, a tick costs the clock's own
// pass: the window paints the bar, the seconds and the hint line again, in
// their rectangles, and nothing else is looked at; a screen reader asking
// for the seconds hears the new ones.
TEST_F(Skin, SuperspieluhrGleichtNurSichAbUndMaltNurIhreRechtecke) {
  starten();
  uhr_laufen_lassen();
  qt::Form2Ansicht* w = fs->form2();
  const Form2& f = sp->form2;
  fs->abgleichen();
  laufen_lassen(400);  // settled: no repaint left of the window's arrival
  Malprobe probe(w);
  const auto vorher = fs->paesse();
  const std::string sekunde = f.bezeichnung[10].text;
  sp->ablauf.ereignis([&] {
    sp->ablauf.warten_bis([&] { return f.bezeichnung[10].text != sekunde && sp->form2_lokal.takte % 20 > 3; });
  });
  laufen_lassen(50);
  ASSERT_TRUE(f.zeit1.aktiv);
  const long ganz = fs->paesse().ganz - vorher.ganz, uhr = fs->paesse().uhr - vorher.uhr;
  EXPECT_LE(ganz, 2) << "nur wo das Warten beginnt und wo der Handler endet";
  EXPECT_GE(uhr, 10) << "jeder Takt gleicht die Uhr ab";

  const auto m = qt::masstab(w, f);
  auto bereich = [&](const Element& e) { return qt::zu_qt(m.rechteck(e)).toAlignedRect().adjusted(-2, -2, 2, 2); };
  const auto balken = oberflaeche::zeitbalken(f, m);
  ASSERT_TRUE(balken);
  // The bar grows upwards from its base: its rectangle now holds every earlier one.
  const QRect saeule = qt::zu_qt(*balken).toAlignedRect().adjusted(-1, -1, 1, 1);
  const QRect zaehler = bereich(f.bezeichnung[10]), hinweis = bereich(f.hinweis);
  // The entry's blinking cursor shows the surface through the entry.
  const QRect eingabe = w->findChild<QLineEdit*>()->geometry();
  const QRegion fremd = probe.gemalt - (QRegion(saeule) + zaehler + hinweis + eingabe);
  EXPECT_TRUE(fremd.isEmpty()) << "auch gemalt: " << fremd.boundingRect().x() << "," << fremd.boundingRect().y() << " "
                               << fremd.boundingRect().width() << "x" << fremd.boundingRect().height();
  EXPECT_TRUE(probe.gemalt.intersects(saeule)) << "der Balken";
  EXPECT_TRUE(probe.gemalt.intersects(zaehler)) << "die Sekunden";
  EXPECT_TRUE(probe.gemalt.intersects(hinweis)) << "die Hinweiszeile zählt herunter";
  EXPECT_NE(f.hinweis.text.find("noch"), std::string::npos);

  QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w)->child(teil2::sekunden);
  EXPECT_EQ(zugang->text(QAccessible::Name),
            QString::fromStdString("Sekunden: " + f.bezeichnung[10].text + " von 10"));
  EXPECT_NE(f.bezeichnung[10].text, sekunde);
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
}

// One letter and Enter, faster than any pass between them: the entry is
// emptied with the record, as after a longer word.
TEST_F(Skin, SuperspielEingabeLeertSichAuchNachEinemBuchstaben) {
  starten();
  uhr_laufen_lassen();
  auto* eingabe = fs->form2()->findChild<QLineEdit*>();
  for (const char* getippt : {"x", "xy", "haus"}) {
    QTest::keyClicks(eingabe, getippt);
    QTest::keyClick(eingabe, Qt::Key_Return);
    EXPECT_EQ(eingabe->text(), "") << getippt;
    EXPECT_EQ(sp->form2.text1.text, "") << getippt;
  }
  EXPECT_EQ(sp->form2_lokal.gefunden[1], 1);
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
}

TEST_F(Skin, ErgebnisfensterIstEineTabelleUndEnterDruecktWeiter) {
  starten();
  sp->s.spielername = {"", "Anna", "Bernd", "Carla"};
  sp->s.runde = 2;
  sp->s.rundenpunkte = {0, 0, 750, 0};
  sp->s.gesamtpunkte = {0, 300, 750, 0};
  sp->s.ergebnis_art = 1;
  QStringList kopf, zeile2;
  bool modal = false;
  QTimer::singleShot(50, [&] {
    QTableWidget* t = fs->ergebnis()->tabelle();
    for (int c = 0; c < t->columnCount(); ++c) {
      kopf << t->item(0, c)->text();
      zeile2 << t->item(2, c)->text();
    }
    modal = fs->ergebnis()->isVisible() && fs->ergebnis()->isModal();
    EXPECT_EQ(fs->ergebnis()->windowTitle(), "Zwischenergebnis");
    EXPECT_EQ(t->rowCount(), 7);
    EXPECT_FALSE(t->item(1, 1)->flags() & Qt::ItemIsSelectable);
    QTest::keyClick(fs->ergebnis(), Qt::Key_Return);
  });
  bool zurueck = false;
  sp->ablauf.ereignis([&] {
    ergebnis_zeigen(*sp);
    zurueck = true;
  });
  EXPECT_TRUE(zurueck) << "Enter hat Weiter ! gedrueckt";
  EXPECT_TRUE(modal);
  EXPECT_EQ(kopf, (QStringList{"", "Anna", "Bernd", "Carla"}));
  EXPECT_EQ(zeile2, (QStringList{"Runde  2", "0", "750", "0"}));
  EXPECT_FALSE(fs->ergebnis()->isVisible());
  EXPECT_FALSE(fs->ergebnis()->gewinner()->isVisible()) << "nur das Endergebnis nennt den Gewinner";

  // The final result names the winner above the grid, in its own words.
  sp->s.ergebnis_art = 3;
  QString gewinner;
  QTimer::singleShot(50, [&] {
    QLabel* g = fs->ergebnis()->gewinner();
    EXPECT_TRUE(g->isVisible());
    gewinner = g->text();
    EXPECT_FALSE(g->geometry().intersects(fs->ergebnis()->tabelle()->geometry())) << "über der Tabelle";
    EXPECT_TRUE(fs->ergebnis()->rect().contains(g->geometry()));
    QTest::keyClick(fs->ergebnis(), Qt::Key_Return);
  });
  sp->ablauf.ereignis([&] { ergebnis_zeigen(*sp); });
  EXPECT_EQ(gewinner, qt::text(sp->ergebnis.gewinner.text));
  EXPECT_TRUE(gewinner.startsWith("Gewonnen hat")) << gewinner.toStdString();
}

// The game closes the high-score list and opens the statistic at once. A
// window manager releases a hidden window in its own time, and mapping the
// same native window again before it has may leave it withdrawn for good.
TEST_F(Skin, ErgebnisfensterGleichDanachKommtInEinemFrischenFenster) {
  starten();
  std::vector<std::pair<QString, WId>> gezeigt;
  std::function<void()> weiter = [&] {
    if (!fs->ergebnis()->isVisible()) {
      QTimer::singleShot(20, weiter);
      return;
    }
    gezeigt.emplace_back(fs->ergebnis()->windowTitle(), fs->ergebnis()->winId());
    QTest::keyClick(fs->ergebnis()->weiter(), Qt::Key_Return);
  };
  sp->ablauf.ereignis([&] {
    for (int art : {4, 5}) {
      sp->s.ergebnis_art = static_cast<std::int16_t>(art);
      QTimer::singleShot(20, weiter);
      ergebnis_zeigen(*sp);
      ergebnis_entladen(*sp);
    }
  });
  ASSERT_EQ(gezeigt.size(), 2u);
  EXPECT_EQ(gezeigt[0].first, "Hiscore-Liste");
  EXPECT_EQ(gezeigt[1].first, "Gesamtstatistik über 10 Spiele");
  EXPECT_NE(gezeigt[0].second, gezeigt[1].second);
  EXPECT_FALSE(fs->ergebnis()->isVisible());
}

TEST_F(Skin, EinDrehHinterlaesstGenauEinenZeigerAuchNachNeuzeichnen) {
  starten();
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  sp->s.rad_verzoegerung = 0;
  sp->form1_lokal.radposition = 0;
  sp->ablauf.ereignis([this] { zeiger_drehen(*sp, 3, faktor_mensch); });
  Punkt alt{sp->form1_lokal.zeiger_x, double(sp->form1_lokal.zeiger_y)};
  sp->ablauf.ereignis([this] { zeiger_drehen(*sp, 8, faktor_mensch); });
  Punkt neu{sp->form1_lokal.zeiger_x, double(sp->form1_lokal.zeiger_y)};
  Punkt c = zeiger_ursprung(0);
  flaeche()->resize(1200, 864);
  const QImage leer = ohne_zeiger();
  auto zeiger = [&](const QImage& bild, Punkt ende) {
    // Halfway along the line, on the wheel.
    QPoint p = pixel((c.x + ende.x) / 2, (c.y + ende.y) / 2);
    return bild.pixelColor(p) != leer.pixelColor(p);
  };
  for (int mal = 0; mal < 2; ++mal) {
    QImage bild = gemalt();
    EXPECT_TRUE(zeiger(bild, neu)) << "der Zeiger steht am Endpunkt, auch nach dem Neuzeichnen " << mal;
    EXPECT_FALSE(zeiger(bild, alt)) << "keine Linie vom vorigen Dreh";
    flaeche()->resize(1100, 800);
    flaeche()->resize(1200, 864);
  }
}
// What the spin's partial repaints leave on the window is what a fresh
// paint of the whole wheel shows: no strip of an earlier pointer, none cut
// short, at a small size and at a large one.
TEST_F(Skin, NachEinemDrehBleibtNichtsAltesStehen) {
  starten();
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  sp->s.rad_verzoegerung = 0;
  auto* f1 = static_cast<qt::Form1Flaeche*>(flaeche());
  for (QSize groesse : {QSize(800, 576), QSize(2400, 1728)}) {
    fs->form1()->setWindowState(Qt::WindowNoState);
    fs->form1()->resize(groesse);
    laufen_lassen(400);  // settled, painted sharp
    sp->ablauf.ereignis([this] { zeiger_drehen(*sp, 49, faktor_mensch); });
    laufen_lassen(100);
    const QRect rad = f1->zeiger_bereich().intersected(f1->rect());
    const QPoint oben_links = f1->mapTo(fs->form1(), rad.topLeft());
    const QImage stehen =
        QGuiApplication::primaryScreen()
            ->grabWindow(fs->form1()->winId(), oben_links.x(), oben_links.y(), rad.width(), rad.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    const QImage frisch = f1->grab(rad).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stehen.size(), frisch.size()) << groesse.width();
    int anders = 0;
    for (int y = 0; y < frisch.height(); ++y)
      for (int x = 0; x < frisch.width(); ++x) anders += stehen.pixel(x, y) != frisch.pixel(x, y);
    EXPECT_EQ(anders, 0) << "bei " << groesse.width() << "x" << groesse.height();
  }
}

TEST_F(Skin, JedeKategorieStehtGanzAufEinerZeile) {
  std::ifstream ein(std::string(ZAUBER_DATEN) + "/WOERTER3.dat", std::ios::binary);
  const std::string daten((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  std::set<std::string> kategorien;
  for (std::size_t i = 0; i + normal_satzlaenge <= daten.size(); i += normal_satzlaenge)
    kategorien.insert(normal_entpacken(std::string_view(daten).substr(i, normal_satzlaenge)).umschreibung);
  ASSERT_GE(kategorien.size(), 20u);
  const std::string zu_breit = "WWWWWWWWWWWW";
  // Drawing surfaces: the designed size, and what a maximised window leaves
  // of the screen (or all of it) on the compact, 800x600 and full HD screens.
  struct Flaeche {
    const char* name;
    int breite, hoehe;
    bool klein;
  };
  const Flaeche flaechen[] = {
      {"entworfen", 800, 576, false}, {"640x480", 640, 410, true},     {"640x480 ganz", 640, 480, true},
      {"800x600", 800, 530, false},   {"800x600 ganz", 800, 600, false}, {"1920x1080", 1920, 1010, false},
      {"1920x1080 ganz", 1920, 1080, false},
  };
  auto kategorie = kategorien;
  kategorie.insert(zu_breit);
  // Where a category shows: the main window's label, and in the bonus round
  // the super game window's label over its shadow.
  for (const auto& fl : flaechen) {
    SCOPED_TRACE(fl.name);
    Form1 f1 = form1_entwurf();
    Form2 f2 = form2_entwurf();
    if (fl.klein) {
      form1_kleinbild(f1);
      form2_kleinbild(f2);
    }
    const qt::Masstab m1 = oberflaeche::masstab(fl.breite, fl.hoehe, oberflaeche::flaechenmass_form1(fl.klein));
    const qt::Masstab m2 = oberflaeche::masstab(fl.breite, fl.hoehe, oberflaeche::flaechenmass(f2));
    for (const auto& k : kategorie) {
      SCOPED_TRACE(k);
      // The pixel size the label draws the category in.
      auto pruefen = [&](Beschriftung b, const qt::Masstab& m) {
        b.text = k;
        const qt::Textsatz t = qt::textsatz(b, m);
        QFontMetricsF fm(t.schrift);
        const QRectF belegt = fm.boundingRect(t.rechteck, t.flags, t.text);
        EXPECT_LE(belegt.width(), t.rechteck.width() + 0.01) << "ganz zu sehen";
        EXPECT_LT(belegt.height(), 1.5 * fm.height()) << "auf einer Zeile";
        EXPECT_LE(belegt.bottom(), t.rechteck.bottom() + 1);
        if (k != zu_breit) {
          EXPECT_EQ(t.schrift.pixelSize(), qt::schrift(b.schrift, m).pixelSize()) << "die mitgelieferten in voller Groesse";
        }
        return t.schrift.pixelSize();
      };
      pruefen(f1.umschreib, m1);
      EXPECT_EQ(pruefen(f2.bezeichnung[8], m2), pruefen(f2.bezeichnung[3], m2)) << "der Schatten liegt unter der Schrift";
    }
  }
}

TEST_F(Skin, ZeigerIstAufJedemSektorUndDemHintergrundDeutlich) {
  starten();
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  flaeche()->resize(form1_breite / 15, form1_hoehe / 15);  // the designed scale
  const QImage leer = ohne_zeiger();
  const Punkt c = zeiger_ursprung(0);
  auto richten = [&](double winkel, double laenge) {
    sp->form1_lokal.zeiger_x = c.x + laenge * std::cos(winkel);
    sp->form1_lokal.zeiger_y = static_cast<std::int16_t>(std::lround(c.y - laenge * std::sin(winkel)));
  };
  auto abstand = [](QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
  };
  // Along the line where nothing but `grund` lies beneath, the pointer stands
  // far from it in at least one channel.
  auto pruefen = [&](double winkel, double von, double bis, const std::function<bool(QColor)>& grund) {
    QImage bild = gemalt();
    int stellen = 0;
    for (double r = von; r <= bis; r += 15) {
      QPoint p = pixel(c.x + r * std::cos(winkel), c.y - r * std::sin(winkel));
      if (!grund(leer.pixelColor(p))) continue;
      ++stellen;
      EXPECT_GE(abstand(bild.pixelColor(p), leer.pixelColor(p)), 100) << "bei " << r << " Twips";
    }
    EXPECT_GE(stellen, 10);
  };
  for (int sektor = 0; sektor < 24; ++sektor) {
    SCOPED_TRACE(sektor);
    const QColor farbe = qt::farbe(sp->s.radfarbe[sektor], {});
    double winkel = sektor_anfang(sektor) + (sektor_ende(sektor) - sektor_anfang(sektor)) / 4;
    richten(winkel, 2000);
    pruefen(winkel, 200, 1800, [&](QColor g) { return g == farbe; });
  }
  // Right of the wheel lies only the background picture.
  richten(0, 2600);
  pruefen(0, 2150, 2550, [](QColor) { return true; });
  // Five pixels wide: a level pointer covers five rows.
  richten(0, 2000);
  QImage bild = gemalt();
  int zeilen = 0;
  const QPoint mitte = pixel(c.x + 1000, c.y);
  for (int y = mitte.y() - 10; y <= mitte.y() + 10; ++y)
    if (bild.pixelColor(mitte.x(), y) != leer.pixelColor(mitte.x(), y)) ++zeilen;
  EXPECT_EQ(zeilen, 5);
}

namespace {

// The first `laenge` bytes of a shipped picture, as a copy cut short leaves them.
void abgeschnitten(const char* quelle, const char* ziel, std::size_t laenge) {
  std::ifstream ein(std::string(ZAUBER_DATEN) + "/" + quelle, std::ios::binary);
  std::string daten(laenge, '\0');
  ein.read(daten.data(), static_cast<std::streamsize>(laenge));
  std::ofstream(ziel, std::ios::binary) << daten;
}

}  // namespace

TEST_F(Skin, BildpruefungLiestDasGanzeBild) {
  // Which cut is refused is the skin helpers' rule; here Qt's decoding is
  // asked and its answer reported.
  auto groesse = [](const char* n) { return std::filesystem::file_size(std::string(ZAUBER_DATEN) + "/" + n); };
  abgeschnitten("STAN5.BMP", "fast.bmp", groesse("STAN5.BMP") - 1);
  std::ofstream("kein_bild.bmp") << "Hallo";
  const std::pair<const char*, int> faelle[] = {
      {"STAN5.BMP", 0}, {"fast.bmp", 481}, {"HINTERG.BMP", 0}, {"kein_bild.bmp", 481}, {"fehlt.bmp", 53},
  };
  for (const auto& [datei, fehler] : faelle) EXPECT_EQ(fs->bild_pruefen(datei), fehler) << datei;
  // Decoded once and kept: drawing needs the file no more.
  std::filesystem::remove("STAN5.BMP");
  EXPECT_FALSE(qt::bild("STAN5.BMP").isNull());
}

TEST_F(Skin, DerGrundLiegtUnterDemBildUndDecktNurWoEsNichtHinreicht) {
  // A window's ground leaves out the fill beneath an opaque picture; under a
  // picture with transparent pixels it must still lie, and the picture's own
  // edge pixels must not be painted over.
  QImage rot(4, 4, QImage::Format_RGB32), halb(4, 4, QImage::Format_ARGB32);
  rot.fill(Qt::red);
  halb.fill(QColor(255, 0, 0, 0));
  ASSERT_TRUE(rot.save("deckend.png"));
  ASSERT_TRUE(halb.save("durchsichtig.png"));
  const QColor blau(0, 0, 255), alt(255, 0, 255);
  struct Fall {
    const char* bild;
    QColor innen;
  };
  for (const Fall& f : {Fall{"deckend.png", Qt::red}, Fall{"durchsichtig.png", blau}, Fall{"fehlt.png", blau}}) {
    QImage ziel(20, 20, QImage::Format_RGB32);
    ziel.fill(alt);  // what the backing store held before
    {
      QPainter p(&ziel);
      qt::grund_zeichnen(p, ziel.rect(), blau, f.bild, QRect(5, 5, 10, 10), 1.0, false);
    }
    for (QPoint pt : {QPoint(0, 0), QPoint(19, 19), QPoint(4, 10), QPoint(15, 10)})
      EXPECT_EQ(ziel.pixelColor(pt), blau) << f.bild << " " << pt.x() << "," << pt.y();
    for (QPoint pt : {QPoint(5, 5), QPoint(10, 10), QPoint(14, 14), QPoint(14, 5)})
      EXPECT_EQ(ziel.pixelColor(pt), f.innen) << f.bild << " " << pt.x() << "," << pt.y();
  }
}

TEST_F(Skin, EinBildnameGiltImJeweiligenArbeitsverzeichnis) {
  // The same relative name in two folders, each with a picture of its own
  // size: after a change of folder the name means the other picture.
  for (const auto& [ordnername, breite] : {std::pair{"eins", 3}, std::pair{"zwei", 5}}) {
    std::filesystem::create_directory(ordnername);
    QImage b(breite, 2, QImage::Format_RGB32);
    b.fill(Qt::green);
    ASSERT_TRUE(b.save(QString(ordnername) + "/gleich.png"));
  }
  ASSERT_TRUE(fs->arbeitsverzeichnis_setzen(ordner.verzeichnis + "/eins"));
  EXPECT_EQ(qt::bild("gleich.png").width(), 3);
  ASSERT_TRUE(fs->arbeitsverzeichnis_setzen(ordner.verzeichnis + "/zwei"));
  EXPECT_EQ(qt::bild("gleich.png").width(), 5);
  EXPECT_EQ(qt::bild("gleich.png", QSize(10, 4), 1.0).width(), 10);
  ASSERT_TRUE(fs->arbeitsverzeichnis_setzen(ordner.verzeichnis));
}

TEST_F(Skin, BildpruefungNenntWasFehlt) {
  // A valid 24-bit header of 5800 x 5800 pixels; the pixels themselves a
  // hole in the file, so the test writes little.
  {
    std::ofstream f("riesig.bmp", std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t zeile = 5800 * 3, daten = zeile * 5800;
    f << "BM";
    u32(54 + daten), u32(0), u32(54);
    u32(40), u32(5800), u32(5800), u16(1), u16(24), u32(0), u32(daten), u32(2835), u32(2835), u32(0), u32(0);
  }
  std::filesystem::resize_file("riesig.bmp", 54 + 5800 * 3 * 5800);
  std::filesystem::create_directory("Rätsel");
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/STAN5.BMP", "Rätsel/Größe.bmp");
  sim::Fifo rohr("rohr.bmp");
  const std::pair<std::string, int> faelle[] = {
      {"riesig.bmp", fehler_bild_zu_gross},
      {"rohr.bmp", fehler_keine_datei},
      {T("Rätsel/Größe.bmp"), 0},
  };
  for (const auto& [datei, fehler] : faelle) EXPECT_EQ(fs->bild_pruefen(datei), fehler) << datei;
  EXPECT_FALSE(rohr.gewartet());
  EXPECT_FALSE(qt::bild(T("Rätsel/Größe.bmp")).isNull());
}

TEST_F(Skin, DateidialogMitUmlautenImProgrammordner) {
  // The program folder and the chosen files spelt with umlauts, as Qt hands
  // them over: the game keeps Windows-1252 and opens the files with it.
  std::filesystem::create_directories("Spiel Größe/Rätsel");
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/HINTERG.BMP", "Spiel Größe/Rätsel/Größe.bmp");
  std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/HINTERG.BMP", "Spiel Größe/Größe.bmp");
  ASSERT_TRUE(fs->arbeitsverzeichnis_setzen(T(ordner.verzeichnis + "/Spiel Größe")));
  sp->s.programmverzeichnis = fs->arbeitsverzeichnis();
  const std::string programmordner = ordner.verzeichnis + "/Spiel Größe";
  const std::pair<std::string, std::string> faelle[] = {
      {programmordner + "/Rätsel/Größe.bmp", T(programmordner + "/Rätsel/Größe.bmp")},
      {programmordner + "/Größe.bmp", T("Größe.bmp")},
  };
  for (const auto& [gewaehlt, gespeichert] : faelle) {
    QTimer::singleShot(100, [w = gewaehlt] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_TRUE(d) << "kein Dateidialog offen";
      // Typed into the name field, as a player would.
      auto* name = d->findChild<QLineEdit*>("fileNameEdit");
      if (!name) {
        ADD_FAILURE() << "kein Namensfeld im Dialog";
        return d->reject();
      }
      name->setText(QString::fromStdString(w));
      QMetaObject::invokeMethod(d, "accept");
    });
    form3_aendern_klick(*sp, datei_hintergrund);
    EXPECT_EQ(sp->s.hintergrundbild, gespeichert) << gewaehlt;
    EXPECT_EQ(fs->bild_pruefen(sp->s.hintergrundbild), 0) << gewaehlt;
  }
  fs->arbeitsverzeichnis_setzen(ordner.verzeichnis);
}

TEST_F(Skin, AbgeschnitteneBilderWerdenBeimLadenGemeldet) {
  abgeschnitten("HINTERG.BMP", "HINTERG.BMP", 100000);
  abgeschnitten("STAN5.BMP", "STAN5.BMP", 20000);
  QStringList titel, texte;
  QTimer schliesser;
  QObject::connect(&schliesser, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      titel << box->windowTitle();
      texte << box->text();
      box->button(QMessageBox::Ok)->click();
    } else if (fs->form4()->isVisible()) {
      QTest::mouseClick(fs->form4()->findChild<QPushButton*>(), Qt::LeftButton);
    }
  });
  schliesser.start(20);
  QTimer::singleShot(0, [this] { programm_starten(*sp); });
  warten([this] { return fs->form1()->isVisible(); });
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  warten([&] { return titel.size() >= 2; });
  EXPECT_EQ(titel.join(", ").toStdString(), "Fehler Nr. 1, Fehler Nr. 6");
  ASSERT_EQ(texte.size(), 2);
  EXPECT_TRUE(texte[0].startsWith(QString::fromUtf8("Ungültiges Bild (HINTERG.BMP)"))) << texte[0].toStdString();
  EXPECT_TRUE(texte[1].startsWith(QString::fromUtf8("Ungültiges Bild (STAN5.BMP)"))) << texte[1].toStdString();
  EXPECT_TRUE(sp->form1.hintergrundbild.empty()) << "kein schwarzer Hintergrund";
  EXPECT_TRUE(sp->form1.bild1[0].bild.empty()) << "keine schwarze Kachel";
}

namespace {

// Return pressed at `beginn` (monotonic ms) and released, as the display
// stamps it, to the widget that has the keyboard in `fenster`.
void taste(QWidget* fenster, qint64 beginn, bool wiederholt = false) {
  QWidget* w = fenster->focusWidget() ? fenster->focusWidget() : fenster;
  for (auto art : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(art, Qt::Key_Return, Qt::NoModifier, "\r", wiederholt);
    e.setTimestamp(static_cast<quint64>(beginn));
    QApplication::sendEvent(w, &e);
  }
}

// How an X server repeats a held key when Qt does not see it: a release and
// a press of the same moment, neither marked.
void unmarkierte_wiederholung(QWidget* fenster, qint64 zeit) {
  QWidget* w = fenster->focusWidget() ? fenster->focusWidget() : fenster;
  for (auto art : {QEvent::KeyRelease, QEvent::KeyPress}) {
    QKeyEvent e(art, Qt::Key_Return, Qt::NoModifier, "\r");
    e.setTimestamp(static_cast<quint64>(zeit));
    QApplication::sendEvent(w, &e);
  }
}

// An event that arrives at once tells how the display's stamps count.
void stempel_lernen(QWidget* w) {
  QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  e.setTimestamp(static_cast<quint64>(qt::Tastenschutz::uhr()));
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(Skin, VorausGetippteUndWiederholteTastenBestaetigenKeinFenster) {
  // Each window: a Return typed before it appeared and a held Return's
  // repeats leave it standing; a Return pressed while it is shown closes it.
  struct Fall {
    const char* name;
    std::function<void()> zeigen;            // returns when the window is closed
    std::function<QWidget*()> fenster;       // the window while it is shown
  };
  const Fall faelle[] = {
      {"Meldung", [this] { fs->meldung(T("Datei nicht gefunden"), "Fehler Nr. 1", Knoepfe::ok, Symbol::ausrufezeichen); },
       [] { return QApplication::activeModalWidget(); }},
      {"Infofenster", [this] { sp->ablauf.ereignis([this] { info_zeigen(*sp); }); },
       [this]() -> QWidget* { return fs->form4()->isVisible() ? fs->form4() : nullptr; }},
      // The game's end shows three of them one after the other.
      {"Ergebnisfenster",
       [this] {
         sp->ablauf.ereignis([this] {
           sp->s.ergebnis_art = 4;
           ergebnis_zeigen(*sp);
           ergebnis_entladen(*sp);
         });
       },
       [this]() -> QWidget* { return fs->ergebnis()->isVisible() ? fs->ergebnis() : nullptr; }},
      // Opened by F1 on a window where Return was just pressed.
      {"Regelfenster", [this] { sp->ablauf.ereignis([this] { regeln_zeigen(*sp); }); },
       [this]() -> QWidget* { return fs->regeln()->isVisible() ? fs->regeln() : nullptr; }},
  };
  for (const auto& f : faelle) {
    const qint64 vorher = qt::Tastenschutz::uhr() - 1;
    bool stand_noch = false, geprueft = false;
    QElapsedTimer dauer;
    dauer.start();
    QTimer pruefer;
    QObject::connect(&pruefer, &QTimer::timeout, [&] {
      QWidget* w = f.fenster();
      if (w && dauer.elapsed() > 3000) w->close();  // fails the test instead of hanging it
      if (!w || geprueft) return;
      geprueft = true;
      stempel_lernen(w);
      taste(w, vorher);                                        // typed ahead
      taste(w, qt::Tastenschutz::uhr(), true);                 // a held key repeating
      unmarkierte_wiederholung(w, qt::Tastenschutz::uhr());    // the same, unmarked
      stand_noch = w->isVisible();
      QTest::qSleep(5);
      taste(w, qt::Tastenschutz::uhr());
    });
    pruefer.start(10);
    f.zeigen();
    EXPECT_TRUE(geprueft) << f.name;
    EXPECT_TRUE(stand_noch) << f.name << ": vor dem Erscheinen getippt oder wiederholt schliesst nicht";
    EXPECT_LT(dauer.elapsed(), 3000) << f.name << ": eine frische Taste schliesst";
  }
}

TEST_F(Skin, OptionsfensterNimmtEingabenUndWeiterSichert) {
  starten();
  bool geprueft = false;
  // The window waits modally inside the menu handler; the player acts within it.
  auto im_fenster = [&] {
    qt::Form3Ansicht* w = fs->form3();
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    QImage bild = w->grab().toImage();
    const qt::Masstab m = oberflaeche::masstab(w->width(), w->height(), oberflaeche::flaechenmass_optionen());
    QPointF mitte = qt::zu_qt(m.rechteck(sp->form3.bild1)).center();
    EXPECT_EQ(bild.pixelColor(mitte.toPoint()), QColor(255, 128, 0)) << "das Farbfeld zeigt die Farbe von Spieler 1";
    auto* name = w->findChildren<QLineEdit*>().at(0);
    name->selectAll();
    QTest::keyClicks(name, QString::fromUtf8("Üte"));
    // Typing inside a name keeps the cursor where it is.
    name->setCursorPosition(1);
    QTest::keyClicks(name, "ll");
    EXPECT_EQ(name->text(), QString::fromUtf8("Üllte"));
    EXPECT_EQ(name->cursorPosition(), 3);
    name->selectAll();
    QTest::keyClicks(name, QString::fromUtf8("Üte"));
    // A name box takes ten characters; a longer name from the file shows whole.
    auto* zweiter = w->findChildren<QLineEdit*>().at(1);
    zweiter->selectAll();
    QTest::keyClicks(zweiter, "Bartholomaeus");
    EXPECT_EQ(zweiter->text().toStdString(), "Bartholoma");
    ASSERT_EQ(sp->form3.text[1].text, "Bartholoma") << "sonst haelt WEITER mit einer Meldung an";
    auto* dritter = w->findChildren<QLineEdit*>().at(2);
    EXPECT_EQ(dritter->text().toStdString(), "Zacharias Lang");
    QTest::keyClick(dritter, Qt::Key_End);
    QTest::keyClicks(dritter, "e");
    EXPECT_EQ(dritter->text().toStdString(), "Zacharias Lang") << "kuerzer ja, laenger nicht";
    dritter->selectAll();
    QTest::keyClicks(dritter, "Carla");
    w->findChildren<QCheckBox*>().at(1)->click();
    QScrollBar* leiste = w->findChildren<QScrollBar*>().at(zahl_superspiel);
    leiste->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sp->form3.zahl[zahl_superspiel].standard.beschriftung, "31");
    // By the keyboard: right is more, left is less.
    QTest::keyClick(leiste, Qt::Key_Right);
    EXPECT_EQ(sp->form3.zahl[zahl_superspiel].standard.beschriftung, "32");
    QTest::keyClick(leiste, Qt::Key_Left);
    EXPECT_EQ(sp->form3.zahl[zahl_superspiel].standard.beschriftung, "31");
    EXPECT_EQ(leiste->focusPolicy(), Qt::StrongFocus);
    // Tab after the names goes along the first row of switches to WEITER.
    QStringList reihe;
    QWidget* z = w->findChildren<QLineEdit*>().at(2);
    for (int i = 0; i < 5; ++i) {
      z = z->nextInFocusChain();
      if (auto* k = qobject_cast<QAbstractButton*>(z)) reihe << k->text();
    }
    EXPECT_EQ(reihe.join(", ").toStdString(), "Buchstabentablett, Computergegner, Musik, WEITER, Negativ-Felder");
    geprueft = true;
    for (auto* k : w->findChildren<QPushButton*>())
      if (k->text() == "WEITER") k->click();
  };
  QTimer::singleShot(50, [&] {
    im_fenster();
    // A failed check must not leave the modal window waiting for ever.
    if (sp->form3.geladen) sp->ablauf.ereignis([this] { form3_abbruch_klick(*sp); });
  });
  QAction* optionen = fs->form1()->menuBar()->actions().at(1)->menu()->actions().at(0);
  ASSERT_EQ(optionen->text(), "&Spieloptionen");
  sp->s.spielername[3] = "Zacharias Lang";
  optionen->trigger();
  EXPECT_TRUE(geprueft);
  EXPECT_FALSE(fs->form3()->isVisible());
  EXPECT_EQ(sp->form1.name_anzeige[3].text, "\xDCte");
  EXPECT_EQ(sp->s.opt_negativfelder, 0);
  EXPECT_EQ(sp->s.zeit_superspiel, 31);
  EXPECT_EQ(ordner.lesen("zauber.opt").substr(0, 5), "\xDCte\r\n");
}

TEST_F(Skin, DialogeSprechenDeutsch) {
  QStringList abbrechen, beschriftungen;
  QColor anfangsfarbe;
  auto abbrechen_lesen = [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d) << "kein Dialog offen";
    if (auto* knoepfe = d->findChild<QDialogButtonBox*>())
      abbrechen << knoepfe->button(QDialogButtonBox::Cancel)->text();
    for (auto* l : d->findChildren<QLabel*>()) beschriftungen << l->text().remove('&');
    if (auto* fd = qobject_cast<QColorDialog*>(d)) anfangsfarbe = fd->currentColor();
    d->reject();
  };
  Dateiauswahl a;
  a.titel = "Stellen Sie hier die Superspiel-Datei ein !";
  a.filter = "Begriffdateien (*.DAT)|*.dat";
  a.vorschlag = "SUPERSP3.DAT";
  a.verzeichnis = ordner.verzeichnis;
  QTimer::singleShot(100, abbrechen_lesen);
  EXPECT_EQ(fs->datei_waehlen(a), std::nullopt);
  QTimer::singleShot(100, abbrechen_lesen);
  EXPECT_EQ(fs->farbe_waehlen(rgb(1, 2, 3)), std::nullopt);
  EXPECT_EQ(anfangsfarbe, QColor(1, 2, 3)) << "die Farbauswahl beginnt mit der Farbe, die sie bekommt";
  EXPECT_EQ(abbrechen.join(','), "Abbrechen,Abbrechen");
  EXPECT_TRUE(beschriftungen.contains("Dateiname:")) << beschriftungen.join(',').toStdString();
  EXPECT_TRUE(beschriftungen.contains("Rot:")) << "die Farbauswahl";
}


TEST_F(Skin, UhrscheibeUndLoesungsmarkeWerdenAusDemZustandGezeichnet) {
  starten();
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  // Half a disc, counter-clockwise from 3 o'clock: the upper half.
  sp->form1.uhrscheibe = {10900, 5500, 400, {{0.0001, 3.14, rgb(255, 0, 0)}}};
  sp->form1.bild1[1].markiert = true;
  fs->abgleichen();
  flaeche()->resize(1200, 864);
  QImage bild = flaeche()->grab().toImage();
  QColor oben = bild.pixelColor(pixel(10900, 5500 - 200));
  QColor unten = bild.pixelColor(pixel(10900, 5500 + 200));
  EXPECT_GT(oben.red(), 200);
  EXPECT_LT(oben.green(), 60);
  EXPECT_FALSE(unten.red() > 200 && unten.green() < 60) << "die untere Haelfte ist noch leer";
  const Bildfeld& k = sp->form1.bild1[1];
  QColor rand = bild.pixelColor(pixel(k.links + 15, k.oben + k.hoehe / 2));
  EXPECT_EQ(rand, QColor(0, 128, 0)) << "der gruene Rahmen der Loesungsmarke";
  QColor andere = bild.pixelColor(pixel(sp->form1.bild1[2].links + 15, k.oben + k.hoehe / 2));
  EXPECT_NE(andere, QColor(0, 128, 0));

  sp->form1.uhrscheibe.stuecke.clear();
  sp->form1.bild1[1].markiert = false;
  fs->abgleichen();
  bild = flaeche()->grab().toImage();
  EXPECT_FALSE(bild.pixelColor(pixel(10900, 5500 - 200)).red() > 200 &&
               bild.pixelColor(pixel(10900, 5500 - 200)).green() < 60)
      << "geloescht ist nichts mehr zu sehen";
  EXPECT_NE(bild.pixelColor(pixel(k.links + 15, k.oben + k.hoehe / 2)), QColor(0, 128, 0));
}

namespace {

// Every name in an accessible tree, with its role, depth first.
void namen_sammeln(QAccessibleInterface* i, std::map<QString, QAccessibleInterface*>& namen, int tiefe = 0) {
  if (!i || tiefe > 6) return;
  if (QString n = i->text(QAccessible::Name); !n.isEmpty()) namen.emplace(n, i);
  for (int k = 0; k < i->childCount(); ++k) namen_sammeln(i->child(k), namen, tiefe + 1);
}

std::map<QString, QAccessibleInterface*> baum(QWidget* fenster) {
  std::map<QString, QAccessibleInterface*> namen;
  namen_sammeln(QAccessible::queryAccessibleInterface(fenster), namen);
  return namen;
}

}  // namespace

TEST_F(Skin, ZugangsbaumDesHauptfenstersGibtDieNamenDesKernsWeiter) {
  starten();
  sp->s.spielername = {"", "Anna", "Bernd", "Carla"};
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  Form1& f = sp->form1;
  sp->s.tafelzeile[1][1] = 'A';
  f.bild1[1].gedruckt = "A";
  f.bild1[3].markiert = true;
  f.bezeichnung1.text = "Sie sind leider bankrott !";
  fs->abgleichen();
  // One child for each control, in the core's order, then the announcement.
  QAccessibleInterface* flaeche_zugang = QAccessible::queryAccessibleInterface(flaeche());
  ASSERT_GE(flaeche_zugang->childCount(), teil::anzahl + 1);
  for (int t = 0; t < teil::anzahl; ++t) {
    QAccessibleInterface* c = flaeche_zugang->child(t);
    EXPECT_EQ(c->text(QAccessible::Name), qt::text(form1_teilname(*sp, t))) << t;
    EXPECT_EQ(c->text(QAccessible::Description), qt::text(form1_teilbeschreibung(*sp, t))) << t;
  }
  EXPECT_EQ(flaeche_zugang->child(teil::anzahl)->role(), QAccessible::Notification);
  EXPECT_EQ(flaeche_zugang->text(QAccessible::Name), "Zaubertafel");
  auto namen = baum(fs->form1());
  QAccessibleInterface* drehen = namen.at("Drehen");
  EXPECT_EQ(drehen->role(), QAccessible::Button);
  EXPECT_EQ(drehen->text(QAccessible::Accelerator), "Alt+D");
  EXPECT_FALSE(drehen->state().disabled);
  EXPECT_TRUE(namen.at("Kaufen")->state().disabled) << "kein Geld fuer einen Vokal";
  EXPECT_EQ(namen.at("Zeile 1, Feld 1: verdeckt")->role(), QAccessible::Cell);
  EXPECT_TRUE(namen.count("Meldung: Sie sind leider bankrott !"));
  EXPECT_TRUE(drehen->rect().intersects(fs->form1()->geometry())) << "an seinem Platz auf dem Bildschirm";
  // The hint line: static text where it is drawn, gone while it is switched off.
  QAccessibleInterface* hinweis = flaeche_zugang->child(teil::hinweis);
  EXPECT_EQ(hinweis->role(), QAccessible::StaticText);
  EXPECT_TRUE(hinweis->text(QAccessible::Name).contains("Anna")) << hinweis->text(QAccessible::Name).toStdString();
  EXPECT_FALSE(hinweis->state().invisible);
  const QRect gezeichnet = static_cast<qt::Form1Flaeche*>(flaeche())->bereich(f.hinweis);
  EXPECT_EQ(hinweis->rect(), QRect(flaeche()->mapToGlobal(gezeichnet.topLeft()), gezeichnet.size()));
  sp->ablauf.ereignis([this] { menue_hinweiszeile(*sp); });
  fs->abgleichen();
  EXPECT_TRUE(hinweis->state().invisible);
}

TEST_F(Skin, EineRundeNurMitTasten) {
  starten();
  sp->s.spielername = {"", "Anna", "Bernd", "Carla"};
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  Spielstand& s = sp->s;
  for (auto& feld : s.radfeld) feld = "500";
  s.rad_verzoegerung = 0;
  s.zeit_loesung = 1;
  s.opt_musik = 0;
  QAccessible::setActive(true);
  flaeche()->setFocus();
  auto fokusname = [this] {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(flaeche())->focusChild();
    return i ? i->text(QAccessible::Name) : QString();
  };
  // A vowel key while the spin waits for a consonant does nothing; the R takes it.
  QTimer tipper;
  int schritt = 0;
  QString fokus_beim_konsonanten;
  QObject::connect(&tipper, &QTimer::timeout, [&] {
    if (schritt == 0 && sp->form1.zeit2.aktiv) {
      QTest::keyClick(flaeche(), Qt::Key_A);
      EXPECT_EQ(s.buchst_wahl, -1);
      fokus_beim_konsonanten = fokusname();
      QTest::keyClick(flaeche(), Qt::Key_R);
      ++schritt;
    } else if (schritt == 1 && sp->form1.loesung_eingabe) {
      QTest::keyClicks(flaeche(), QString::fromUtf8("zaubehaftetafel"));
      ++schritt;
    } else if (schritt == 2 && fs->ergebnis()->isVisible()) {
      QTest::keyClick(fs->ergebnis()->weiter(), Qt::Key_Return);
      ++schritt;
    }
  });
  tipper.start(20);
  // A spin by the keyboard takes the last press time: as if just pressed.
  sp->form1_lokal.drueckzeit = fs->uhr();
  QTest::keyClick(flaeche(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(s.rundenpunkte[1], 500) << "ein R auf 500";
  EXPECT_EQ(fokus_beim_konsonanten, "B") << "der Fokus ging auf den ersten freien Knopf";
  // Tab walks to Lösen; Space presses it.
  for (int i = 0; i < 40 && fokusname() != QString::fromUtf8("Lösen"); ++i) QTest::keyClick(flaeche(), Qt::Key_Tab);
  ASSERT_EQ(fokusname(), QString::fromUtf8("Lösen"));
  QTest::keyClick(flaeche(), Qt::Key_Space);
  warten([&] { return s.runde == 2; });
  tipper.stop();
  EXPECT_EQ(s.gesamtpunkte[1], 500);
  const auto& gesagt = fs->form1()->ansager().gesagt();
  for (const char* t : {"Gedreht: 500. Bitte einen Konsonanten wählen", "R aufgedeckt in Zeile 1, Feld 6",
                        "Spieler 1: Anna, 500 DM, am Zug", "Lösung eintippen, Feld für Feld", "Runde 2",
                        "Bernd ist am Zug"})
    EXPECT_NE(std::find(gesagt.begin(), gesagt.end(), T(t)), gesagt.end()) << t;
  QAccessible::setActive(false);
}

TEST_F(Skin, MeldungenAntwortenAufJNEnterUndEscape) {
  const std::pair<Qt::Key, Antwort> faelle[] = {
      {Qt::Key_J, Antwort::ja}, {Qt::Key_N, Antwort::nein}, {Qt::Key_Return, Antwort::ja}, {Qt::Key_Escape, Antwort::nein}};
  for (const auto& [taste, soll] : faelle) {
    QTimer::singleShot(50, [taste = taste] {
      if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, taste);
    });
    QTimer::singleShot(2000, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(-1);
    });
    EXPECT_EQ(fs->meldung(T("Wollen Sie Ihren Extradreh verwenden ?"), "", Knoepfe::ja_nein, Symbol::frage), soll)
        << taste;
  }
}

TEST_F(Skin, SuperspielWaehltBuchstabenPerTasteUndNenntSeineTeile) {
  starten();
  superspiel_faellig();
  qt::Form2Ansicht* w = fs->form2();
  std::map<QString, QAccessibleInterface*> vorher;
  QString gewaehlt;
  int schritt = 0;
  QTimer tipper;
  QObject::connect(&tipper, &QTimer::timeout, [&] {
    if (!w->isVisible()) return;
    if (schritt == 0) {
      vorher = baum(w);
      // Letters by keys: a vowel while consonants are asked for does nothing.
      QTest::keyClicks(w, "acdfgj");
      ++schritt;
    } else if (schritt == 1 && sp->form2.vokalfeld[1].aktiv) {
      QTest::keyClick(w, Qt::Key_E);
      ++schritt;
    } else if (schritt == 2 && sp->form2.zeit1.aktiv) {
      gewaehlt = baum(w).count(QString::fromUtf8("Gewählte Buchstaben: C D F G J E")) ? "ja" : "nein";
      ++schritt;
    }
  });
  tipper.start(30);
  QTimer::singleShot(0, [this] { sp->ablauf.ereignis([this] { form2_zeigen(*sp); }); });
  warten([&] { return schritt == 3; });
  tipper.stop();
  EXPECT_EQ(sp->form2.bezeichnung[5].text, "CDFGJE");
  for (const char* n : {"Zeile 1, Feld 1: verdeckt", "Gewählte Buchstaben: keine", "B", "Lösungswort"})
    EXPECT_TRUE(vorher.count(QString::fromUtf8(n))) << n;
  QAccessibleInterface* w_zugang = QAccessible::queryAccessibleInterface(w);
  for (int t = 0; t < teil2::anzahl; ++t)
    EXPECT_EQ(w_zugang->child(t)->text(QAccessible::Name), qt::text(form2_teilname(*sp, t))) << t;
  EXPECT_EQ(gewaehlt, "ja");
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
}

namespace {

QAction* menueaktion(QMenuBar* leiste, const QString& anfang) {
  for (QAction* m : leiste->actions())
    for (QAction* a : m->menu()->actions())
      if (a->text().startsWith(anfang)) return a;
  return nullptr;
}

void funktionstaste(QWidget* w, Qt::Key taste, bool wiederholt = false) {
  for (auto art : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(art, taste, Qt::NoModifier, QString(), wiederholt);
    QApplication::sendEvent(w, &e);
  }
}

}  // namespace

// The start builds the main and the info window only; each other window is
// built the first time the game shows it, by whichever way it is opened,
// and comes up whole: its title, its record's contents, the keyboard.
TEST_F(Skin, FensterEntstehenBeimErstenZeigen) {
  {
    std::ofstream hiscore("tafel.hi");
    for (int i = 0; i < 10; ++i) hiscore << "\"Anna\"," << 1000 - i << "\r\n";
  }
  starten();
  struct Fall {
    const char* weg;
    std::function<QWidget*()> fenster;  // nullptr while not built; never builds it
    std::function<void()> oeffnen;      // returns once the window is closed again
    std::function<void()> schliessen;
    QString titel;
  };
  auto menue = [this](const char* eintrag) {
    return [this, eintrag] {
      QAction* a = menueaktion(fs->form1()->menuBar(), QString::fromUtf8(eintrag));
      ASSERT_TRUE(a) << eintrag;
      a->trigger();
    };
  };
  auto im_spiel = [this](void (*p)(Spiel&)) { return [this, p] { sp->ablauf.ereignis([this, p] { p(*sp); }); }; };
  const Fall faelle[] = {
      {"F1", [this] { return fs->regeln(false); }, [this] { funktionstaste(flaeche(), Qt::Key_F1); },
       im_spiel(regeln_schliessen), QString::fromUtf8("Zaubertafel für Windows - Spielregeln")},
      {"Menü Spieloptionen", [this] { return fs->form3(false); }, menue("&Spieloptionen"),
       im_spiel(form3_abbruch_klick), "Spieloptionen"},
      {"Menü Eigene Rätsel", [this] { return fs->form5(false); }, menue("&Eigene Rätsel"),
       im_spiel(form5_schliessen), QString::fromUtf8("Eigene Rätsel")},
      {"Menü Hiscore-Liste", [this] { return fs->ergebnis(false); }, menue("&Hiscore-Liste"),
       im_spiel(ergebnis_befehl1_klick), "Hiscore-Liste"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.fenster(), nullptr) << f.weg << ": schon beim Start gebaut";
  for (const Fall& f : faelle) {
    QString titel;
    bool aktiv = false;
    QElapsedTimer dauer;
    dauer.start();
    QTimer pruefer;
    // Active once the window system says so, in its own time.
    QObject::connect(&pruefer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << f.weg << ": " << box->text().toStdString();
        return box->button(QMessageBox::Ok)->click();
      }
      QWidget* w = f.fenster();
      if (!w || !w->isVisible() || !titel.isEmpty() || (!w->isActiveWindow() && dauer.elapsed() < 3000)) return;
      titel = w->windowTitle();
      aktiv = w->isActiveWindow();
      f.schliessen();
    });
    pruefer.start(10);
    f.oeffnen();
    warten([&] { return !titel.isEmpty() && f.fenster() && !f.fenster()->isVisible(); });
    EXPECT_EQ(titel, f.titel) << f.weg;
    EXPECT_TRUE(aktiv) << f.weg << ": nicht aktiv";
  }
  // After the third round: the super game, then its results.
  EXPECT_EQ(fs->form2(false), nullptr);
  superspiel_faellig();
  // The set-up waits for the letters inside the event that opened the window.
  QString titel;
  bool hauptfenster = true;
  QTimer pruefer;
  QObject::connect(&pruefer, &QTimer::timeout, [&] {
    QWidget* w = fs->form2(false);
    if (!w || !w->isVisible() || !sp->form2.wahl_laeuft || !titel.isEmpty()) return;
    titel = w->windowTitle();
    hauptfenster = fs->form1()->isVisible();
    // "Ende" while the letters are chosen: the wait unwinds.
    sp->ablauf.ereignis([this] { menue_ende(*sp); });
  });
  pruefer.start(10);
  bool zurueck = false;
  QTimer::singleShot(0, [&] {
    sp->ablauf.ereignis([this] { form2_zeigen(*sp); });
    zurueck = true;
  });
  warten([&] { return zurueck; });
  EXPECT_EQ(titel, "Superspiel");
  EXPECT_FALSE(hauptfenster);
}

TEST_F(Skin, RegelfensterPasstAufDenBildschirmUndEscapeSchliesstEsUeberDasSpiel) {
  starten();
  bool geprueft = false;
  QTimer pruefer;
  QObject::connect(&pruefer, &QTimer::timeout, [&] {
    qt::RegelAnsicht* r = fs->regeln();
    // Focus is had once the window is active, which the window system does in its own time.
    if (!r->isVisible() || !r->isActiveWindow() || geprueft) return;
    geprueft = true;
    EXPECT_EQ(r->windowTitle(), QString::fromUtf8("Zaubertafel für Windows - Spielregeln"));
    EXPECT_EQ(r->windowModality(), Qt::ApplicationModal);
    const QRect frei = r->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(r->frameGeometry())) << "ganz auf dem Bildschirm";
    EXPECT_LT(r->minimumWidth(), r->maximumWidth()) << "in der Größe veränderbar";
    QTextBrowser* t = r->textfeld();
    EXPECT_TRUE(t->isReadOnly());
    EXPECT_EQ(t->lineWrapMode(), QTextEdit::WidgetWidth);
    const QTextBlock erster = t->document()->firstBlock();
    EXPECT_EQ(erster.text(), qt::text(sp->regeln.abschnitte.at(0).ueberschrift));
    EXPECT_GT(erster.blockFormat().headingLevel(), 0) << "Überschriften abgesetzt";
    EXPECT_EQ(t->font().pixelSize(),
              oberflaeche::schriftpixel(Schrift{"MS Sans Serif", 10}, oberflaeche::masstab(qt::entwurfsfaktor())));
    EXPECT_EQ(r->schliessen()->text(), QString::fromUtf8("Schließen"));
    EXPECT_TRUE(t->hasFocus());
    // Screen readers get the title and the text.
    QAccessibleInterface* z = QAccessible::queryAccessibleInterface(r);
    EXPECT_EQ(z->text(QAccessible::Name), r->windowTitle());
    QAccessibleInterface* tz = QAccessible::queryAccessibleInterface(t);
    ASSERT_TRUE(tz->textInterface());
    EXPECT_TRUE(tz->textInterface()->text(0, tz->textInterface()->characterCount()).contains(erster.text()));
    QTest::keyClick(t, Qt::Key_Escape);
  });
  pruefer.start(10);
  QTimer::singleShot(3000, [this] {
    if (fs->regeln()->isVisible()) sp->ablauf.ereignis([this] { regeln_schliessen(*sp); });
  });
  funktionstaste(flaeche(), Qt::Key_F1);  // returns when the window is closed
  EXPECT_TRUE(geprueft);
  EXPECT_FALSE(sp->regeln.sichtbar) << "Escape schliesst es im Spiel, nicht nur auf dem Bildschirm";
  EXPECT_FALSE(fs->regeln()->isVisible());
  // The close box does the same.
  QTimer::singleShot(50, [this] { fs->regeln()->close(); });
  sp->ablauf.ereignis([this] { regeln_zeigen(*sp); });
  EXPECT_FALSE(sp->regeln.sichtbar);
}

TEST_F(Skin, MenueZeigtHakenUndFunktionstasten) {
  starten();
  QMenuBar* leiste = fs->form1()->menuBar();
  QAction* hinweis = menueaktion(leiste, "&Hinweiszeile");
  QAction* vollbild = menueaktion(leiste, "&Vollbild");
  QAction* regeln = menueaktion(leiste, "&Spielregeln");
  QAction* neu = menueaktion(leiste, "&Neues Spiel");
  ASSERT_TRUE(hinweis && vollbild && regeln && neu);
  EXPECT_EQ(regeln->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(vollbild->shortcut(), QKeySequence(Qt::Key_F11));
  EXPECT_TRUE(neu->shortcut().isEmpty());
  // Only in the open menu: elsewhere the game's own rule takes the key.
  EXPECT_EQ(regeln->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_TRUE(hinweis->isCheckable());
  EXPECT_TRUE(vollbild->isCheckable());
  EXPECT_FALSE(regeln->isCheckable());
  EXPECT_FALSE(neu->isCheckable());
  sp->form1.hinweiszeile.markiert = true;
  fs->abgleichen();
  EXPECT_TRUE(hinweis->isChecked());
  // The mark follows the record, not Qt's own toggling.
  hinweis->trigger();
  fs->abgleichen();
  EXPECT_EQ(hinweis->isChecked(), sp->form1.hinweiszeile.markiert);
  sp->form1.hinweiszeile.markiert = !sp->form1.hinweiszeile.markiert;
  fs->abgleichen();
  EXPECT_EQ(hinweis->isChecked(), sp->form1.hinweiszeile.markiert);
}

TEST_F(Skin, F11SchaltetVollbildNurImHauptUndSuperspielfenster) {
  starten();
  qt::Form1Ansicht* w = fs->form1();
  ASSERT_FALSE(sp->anzeige.vollbild);
  funktionstaste(flaeche(), Qt::Key_F11);
  fs->abgleichen();
  EXPECT_TRUE(sp->anzeige.vollbild);
  EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(menueaktion(w->menuBar(), "&Vollbild")->isChecked());
  // A held key switches nothing back and forth.
  funktionstaste(flaeche(), Qt::Key_F11, true);
  fs->abgleichen();
  EXPECT_TRUE(sp->anzeige.vollbild);
  // Not while a message box is up: the box keeps its keys.
  QTimer::singleShot(50, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_TRUE(box);
    funktionstaste(box, Qt::Key_F11);
    funktionstaste(box, Qt::Key_F1);
    box->close();
  });
  fs->meldung(T("Datei nicht gefunden"), "Fehler Nr. 1", Knoepfe::ok, Symbol::ausrufezeichen);
  EXPECT_TRUE(sp->anzeige.vollbild);
  EXPECT_FALSE(sp->regeln.sichtbar);
  // Not on the options window.
  QTimer::singleShot(50, [this] {
    ASSERT_TRUE(fs->form3()->isVisible());
    funktionstaste(fs->form3(), Qt::Key_F11);
    EXPECT_TRUE(sp->anzeige.vollbild);
    sp->form3.sichtbar = false;
    sp->form3.geladen = false;
  });
  sp->ablauf.ereignis([this] {
    sp->form3.geladen = sp->form3.sichtbar = sp->form3.modal = true;
    sp->fs.abgleichen();
    sp->ablauf.warten_bis([this] { return !sp->form3.sichtbar; });
  });
  funktionstaste(flaeche(), Qt::Key_F11);
  fs->abgleichen();
  EXPECT_FALSE(sp->anzeige.vollbild);
  EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(w->windowState() & Qt::WindowMaximized) << "zurück im entworfenen Zustand";

  // The super game opens as the record says, and takes F11 and, in its entry, F1.
  sp->anzeige.vollbild = true;
  superspiel_faellig();
  qt::Form2Ansicht* w2 = fs->form2();
  int schritt = 0;
  QTimer tipper;
  QObject::connect(&tipper, &QTimer::timeout, [&] {
    if (!w2->isVisible()) return;
    if (schritt == 0) {
      EXPECT_TRUE(w2->windowState() & Qt::WindowFullScreen);
      funktionstaste(w2, Qt::Key_F11);
      fs->abgleichen();
      EXPECT_FALSE(w2->windowState() & Qt::WindowFullScreen);
      QTimer::singleShot(50, [this] {
        EXPECT_TRUE(fs->regeln()->isVisible());
        QTest::keyClick(fs->regeln()->textfeld(), Qt::Key_Escape);
      });
      funktionstaste(w2, Qt::Key_F1);
      EXPECT_FALSE(sp->regeln.sichtbar);
      QTest::keyClicks(w2, "cdfgje");
      ++schritt;
    } else if (schritt == 1 && sp->form2.zeit1.aktiv) {
      ++schritt;
    }
  });
  tipper.start(30);
  QTimer::singleShot(0, [this] { sp->ablauf.ereignis([this] { form2_zeigen(*sp); }); });
  warten([&] { return schritt == 2; });
  tipper.stop();
  EXPECT_FALSE(sp->anzeige.vollbild);
  EXPECT_EQ(sp->form2.bezeichnung[5].text, "CDFGJE") << "F1 und F11 waehlen keinen Buchstaben";
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
}

namespace {

// Runs `im_fenster` once the own-puzzles window is up, opened from its menu
// entry; returns when the window is closed. A failed check must not leave
// the modal window waiting for ever.
void eigene_raetsel_oeffnen(Spiel& sp, qt::QtFenstersystem& fs, const std::function<void(qt::Form5Ansicht*)>& im_fenster) {
  bool fertig = false;
  QElapsedTimer dauer;
  dauer.start();
  QTimer pruefer;
  // Focus is had once the window is active, which the window system does in its own time.
  QObject::connect(&pruefer, &QTimer::timeout, [&] {
    qt::Form5Ansicht* w = fs.form5();
    if (fertig || !w->isVisible() || (!w->isActiveWindow() && dauer.elapsed() < 3000)) return;
    fertig = true;
    im_fenster(w);
    if (sp.form5.geladen) {
      sp.form5.geaendert = false;
      sp.ablauf.ereignis([&sp] { form5_schliessen(sp); });
    }
  });
  pruefer.start(10);
  QAction* eintrag = menueaktion(fs.form1()->menuBar(), QString::fromUtf8("&Eigene Rätsel"));
  ASSERT_TRUE(eintrag);
  eintrag->trigger();
}

// Answers the next message box with `knopf`, and remembers its text.
void antworten(QMessageBox::StandardButton knopf, QString& text) {
  QTimer::singleShot(50, [knopf, &text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box) << "keine Meldung offen";
    text = box->text();
    box->button(knopf)->click();
  });
}

}  // namespace

TEST_F(Skin, EigeneRaetselFolgenIhremSatzUndTippenErreichtDenPruefer) {
  std::ofstream("kategorien.txt") << "TIER\nSPRICHWORT\n";
  starten();
  bool geprueft = false;
  QString frage;
  eigene_raetsel_oeffnen(*sp, *fs, [&](qt::Form5Ansicht* w) {
    ASSERT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Eigene Rätsel"));
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    EXPECT_TRUE(w->kategorie()->hasFocus()) << "gleich zum Tippen bereit";
    const Form5& f = sp->form5;

    // Each keystroke reaches the checker, and the preview shows its board.
    QTest::keyClicks(w->satz(), "DER HUND BELLT");
    EXPECT_EQ(f.satz.text, "DER HUND BELLT");
    // An unknown category: the known ones are offered.
    QTest::keyClicks(w->kategorie(), "TIERE");
    EXPECT_EQ(f.kategorie.text, "TIERE");
    EXPECT_FALSE(w->vorschlaege()->popup()->isVisible()) << "nichts springt beim Tippen auf";
    QTest::keyClick(w->kategorie(), Qt::Key_Down);
    QAbstractItemView* liste = w->vorschlaege()->popup();
    ASSERT_TRUE(liste->isVisible());
    const QModelIndexList tier = liste->model()->match(liste->model()->index(0, 0), Qt::DisplayRole, "TIER");
    ASSERT_EQ(tier.size(), 1);
    liste->setCurrentIndex(tier[0]);
    QTest::keyClick(liste, Qt::Key_Return);
    EXPECT_EQ(f.kategorie.text, "TIER");
    EXPECT_EQ(w->kategorie()->text(), "TIER");
    QTest::keyClick(w->kategorie(), Qt::Key_Backspace);
    QTest::keyClicks(w->kategorie(), "RE");
    EXPECT_EQ(f.kategorie.text, "TIERE");
    QStringList tafel;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(w->normal().zeilen[i]->text(), qt::text(f.normal.vorschau[i].text)) << i;
      tafel << w->normal().zeilen[i]->text().trimmed();
    }
    EXPECT_TRUE(tafel.contains("DER HUND")) << tafel.join('|').toStdString();
    EXPECT_TRUE(w->normal().zeilen[0]->font().fixedPitch() || QFontInfo(w->normal().zeilen[0]->font()).fixedPitch());
    ASSERT_GT(w->normal().meldungen->count(), 0);
    EXPECT_TRUE(w->normal().meldungen->item(0)->text().startsWith("Warnung: ")) << w->normal().meldungen->item(0)->text().toStdString();
    // Read by screen readers: the preview as text, the findings as they change.
    QAccessibleInterface* vorschau = QAccessible::queryAccessibleInterface(w->normal().vorschau);
    EXPECT_EQ(vorschau->text(QAccessible::Name), qt::text(form5_namen().vorschau));
    EXPECT_TRUE(vorschau->text(QAccessible::Description).contains("DER HUND"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(w->normal().meldungen)->text(QAccessible::Description).contains("Warnung"));

    // The game's answer to a keystroke leaves the cursor and the selection
    // where the player has them, even where it differs from what was typed.
    QLineEdit* satz = w->satz();
    satz->setFocus();
    satz->setCursorPosition(3);
    QTest::keyClick(satz, Qt::Key_Space);
    QTest::sendKeyEvent(QTest::Click, satz, Qt::Key_unknown, QString::fromUtf8("ł"), Qt::NoModifier);
    EXPECT_EQ(f.satz.text, "DER ? HUND BELLT") << "kein Zeichen der Tafel";
    EXPECT_EQ(satz->text().toStdString(), "DER ? HUND BELLT");
    EXPECT_EQ(satz->cursorPosition(), 5);
    QTest::keyClick(satz, Qt::Key_Backspace);
    QTest::keyClick(satz, Qt::Key_Backspace);
    EXPECT_EQ(f.satz.text, "DER HUND BELLT");
    EXPECT_EQ(satz->cursorPosition(), 3);

    // "Neu" takes it into the list; enabled follows the record.
    EXPECT_FALSE(w->normal().loeschen->isEnabled());
    ASSERT_TRUE(w->normal().neu->isEnabled());
    w->normal().neu->click();
    ASSERT_EQ(w->normal().liste->count(), 1);
    EXPECT_EQ(w->normal().liste->item(0)->text(), QString::fromUtf8("TIERE – DER HUND BELLT"));
    EXPECT_TRUE(w->normal().loeschen->isEnabled());
    EXPECT_TRUE(w->speichern()->isEnabled());

    // The two mode boxes act as a pair: exactly one is set.
    w->modus(1)->click();
    EXPECT_EQ(f.eigenmodus, raetsel::Eigenmodus::nur_eigene);
    w->modus(1)->click();
    EXPECT_TRUE(w->modus(1)->isChecked()) << "ein zweiter Klick lässt es gesetzt";
    EXPECT_FALSE(w->modus(0)->isChecked());
    EXPECT_FALSE(w->modus_meldung()->text().isEmpty()) << "wie viele noch fehlen";
    // That long message stands whole in its place, smaller where it must.
    QLabel* meldung = w->modus_meldung();
    const QRect platz = meldung->contentsRect();
    EXPECT_LE(QFontMetrics(meldung->font())
                  .boundingRect(platz, Qt::TextWordWrap | int(meldung->alignment()), meldung->text())
                  .height(),
              platz.height());

    // The keyboard goes the record's way through the window.
    std::vector<QWidget*> soll{w->normal().liste, w->kategorie(), w->satz(), w->normal().meldungen, w->normal().neu,
                               w->normal().aendern, w->normal().loeschen, w->kreuz().liste};
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 4; ++k) soll.push_back(w->kreuzfeld(i, k));
    for (QWidget* x : {static_cast<QWidget*>(w->kreuz().meldungen), static_cast<QWidget*>(w->kreuz().neu),
                       static_cast<QWidget*>(w->kreuz().aendern), static_cast<QWidget*>(w->kreuz().loeschen),
                       static_cast<QWidget*>(w->modus(0)), static_cast<QWidget*>(w->modus(1)),
                       static_cast<QWidget*>(w->speichern()), static_cast<QWidget*>(w->schliessen())})
      soll.push_back(x);
    std::vector<QWidget*> ist{w->normal().liste};
    for (QWidget* z = w->normal().liste->nextInFocusChain(); ist.size() < soll.size() && z != w->normal().liste;
         z = z->nextInFocusChain())
      if (z->parentWidget() == w && (z->focusPolicy() & Qt::TabFocus)) ist.push_back(z);
    EXPECT_EQ(ist, soll);
    EXPECT_EQ(w->kreuzfeld(2, 0)->accessibleName(), qt::text(form5_namen().zeile[2]));

    // Escape asks about the unsaved puzzle; "Nein" closes without writing.
    geprueft = true;
    antworten(QMessageBox::No, frage);
    QTest::keyClick(satz, Qt::Key_Escape);
  });
  EXPECT_TRUE(geprueft);
  EXPECT_EQ(frage, QString::fromUtf8("Die Änderungen an den eigenen Rätseln speichern?"));
  EXPECT_FALSE(sp->form5.geladen);
  EXPECT_FALSE(fs->form5()->isVisible());
  EXPECT_FALSE(std::filesystem::exists(raetsel::eigene_raetsel_datei));
}

TEST_F(Skin, EigeneRaetselSpeichernUndSchliessenGehenDurchDasSpiel) {
  std::ofstream(raetsel::eigene_raetsel_datei) << "TIER | DER HUND BELLT\n";
  starten();
  bool geprueft = false;
  eigene_raetsel_oeffnen(*sp, *fs, [&](qt::Form5Ansicht* w) {
    ASSERT_EQ(w->normal().liste->count(), 1);
    // A click in the list fills the fields from the record.
    w->normal().liste->setCurrentRow(0);
    EXPECT_EQ(w->satz()->text().toStdString(), "DER HUND BELLT");
    w->satz()->setFocus();
    w->satz()->selectAll();
    QTest::keyClicks(w->satz(), "DIE KATZE SCHNURRT");
    ASSERT_TRUE(w->normal().aendern->isEnabled());
    w->normal().aendern->click();
    // The crossword side takes its own typing.
    QTest::keyClicks(w->kreuzfeld(0, 2), "HAUS");
    EXPECT_EQ(sp->form5.wort[0].text, "HAUS");
    EXPECT_FALSE(w->kreuz().meldungen->count() == 0) << "drei Wörter fehlen";
    w->speichern()->click();
    EXPECT_EQ(ordner.lesen(raetsel::eigene_raetsel_datei).find("TIER | DIE KATZE SCHNURRT"), 0u);
    EXPECT_FALSE(w->speichern()->isEnabled());
    // F1 opens the rules over it, through the game.
    QTimer::singleShot(50, [this] {
      EXPECT_TRUE(sp->regeln.sichtbar);
      sp->ablauf.ereignis([this] { regeln_schliessen(*sp); });
    });
    funktionstaste(w->satz(), Qt::Key_F1);
    EXPECT_FALSE(sp->regeln.sichtbar);
    // The close box, with nothing unsaved: no question.
    geprueft = true;
    w->close();
  });
  EXPECT_TRUE(geprueft);
  EXPECT_FALSE(sp->form5.geladen);
  EXPECT_FALSE(fs->form5()->isVisible());
}

// Both sides have "&Neu": Alt+N presses the one of the side the focus is on
// instead of only moving the focus between them.
TEST_F(Skin, EigeneRaetselAltBuchstabeDruecktDenKnopfDerSeiteMitDemFokus) {
  starten();
  bool geprueft = false;
  eigene_raetsel_oeffnen(*sp, *fs, [&](qt::Form5Ansicht* w) {
    const char* wort[][4] = {{"2", "2", "LAMPE", "Leuchte"}, {"3", "2", "OHR", "Ohr"},
                             {"1", "3", "BAHN", "Zug"},      {"1", "6", "TEE", "Getraenk"}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) QTest::keyClicks(w->kreuzfeld(i, j), wort[i][j]);
    QTest::keyClicks(w->kategorie(), "IM GARTEN");
    QTest::keyClicks(w->satz(), "ROTE ROSEN");
    ASSERT_TRUE(sp->form5.normal.neu.aktiv && sp->form5.kreuz.neu.aktiv);
    w->kreuzfeld(3, 3)->setFocus();
    QTest::keyClick(w->kreuzfeld(3, 3), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(sp->form5.kreuzworte.eintraege().size(), 1u);
    EXPECT_EQ(sp->form5.raetsel.eintraege().size(), 0u);
    // Now only the left one is enabled: Qt presses it as any access key, a moment later.
    w->satz()->setFocus();
    QTest::keyClick(w->satz(), Qt::Key_N, Qt::AltModifier);
    QElapsedTimer t;
    t.start();
    while (sp->form5.raetsel.eintraege().empty() && t.elapsed() < 2000) QTest::qWait(20);
    EXPECT_EQ(sp->form5.raetsel.eintraege().size(), 1u);
    EXPECT_EQ(sp->form5.kreuzworte.eintraege().size(), 1u);
    geprueft = true;
  });
  EXPECT_TRUE(geprueft);
}

TEST_F(Skin, EigeneRaetselWiederholenGehalteneTastenNurInIhrenFeldern) {
  starten();
  bool geprueft = false;
  eigene_raetsel_oeffnen(*sp, *fs, [&](qt::Form5Ansicht* w) {
    stempel_lernen(w);
    QLineEdit* satz = w->satz();
    satz->setFocus();
    QTest::keyClicks(satz, "HUNDE");
    // A held Backspace goes on deleting.
    for (bool wiederholt : {false, true, true}) {
      QKeyEvent e(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(), wiederholt);
      e.setTimestamp(static_cast<quint64>(qt::Tastenschutz::uhr()));
      QApplication::sendEvent(satz, &e);
    }
    EXPECT_EQ(sp->form5.satz.text, "HU");
    // Space on "Schließen" closes the window when it is let go.
    geprueft = true;
    w->schliessen()->setFocus();
    for (auto art : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(art, Qt::Key_Space, Qt::NoModifier, " ");
      e.setTimestamp(static_cast<quint64>(qt::Tastenschutz::uhr()));
      QApplication::sendEvent(w->schliessen(), &e);
    }
  });
  ASSERT_TRUE(geprueft);
  ASSERT_FALSE(fs->form5()->isVisible());
  // The held key's repeats reach no button of the main window.
  struct Zaehler : QObject {
    int tasten = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      tasten += e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
      return false;
    }
  } zaehler;
  QWidget* unten = fs->form1()->focusWidget() ? fs->form1()->focusWidget() : fs->form1();
  unten->installEventFilter(&zaehler);
  for (auto art : {QEvent::KeyRelease, QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(art, Qt::Key_Space, Qt::NoModifier, " ", true);
    e.setTimestamp(static_cast<quint64>(qt::Tastenschutz::uhr()));
    QApplication::sendEvent(unten, &e);
  }
  EXPECT_EQ(zaehler.tasten, 0);
}

// The surfaces draw a repaint rectangle by rectangle: under a region of many
// small rectangles (every control and tile cut several times) they show
// exactly what a whole paint shows there, and nothing beside it.
TEST_F(Skin, HauptfensterUndSuperspielGleichenInStueckenDemGanzen) {
  starten();
  sp->ablauf.ereignis([this] { menue_neues_spiel(*sp); });
  warten([this] { return sp->s.runde == 1; });
  sp->s.rad_verzoegerung = 0;
  sp->ablauf.ereignis([this] { zeiger_drehen(*sp, 5, faktor_mensch); });
  laufen_lassen(100);
  auto vergleichen = [](QWidget* w, const char* was) {
    QRegion schach;
    for (int y = 0, j = 0; y < w->height(); y += 23, ++j)
      for (int x = 0, i = 0; x < w->width(); x += 37, ++i)
        if ((i + j) % 2 == 0) schach += QRect(x, y, 37, 23);
    QImage ganz(w->size(), QImage::Format_RGB32), stuecke(w->size(), QImage::Format_RGB32);
    ganz.fill(Qt::magenta);
    stuecke.fill(Qt::magenta);
    w->render(&ganz, QPoint(), QRegion(w->rect()), {});
    w->render(&stuecke, QPoint(), schach, {});
    int anders = 0, daneben = 0;
    for (int y = 0; y < w->height(); ++y)
      for (int x = 0; x < w->width(); ++x) {
        if (schach.contains(QPoint(x, y)))
          anders += ganz.pixel(x, y) != stuecke.pixel(x, y);
        else
          daneben += stuecke.pixelColor(x, y) != Qt::magenta;
      }
    EXPECT_EQ(anders, 0) << was;
    EXPECT_EQ(daneben, 0) << was;
  };
  vergleichen(flaeche(), "Hauptfenster");
  uhr_laufen_lassen();
  // Settled: the picture drawn sharp, not stretched from a size it had.
  laufen_lassen(400);
  vergleichen(fs->form2(), "Superspiel");
  sp->form2.zeit1.aktiv = false;
  form2_entladen(*sp);
  fs->abgleichen();
}
