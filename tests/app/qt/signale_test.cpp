// SIGTERM, SIGINT and SIGHUP end the program like "Ende" in whatever state
// it waits: in the greeting, in the main window, inside a message box.
#include "qt/signale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <chrono>
#include <functional>
#include <thread>
#include <unistd.h>

#include "board/hauptfenster.h"
#include "qt/form1_ansicht.h"
#include "qt/form4_ansicht.h"
#include "qt/qt_fenstersystem.h"
#include "services/ablauf.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

using namespace zauber;

namespace {

int argc_ = 1;
char name_[] = "signale_test";
char* argv_[] = {name_, nullptr};

bool warten(const std::function<bool()>& bis) {
  QElapsedTimer t;
  t.start();
  while (!bis() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return bis();
}

// The end leaves every event loop; outside the program's own, the next
// case needs a loop that runs again.
void ereignisschleifen_freigeben() {
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  QCoreApplication::exec();
}

bool standardaktion(int signal) {
  struct sigaction sa {};
  ::sigaction(signal, nullptr, &sa);
  return sa.sa_handler == SIG_DFL;
}

}  // namespace

TEST(Signale, EndenWieEndeInJedemWartezustand) {
  if (!qApp) new QApplication(argc_, argv_);
  enum class Zustand { begruessung, hauptfenster, meldung, ton };
  struct Fall {
    int signal;
    Zustand zustand;
  };
  for (Fall f : {Fall{SIGTERM, Zustand::begruessung}, Fall{SIGINT, Zustand::hauptfenster},
                 Fall{SIGHUP, Zustand::meldung}, Fall{SIGTERM, Zustand::ton}}) {
    SCOPED_TRACE(f.signal);
    sim::SimSpiel ordner;
    sim::spielordner_anlegen(ordner);
    for (const char* n : {"STAN1.BMP", "STAN2.BMP", "STAN3.BMP", "STAN4.BMP", "STAN5.BMP", "HINTERG.BMP"})
      std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + n, n,
                                 std::filesystem::copy_options::overwrite_existing);
    sim::SimKlang klang;
    qt::QtFenstersystem fs;
    Spiel sp(fs, klang);
    fs.verbinden(sp);
    qt::Signalwaechter waechter(sp);
    // The game waits inside these handlers, so the script runs from a timer.
    bool gesendet = false, gefragt = false, aufgeben = false, im_ton = false;
    QTimer schritt;
    QObject::connect(&schritt, &QTimer::timeout, [&] {
      if (gesendet) return;
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      bool bereit = f.zustand == Zustand::begruessung ? fs.form4()->isVisible()
                    : f.zustand == Zustand::hauptfenster ? fs.form1()->isVisible() && !fs.form4()->isVisible()
                    : f.zustand == Zustand::ton          ? im_ton
                                                         : box != nullptr;
      if (bereit) {
        gesendet = true;
        std::raise(f.signal);
        EXPECT_TRUE(standardaktion(f.signal)) << "ein zweites Signal beendet sofort";
      } else if (fs.form4()->isVisible()) {
        QTest::mouseClick(fs.form4()->findChild<QPushButton*>(), Qt::LeftButton);
      } else if (f.zustand == Zustand::ton && fs.form1()->isVisible() && !gefragt) {
        gefragt = true;
        // A cue played with wait far longer than the test may take.
        QTimer::singleShot(0, [&] {
          sp.ablauf.ereignis([&] {
            im_ton = true;
            fs.blockieren(20);
            sp.ablauf.warten_bis([&] { return aufgeben; });
          });
        });
      } else if (f.zustand == Zustand::meldung && fs.form1()->isVisible() && !gefragt) {
        gefragt = true;
        // A question nobody answers, in a handler that then waits for ever.
        QTimer::singleShot(0, [&] {
          sp.ablauf.ereignis([&] {
            fs.meldung("Wirklich?", "", Knoepfe::ja_nein, Symbol::frage);
            sp.ablauf.warten_bis([&] { return aufgeben; });
          });
        });
      }
    });
    schritt.start(10);
    // Should the end never come, the test fails instead of hanging.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [&] {
      aufgeben = true;
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
    });
    notbremse.start(5000);
    QTimer::singleShot(0, [&] { programm_starten(sp); });

    EXPECT_TRUE(warten([&] { return sp.ablauf.beendet() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(gesendet);
    EXPECT_FALSE(aufgeben) << "die Meldung blieb offen";
    EXPECT_FALSE(fs.form1()->isVisible());
    EXPECT_FALSE(fs.form4()->isVisible());
    if (f.zustand != Zustand::begruessung) {
      EXPECT_NE(std::find(klang.log.begin(), klang.log.end(), "close ping"), klang.log.end())
          << "die Töne werden geschlossen";
    }
    ereignisschleifen_freigeben();
  }
}

// A program stuck where the event flow never gets to the signal, here in a
// read that the signal handler's restart flag resumes, still ends: a second
// later, with the signal's exit code.
TEST(Signale, EndenAuchWennDerAblaufHaengt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!qApp) new QApplication(argc_, argv_);
        sim::SimSpiel t;
        qt::Signalwaechter waechter(*t.spiel);
        int rohr[2];
        if (::pipe(rohr) != 0) std::_Exit(3);
        // Without the watchdog the read ends after ten seconds, and the test fails.
        std::thread([w = rohr[1]] {
          std::this_thread::sleep_for(std::chrono::seconds(10));
          [[maybe_unused]] auto n = ::write(w, "x", 1);
        }).detach();
        std::raise(SIGTERM);
        char c;
        [[maybe_unused]] auto n = ::read(rohr[0], &c, 1);
        std::_Exit(4);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
}
