// The demonstration's guard in the Qt skin: a key or a click ends it at once
// and reaches nothing else, at whatever phase it comes. Most phases run
// inside the game's own waits, so the test acts from a timer that fires in
// them and has a deadline that unwinds them: a guard that lets input through
// fails here instead of leaving a wait behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "board/hauptfenster.h"
#include "board/form1.h"
#include "game/text.h"
#include "oberflaeche/masstab.h"
#include "supergame/form2.h"
#include "supergame/superspiel.h"
#include "options/optionen.h"
#include "qt/deutsch.h"
#include "qt/ergebnis_ansicht.h"
#include "qt/form1_ansicht.h"
#include "qt/form2_ansicht.h"
#include "qt/form4_ansicht.h"
#include "qt/qt_fenstersystem.h"
#include "qt/vorfuehrung.h"
#include "qt/zeichnen.h"
#include "services/info.h"
#include "sim/raetseldateien.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "turns/rundenende.h"
#include "turns/zug.h"
#include "vorfuehrung/anblick.h"
#include "vorfuehrung/vorfuehrung.h"

using namespace zauber;

namespace {

int argc_ = 1;
char name_[] = "vorfuehrung_test";
char* argv_[] = {name_, nullptr};

// Every key and mouse event that got past the guard, whoever it was for.
struct Durchgelassen : QObject {
  QStringList was;
  bool eventFilter(QObject* ziel, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ShortcutOverride:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        was << QString("%1 an %2").arg(int(e->type())).arg(ziel->metaObject()->className());
        break;
      default:
        break;
    }
    return false;
  }
};

// The last resort should the game's waits not unwind even for the deadline:
// the test program ends with a message rather than stand until ctest's limit.
class Notbremse {
 public:
  explicit Notbremse(int sekunden)
      : wache_([this, sekunden] {
          std::unique_lock<std::mutex> l(m_);
          if (!cv_.wait_for(l, std::chrono::seconds(sekunden), [this] { return fertig_; })) {
            std::fprintf(stderr, "Die Vorführung hängt nach %d s noch in einer Warteschleife\n", sekunden);
            std::_Exit(1);
          }
        }) {}
  ~Notbremse() {
    {
      std::lock_guard<std::mutex> l(m_);
      fertig_ = true;
    }
    cv_.notify_all();
    wache_.join();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool fertig_ = false;
  std::thread wache_;
};

enum class Phase { runde, dreh, ergebnis, superspiel };
enum class Eingabe { alt_s, enter, buchstabe, klick };

struct Fall {
  const char* name;
  Phase phase;
  Eingabe eingabe;
};

struct Vorfuehrungsende : ::testing::TestWithParam<Fall> {
  static void SetUpTestSuite() {
    if (!qApp) new QApplication(argc_, argv_);
    qt::deutsch_einrichten(*qApp);
  }
  sim::SimSpiel ordner;
  sim::SimKlang klang;
  std::unique_ptr<qt::QtFenstersystem> fs;
  std::unique_ptr<Spiel> sp;
  Durchgelassen durch;
  std::unique_ptr<qt::Vorfuehrungsende> wache;

  void SetUp() override {
    sim::spielordner_anlegen(ordner);
    for (const char* n : {"STAN1.BMP", "STAN2.BMP", "STAN3.BMP", "STAN4.BMP", "STAN5.BMP", "HINTERG.BMP"})
      std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + n, n,
                                 std::filesystem::copy_options::overwrite_existing);
    // Quick where waiting shows nothing new: the wheel, the solution, the
    // super game's letters.
    Spielstand o;
    standardoptionen(o);
    o.spielername = {"", "Anna", "Bernd", "Carla"};
    o.spielstaerke = 3;
    o.rad_verzoegerung = 0;
    o.zeit_loesung = 1;
    o.superspiel_konsonanten = 2;
    o.opt_musik = 0;
    ordner.datei(optionsdatei, optionen_text(o));
    std::vector<Normalraetsel> r(8, sim::normalraetsel({"ZAUBERHAFTE", "TAFEL"}, "TEST"));
    r.push_back(sim::normalraetsel({"", "BONUS"}));
    sim::normaldatei("WOERTER3.dat", r);
    sim::superdatei("SUPERSP3.DAT", {sim::kreuz("HAUS"), sim::kreuz("BAUM")});
    fs = std::make_unique<qt::QtFenstersystem>();
    sp = std::make_unique<Spiel>(*fs, klang);
    fs->verbinden(*sp);
    // Installed before the guard, so it sees only what the guard lets by.
    qApp->installEventFilter(&durch);
    wache = std::make_unique<qt::Vorfuehrungsende>(*sp);
  }
  void TearDown() override {
    wache.reset();
    qApp->removeEventFilter(&durch);
    sp.reset();
    fs.reset();
  }

  void warten(const std::function<bool()>& bis, int ms) {
    QElapsedTimer t;
    t.start();
    while (!bis() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(bis()) << "Zeitueberschreitung";
  }
  void starten() {
    QTimer::singleShot(0, [this] {
      QTimer::singleShot(20, [this] { QTest::mouseClick(fs->form4()->findChild<QPushButton*>(), Qt::LeftButton); });
      programm_starten(*sp);
    });
    warten([this] { return fs->form1()->isVisible() && !sp->form4.sichtbar; }, 30000);
  }
  QMenuBar* menues() { return fs->form1()->menuBar(); }
  QAction* eintrag(const char* text) {
    for (QAction* a : menues()->actions().at(0)->menu()->actions())
      if (a->text() == QString::fromUtf8(text)) return a;
    return nullptr;
  }
  QLineEdit* eingabe() { return fs->form2()->eingabe(); }

  // A computer's turn in round 1, between two of its steps.
  bool zwischen_zwei_zuegen() {
    return vorfuehrung_laeuft(*sp) && sp->s.runde == 1 && sp->form1.sichtbar && computername_am_zug(*sp) &&
           sp->ablauf.tiefe() == 0 && sp->form1.hinweis.text.starts_with(T("Vorführung"));
  }
  bool erreicht(Phase p) {
    switch (p) {
      case Phase::runde: return zwischen_zwei_zuegen();
      // Inside the wait of a computer's spin.
      case Phase::dreh: return vorfuehrung_laeuft(*sp) && sp->form1_lokal.dreht && sp->ablauf.tiefe() > 0;
      case Phase::ergebnis: return sp->ergebnis.sichtbar && fs->ergebnis()->isVisible();
      case Phase::superspiel:
        return sp->form2.text1.aktiv && fs->form2()->isVisible() && !eingabe()->text().isEmpty();
    }
    return false;
  }
  // What the input would do if it got through: open the Spiel menu, type
  // into the entry, press "Weiter !".
  QWidget* ziel(Phase p) {
    switch (p) {
      case Phase::runde:
      case Phase::dreh: return fs->form1()->centralWidget();
      case Phase::ergebnis: return fs->ergebnis()->weiter();
      case Phase::superspiel: return eingabe();
    }
    return nullptr;
  }
  void senden(Eingabe e, QWidget* w) {
    switch (e) {
      case Eingabe::alt_s: QTest::keyClick(w, Qt::Key_S, Qt::AltModifier); break;
      case Eingabe::enter: QTest::keyClick(w, Qt::Key_Return); break;
      case Eingabe::buchstabe: QTest::keyClick(w, Qt::Key_E); break;
      case Eingabe::klick:
        // On the menu bar's "Spiel" in the main window, in the middle of the
        // widget elsewhere.
        if (w == fs->form1()->centralWidget())
          QTest::mouseClick(menues(), Qt::LeftButton, {}, menues()->actionGeometry(menues()->actions().at(0)).center());
        else
          QTest::mouseClick(w, Qt::LeftButton);
        break;
    }
  }
};

TEST_P(Vorfuehrungsende, EineEingabeBeendetSieUndBewirktSonstNichts) {
  const Fall f = GetParam();
  Notbremse bremse(120);
  starten();
  const std::string nach_start = anblick(*sp);

  bool eingefaedelt = false, gesendet = false, beendet_angefordert = false, menue_offen = false;
  QString vorher, nachher;
  QStringList durchgelassen;
  QElapsedTimer uhr;
  uhr.start();
  QTimer treiber;
  QObject::connect(&treiber, &QTimer::timeout, [&] {
    if (gesendet) return;
    if (uhr.elapsed() > 60000) {
      // Unwinds every wait, as the input should have.
      ADD_FAILURE() << "Phase nicht erreicht oder die Eingabe beendete nichts";
      gesendet = true;
      sp->ablauf.ereignis([&] { vorfuehrung_unterbrechen(*sp); });
      return;
    }
    // The results and the super game follow the round's end: a solve ends
    // the round, or the third, at once rather than after minutes of play.
    if ((f.phase == Phase::ergebnis || f.phase == Phase::superspiel) && !eingefaedelt && zwischen_zwei_zuegen()) {
      eingefaedelt = true;
      QTimer::singleShot(0, [&] {
        if (!zwischen_zwei_zuegen()) {
          eingefaedelt = false;
          return;
        }
        if (f.phase == Phase::superspiel) sp->s.runde = 3;
        sp->ablauf.ereignis([&] { runde_beenden(*sp); });
      });
      return;
    }
    if (!erreicht(f.phase)) return;
    gesendet = true;
    vorher = eingabe()->text();
    durch.was.clear();
    senden(f.eingabe, ziel(f.phase));
    durchgelassen = durch.was;
    nachher = eingabe()->text();
    menue_offen = QApplication::activePopupWidget() != nullptr;
    beendet_angefordert = sp->vorfuehrung.endet || !vorfuehrung_laeuft(*sp);
  });
  treiber.start(20);
  QAction* vorfuehrung = eintrag("&Vorführung");
  ASSERT_TRUE(vorfuehrung);
  vorfuehrung->trigger();
  ASSERT_TRUE(vorfuehrung_laeuft(*sp));
  warten([&] { return gesendet && !vorfuehrung_laeuft(*sp) && sp->ablauf.tiefe() == 0; }, 90000);
  treiber.stop();

  EXPECT_TRUE(beendet_angefordert) << "die Eingabe beendet die Vorführung sofort";
  EXPECT_TRUE(durchgelassen.isEmpty()) << "erreichte: " << durchgelassen.join(", ").toStdString();
  EXPECT_FALSE(menue_offen) << "kein Menü geöffnet";
  EXPECT_EQ(nachher, vorher) << "nichts eingetippt";
  // The main window as after start-up, and the other windows gone.
  EXPECT_EQ(anblick(*sp), nach_start);
  EXPECT_TRUE(fs->form1()->isVisible());
  EXPECT_EQ(fs->form1()->windowTitle(), QString::fromUtf8("Zaubertafel für Windows"));
  EXPECT_FALSE(fs->form2()->isVisible());
  EXPECT_FALSE(fs->ergebnis()->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(sp->ablauf.naechster_zeitgeber(), nie) << "kein Zeitgeber läuft weiter";

  // Ended, keys and clicks are the game's again.
  durch.was.clear();
  QTest::keyClick(fs->form1()->centralWidget(), Qt::Key_A);
  EXPECT_FALSE(durch.was.isEmpty()) << "die Wache hält keine Taste mehr zurück";
}

const Fall faelle[] = {
    {"RundeAltS", Phase::runde, Eingabe::alt_s},
    {"RundeKlick", Phase::runde, Eingabe::klick},
    {"DrehAltS", Phase::dreh, Eingabe::alt_s},
    {"DrehKlick", Phase::dreh, Eingabe::klick},
    {"ErgebnisEnter", Phase::ergebnis, Eingabe::enter},
    {"ErgebnisKlick", Phase::ergebnis, Eingabe::klick},
    {"SuperspielBuchstabe", Phase::superspiel, Eingabe::buchstabe},
    {"SuperspielAltS", Phase::superspiel, Eingabe::alt_s},
    {"SuperspielKlick", Phase::superspiel, Eingabe::klick},
};

INSTANTIATE_TEST_SUITE_P(Phasen, Vorfuehrungsende, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// The lines of the label as the skin sets `text` in it, in a window of
// that many pixels.
int zeilen(Beschriftung b, const std::string& text, oberflaeche::Flaechenmass mass, int breite, int hoehe) {
  b.text = text;
  const qt::Textsatz t = qt::textsatz(b, oberflaeche::masstab(breite, hoehe, mass));
  const QFontMetricsF fm(t.schrift);
  return int(std::lround(fm.boundingRect(t.rechteck, t.flags, t.text).height() / fm.lineSpacing()));
}

// Everything a demonstration game says on the hint lines of the main and
// the super-game window, set as the skin sets it: two lines at most, so it
// stays clear of the names and the entry below, in the usual layout on a
// small and a large screen and in the compact one.
TEST(Vorfuehrungszeile, HoechstensZweiZeilen) {
  if (!qApp) new QApplication(argc_, argv_);
  sim::SimSpiel t;
  sim::spielordner_anlegen(t);
  for (const char* n : {"WOERTER3.dat", "SUPERSP3.DAT", "tafel.hi"})
    std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + n, n,
                               std::filesystem::copy_options::overwrite_existing);
  Spiel& sp = *t.spiel;
  sim::starten(t);
  t.laufen_bis([&] { return sp.form1.sichtbar && !sp.form4.sichtbar; });
  std::set<std::string> haupt, superspiel;
  t.fs.bei_abgleich = [&] {
    if (!vorfuehrung_laeuft(sp)) return;
    if (sp.form1.hinweis.sichtbar) haupt.insert(sp.form1.hinweis.text);
    if (sp.form2.hinweis.sichtbar) superspiel.insert(sp.form2.hinweis.text);
  };
  t.ereignis([&] { menue_vorfuehrung(sp); });
  t.laufen_bis([&] { return sp.vorfuehrung.spiele == 3; }, 8 * 3600);
  ASSERT_EQ(sp.vorfuehrung.spiele, 3);
  ASSERT_GT(superspiel.size(), 10u) << "Superspiel und Bonusrunde gesehen";

  Form1 klein1 = form1_entwurf();
  form1_kleinbild(klein1);
  Form2 klein2 = form2_entwurf();
  form2_kleinbild(klein2);
  // The surface's height from a screen of 800x600 to one of 1920x1080, and
  // on a screen 640 wide, in steps that meet each rounding of the font.
  struct Lage {
    const char* name;
    Beschriftung label;
    oberflaeche::Flaechenmass mass;
    int von, bis;
    const std::set<std::string>& texte;
  };
  const Form1 gross1 = form1_entwurf();
  const Form2 gross2 = form2_entwurf();
  const Lage lagen[] = {
      {"Hauptfenster", gross1.hinweis, oberflaeche::flaechenmass_form1(false), 520, 1040, haupt},
      {"Hauptfenster, kompakt", klein1.hinweis, oberflaeche::flaechenmass_form1(true), 400, 450, haupt},
      {"Superspiel", gross2.hinweis, oberflaeche::flaechenmass(gross2), 520, 1040, superspiel},
      {"Superspiel, kompakt", klein2.hinweis, oberflaeche::flaechenmass(klein2), 400, 450, superspiel},
  };
  for (const Lage& l : lagen)
    for (const std::string& text : l.texte)
      for (int hoehe = l.von; hoehe <= l.bis; hoehe += 4)
        if (zeilen(l.label, text, l.mass, 2 * hoehe, hoehe) > 2) {
          ADD_FAILURE() << l.name << ", " << hoehe << " Pixel hoch: " << sim::u(text);
          break;
        }
}

}  // namespace
