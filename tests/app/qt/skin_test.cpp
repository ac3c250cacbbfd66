// The Qt skin on the offscreen platform: the windows render from their
// records, clicks reach the game, and input held back during a waiting cue
// arrives afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "board/hauptfenster.h"
#include "board/rad.h"
#include "spiel.h"
#include "qt/deutsch.h"
#include "qt/form1_ansicht.h"
#include "qt/form3_ansicht.h"
#include "qt/form4_ansicht.h"
#include "qt/qt_fenstersystem.h"
#include "qt/zeichnen.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"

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
    std::vector<Normalraetsel> r(8, sim::raetsel({"ZAUBERHAFTE", "TAFEL"}, "TEST"));
    r.push_back(sim::raetsel({"", "BONUS"}));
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
    while (!bis() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(bis()) << "Zeitueberschreitung";
  }
  QWidget* flaeche() { return fs->form1()->centralWidget(); }
  QPoint pixel(double x_twips, double y_twips) {
    QWidget* w = flaeche();
    double f = std::min(w->width() / double(form1_breite), w->height() / double(form1_hoehe));  // designed layout
    QPointF v((w->width() - form1_breite * f) / 2, (w->height() - form1_hoehe * f) / 2);
    return (v + QPointF(x_twips * f, y_twips * f)).toPoint();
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
  for (QAction* a : fs->form1()->menuBar()->actions()) menues << a->text();
  EXPECT_EQ(menues, (QStringList{"Spiel", "Einstellungen", "Infos"}));
}

TEST_F(Skin, MenueNeuesSpielErreichtDasSpielUndDieKachelnZeigenBilder) {
  starten();
  QAction* neu = fs->form1()->menuBar()->actions().at(0)->menu()->actions().at(0);
  ASSERT_EQ(neu->text(), "Neues Spiel");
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

TEST_F(Skin, InfoFensterZeigtDieAnzeigepruefung) {
  bool geprueft = false;
  // The greeting waits inside the start; the checks run as an event within it.
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(fs->form4()->isVisible());
    EXPECT_EQ(fs->form4()->windowTitle(), QString::fromUtf8("Zaubertafel für Windows - Info"));
    EXPECT_TRUE(sp->form4.bezeichnung8.text.starts_with("aktuelle Aufl"));
    EXPECT_FALSE(fs->form1()->isVisible()) << "das Hauptfenster erst nach der Begruessung";
    geprueft = true;
    QTest::mouseClick(fs->form4()->findChild<QPushButton*>(), Qt::LeftButton);
  });
  QTimer::singleShot(0, [this] { programm_starten(*sp); });
  warten([this] { return fs->form1()->isVisible(); });
  EXPECT_TRUE(geprueft);
  EXPECT_FALSE(fs->form4()->isVisible());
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
    qt::Masstab m;
    m.faktor = std::min(w->width() / double(form3_breite), w->height() / double(form3_hoehe));
    QPointF mitte = m.rechteck(sp->form3.bild1).center();
    EXPECT_EQ(bild.pixelColor(mitte.toPoint()), QColor(255, 128, 0)) << "das Farbfeld zeigt die Farbe von Spieler 1";
    auto* name = w->findChildren<QLineEdit*>().at(0);
    name->selectAll();
    QTest::keyClicks(name, QString::fromUtf8("Üte"));
    w->findChildren<QCheckBox*>().at(1)->click();
    w->findChildren<QScrollBar*>().at(zahl_superspiel)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sp->form3.zahl[zahl_superspiel].standard.beschriftung, "31");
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
  ASSERT_EQ(optionen->text(), "Spieloptionen");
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
  auto abbrechen_lesen = [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d) << "kein Dialog offen";
    if (auto* knoepfe = d->findChild<QDialogButtonBox*>())
      abbrechen << knoepfe->button(QDialogButtonBox::Cancel)->text();
    for (auto* l : d->findChildren<QLabel*>()) beschriftungen << l->text().remove('&');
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
  EXPECT_EQ(abbrechen.join(','), "Abbrechen,Abbrechen");
  EXPECT_TRUE(beschriftungen.contains("Dateiname:")) << beschriftungen.join(',').toStdString();
  EXPECT_TRUE(beschriftungen.contains("Rot:")) << "die Farbauswahl";
}

