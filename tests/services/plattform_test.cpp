// The platform file's own promises, on each system: Linux here, Windows
// under Wine.
#include "services/plattform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "services/datei.h"
#include "services/fehler.h"
#include "sim/prozesse.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;
namespace dfs = std::filesystem;

namespace {

// Sorted because directory_iterator promises no order. Comparing the whole list also exposes a
// temporary file left behind, which a check for one name would miss.
std::vector<std::string> namen_im_ordner(const std::string& ordner) {
  std::vector<std::string> namen;
  for (const auto& e : dfs::directory_iterator(nativer_pfad({ordner}))) namen.push_back(systempfad_aus(e.path().filename()).name);
  std::sort(namen.begin(), namen.end());
  return namen;
}

// Polls for a file by which the other process reports progress. 400 rounds of 50 ms give up after
// about 20 seconds, so a child that never answers fails the test instead of hanging it.
bool warten_auf(const dfs::path& datei) {
  for (int i = 0; i < 400; ++i) {
    if (dfs::exists(datei)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

TEST(Plattform, ErsetzenUeberEineVorhandeneDateiMitUmlautenImPfad) {
  SimSpiel t;
  const std::string ordner = "Jürgen";
  ASSERT_EQ(ordner_anlegen({ordner + "/Größe"}), 0);
  const Systempfad datei{ordner + "/Größe/Größe.bmp"};
  t.datei(datei.name, std::string(5000, 'a'));
  // Shorter than the 5000 bytes already there, then empty, then longer: if old bytes survived
  // behind a shorter content, the comparison below would show it. The last round leaves the 70000
  // bytes that the reads further down rely on.
  for (const std::string& inhalt : {std::string("neu"), std::string(), std::string(70000, 'b')}) {
    // The returned Dateifehler tests false on success. The callback's own result is what tells
    // ersetzen whether the filling worked.
    EXPECT_FALSE(ersetzen(datei, [&](Griff g) { return schreiben(g, inhalt.data(), inhalt.size()); }));
    EXPECT_EQ(t.lesen(datei.name), inhalt);
    EXPECT_EQ(namen_im_ordner(ordner + "/Größe"), std::vector<std::string>{"Größe.bmp"}) << "kein Rest";
  }
  // Read back through the same spelling, in pieces from an offset.
  Griff g = kein_griff;
  ASSERT_EQ(lesend_oeffnen(datei, g), 0);
  std::uint64_t groesse = 0;
  EXPECT_EQ(dateigroesse(g, groesse), 0);
  EXPECT_EQ(groesse, 70000u);
  char puffer[10];
  // Starts at a value neither read can yield, so a count left unset is noticed.
  std::size_t gelesen = 99;
  // Ten bytes are asked for but only 70000 - 69995 = 5 remain. A short read is a success with a
  // smaller count, and a read at the very end gives 0 bytes, also without an error.
  EXPECT_EQ(lesen_ab(g, puffer, sizeof puffer, 69995, gelesen), 0);
  EXPECT_EQ(gelesen, 5u);
  EXPECT_EQ(lesen_ab(g, puffer, sizeof puffer, 70000, gelesen), 0);
  EXPECT_EQ(gelesen, 0u) << "am Ende";
  schliessen(g);
  EXPECT_EQ(g, kein_griff);
  EXPECT_EQ(lesend_oeffnen({ordner}, g), fehler_pfad_zugriff) << "ein Ordner";
  EXPECT_EQ(lesend_oeffnen({ordner + "/fehlt"}, g), fehler_nicht_gefunden);
}

TEST(Plattform, MisslungenesFuellenLaesstDieAlteDatei) {
  SimSpiel t;
  t.datei("zauber.opt", "alt");
  // The callback has already written four bytes when it reports the full disk. Its number must
  // come back unchanged, with the target's path, while the old content stays and no half-written
  // file remains.
  Dateifehler f = ersetzen({"zauber.opt"}, [](Griff g) {
    schreiben(g, "halb", 4);
    return static_cast<int>(fehler_datentraeger_voll);
  });
  EXPECT_EQ(f.nummer, fehler_datentraeger_voll);
  EXPECT_EQ(f.pfad, "zauber.opt");
  EXPECT_EQ(t.lesen("zauber.opt"), "alt");
  EXPECT_EQ(namen_im_ordner("."), std::vector<std::string>{"zauber.opt"});
  // This callback would succeed, so the error can only come from the missing folder. The message
  // part then names the folder, not the file.
  f = ersetzen({"fehlt/zauber.opt"}, [](Griff) { return 0; });
  EXPECT_EQ(f.nummer, fehler_pfad_nicht_gefunden);
  EXPECT_EQ(f.pfad, "Ordner fehlt");
}

// The second program of SperreEinesZweitenProgramms: holds the lock until
// it is told to let go.
TEST(Plattform, SperreHalten) {
  const std::string datei = umgebung("ZAUBER_SPERRE");
  // In an ordinary run the variable is unset and the test skips. Only the child started with it
  // goes on to take the lock.
  if (datei.empty()) GTEST_SKIP() << "nur als zweites Programm von Plattform.SperreEinesZweitenProgramms";
  Griff g = kein_griff;
  ASSERT_EQ(sperre_nehmen(Systempfad{datei}, g), 0);
  // Written only after the lock is held, because the parent takes this file as proof that it may
  // test the conflict.
  std::ofstream(nativer_pfad({datei + ".bereit"})) << "1";
  ASSERT_TRUE(warten_auf(nativer_pfad({datei + ".los"})));
  schliessen(g);
}

TEST(Plattform, SperreEinesZweitenProgramms) {
  SimSpiel t;
  const std::string datei = t.verzeichnis + "/Spiel Größe.lock";
  {
    sim::Kindprozess zweites({"--gtest_filter=Plattform.SperreHalten"}, "ZAUBER_SPERRE", datei);
    ASSERT_TRUE(warten_auf(nativer_pfad({datei + ".bereit"}))) << "das zweite Programm sperrt nicht";
    Griff g = kein_griff;
    // The attempt comes back with fehler_gesperrt while the child still holds the lock, and leaves
    // the handle at kein_griff, so there is nothing to close.
    EXPECT_EQ(sperre_nehmen(Systempfad{datei}, g), fehler_gesperrt);
    EXPECT_EQ(g, kein_griff);
    std::ofstream(nativer_pfad({datei + ".los"})) << "1";
    // The .los file must be written first, or the child would wait out its time limit and fail.
    // Exit code 0 means that its own assertions held.
    EXPECT_EQ(zweites.warten(), 0);
  }
  Griff g = kein_griff;
  EXPECT_EQ(sperre_nehmen(Systempfad{datei}, g), 0) << "mit dem zweiten Programm geht seine Sperre";
  schliessen(g);
}

TEST(Plattform, UmgebungUndArbeitsverzeichnisInUtf8) {
  SimSpiel t;
  ASSERT_EQ(ordner_anlegen({"Größe/Jürgen"}), 0);
  const Systempfad vorher = arbeitsverzeichnis();
  ASSERT_TRUE(arbeitsverzeichnis_setzen({"Größe/Jürgen"}));
  // Compares the folders themselves, not their spelling, so separators or links in the path don't
  // matter.
  EXPECT_TRUE(dfs::equivalent(nativer_pfad(arbeitsverzeichnis()), nativer_pfad({t.verzeichnis + "/Größe/Jürgen"})));
  EXPECT_TRUE(spielpfad(arbeitsverzeichnis().name)) << "in Windows-1252 darstellbar";
  EXPECT_FALSE(arbeitsverzeichnis_setzen({"fehlt"}));
  ASSERT_TRUE(arbeitsverzeichnis_setzen(vorher));
  EXPECT_EQ(umgebung("ZAUBER_GIBT_ES_NICHT"), "");
  EXPECT_FALSE(umgebung("PATH").empty());
  EXPECT_NE(prozessnummer(), 0);
}

TEST(Plattform, UhrenGehenVorwaerts) {
  const double a = monotone_sekunden();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double b = monotone_sekunden();
  // The lower bound sits below the 20 ms slept to allow for coarse clocks; the wide upper one
  // tolerates a busy machine.
  EXPECT_GE(b - a, 0.015);
  EXPECT_LT(b - a, 5.0);
  const double tag = tageszeit_sekunden();
  EXPECT_GE(tag, 0.0);
  EXPECT_LT(tag, 86400.0);
}

#ifndef _WIN32
namespace {
// At namespace scope because the handler lambda captures nothing and can't reach a local variable.
int gemeldet = 0;
}  // namespace

TEST(Plattform, EndwunschKommtEinmal) {
  // The handler only notes the wish; a second signal has its default action
  // again, which is why the test blocks nothing after the first.
  gemeldet = 0;
  endwunsch_abfangen([](int grund) { gemeldet = grund; });
  // raise returns only after the handler has run, so the result can be checked at once.
  std::raise(SIGHUP);
  EXPECT_EQ(gemeldet, SIGHUP);
  struct sigaction jetzt {};
  ::sigaction(SIGHUP, nullptr, &jetzt);
  EXPECT_EQ(jetzt.sa_handler, SIG_DFL) << "nur einmal abgefangen";
  // Puts these two back to their defaults so that no handler outlives the test.
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
}
#endif
