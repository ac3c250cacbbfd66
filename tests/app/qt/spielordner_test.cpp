// The folder the program plays in: installed, the player's own, seeded from
// the installed data without touching what is there; from the build tree,
// the folder it was started in, or one message saying where it looked.
#include "qt/spielordner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace zauber::qt;

namespace {

// Fixture giving each test a fresh miniature install tree under the temp folder: usr/bin beside
// usr/share/zaubertafel with three small files and an empty raetsel folder. The process id in the
// root's name keeps test processes running side by side out of each other's files.
struct Ordner : ::testing::Test {
  fs::path wurzel = fs::temp_directory_path() / ("zauber-ordner-" + std::to_string(::getpid()));
  void SetUp() override {
    // Clears whatever an aborted run with the same process id left behind, since the tests count
    // files and expect exact contents.
    fs::remove_all(wurzel);
    fs::create_directories(wurzel / "usr" / "bin");
    fs::create_directories(wurzel / "usr" / "share" / "zaubertafel" / "raetsel");
    // Each file holds "neu " plus its own name, so a test can tell an installed copy from a
    // player's file by reading it.
    for (const char* n : {"WOERTER3.dat", "zauber.opt", "ping.wav"}) schreiben(daten() / n, std::string("neu ") + n);
  }
  void TearDown() override { fs::remove_all(wurzel); }
  fs::path daten() { return wurzel / "usr" / "share" / "zaubertafel"; }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. The parent folder must already exist.
  static void schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }
  // A missing file reads as an empty string, so comparing with non-empty text also proves that the
  // file exists.
  static std::string lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::stringstream ss;
    ss << ein.rdbuf();
    return ss.str();
  }
};

}  // namespace

TEST_F(Ordner, InstalliertNebenDemProgrammSonstDerBaum) {
  // The expected path is canonical because the temp folder itself may be reached through a
  // symlink.
  EXPECT_EQ(installierte_daten((wurzel / "usr" / "bin").string()), fs::canonical(daten()).string());
  fs::create_directories(wurzel / "build" / "app");
  EXPECT_EQ(installierte_daten((wurzel / "build" / "app").string()), "");
}

TEST_F(Ordner, NutzerordnerNachXdg) {
  const char* alt_xdg = std::getenv("XDG_DATA_HOME");
  // The values are copied because setenv may invalidate the pointers getenv returned; afterwards
  // alt_xdg serves only to tell set from unset.
  std::string gemerkt = alt_xdg ? alt_xdg : "", home = std::getenv("HOME") ? std::getenv("HOME") : "/";
  ::setenv("HOME", "/home/anna", 1);
  struct Fall {
    const char* xdg;
    const char* erwartet;
  };
  // Only an absolute XDG_DATA_HOME counts: "/daten" gives "/daten/zaubertafel", while relative,
  // empty and unset values fall back to HOME.
  for (Fall f : {Fall{"/daten", "/daten/zaubertafel"}, Fall{"relativ", "/home/anna/.local/share/zaubertafel"},
                 Fall{"", "/home/anna/.local/share/zaubertafel"}, Fall{nullptr, "/home/anna/.local/share/zaubertafel"}}) {
    if (f.xdg)
      ::setenv("XDG_DATA_HOME", f.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(nutzerordner(), f.erwartet) << (f.xdg ? f.xdg : "(nicht gesetzt)");
  }
  // The checks above are EXPECT, not ASSERT, so a failed case still reaches this restore.
  if (alt_xdg)
    ::setenv("XDG_DATA_HOME", gemerkt.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", home.c_str(), 1);
}

TEST_F(Ordner, BefuellenErgaenztNurWasFehlt) {
  fs::path ziel = wurzel / "home" / ".local" / "share" / "zaubertafel";
  fs::create_directories(ziel);
  // zauber.opt exists on both sides and tafel.hi only in the target; both must survive.
  schreiben(ziel / "zauber.opt", "meine Einstellungen");
  schreiben(ziel / "tafel.hi", "meine Bestenliste");

  EXPECT_EQ(ordner_befuellen(daten().string(), ziel.string()), "");
  EXPECT_EQ(lesen(ziel / "zauber.opt"), "meine Einstellungen");
  EXPECT_EQ(lesen(ziel / "tafel.hi"), "meine Bestenliste");
  EXPECT_EQ(lesen(ziel / "WOERTER3.dat"), "neu WOERTER3.dat");
  EXPECT_EQ(lesen(ziel / "ping.wav"), "neu ping.wav");
  EXPECT_FALSE(fs::exists(ziel / "raetsel")) << "nur Dateien";

  // A fresh folder is created; a second start changes nothing.
  fs::path frisch = wurzel / "frisch" / "zaubertafel";
  EXPECT_EQ(ordner_befuellen(daten().string(), frisch.string()), "");
  schreiben(frisch / "ping.wav", "vom Spieler");
  EXPECT_EQ(ordner_befuellen(daten().string(), frisch.string()), "");
  EXPECT_EQ(lesen(frisch / "ping.wav"), "vom Spieler");
  // Three entries are the three installed files; a copied raetsel or a leftover temporary file
  // would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(frisch), fs::directory_iterator()), 3) << "keine Reste";
}

TEST_F(Ordner, BefuellenScheitertMitMeldung) {
  // A plain file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions.
  schreiben(wurzel / "datei", "kein Ordner");
  fs::path ziel = wurzel / "datei" / "zaubertafel";
  std::string m = ordner_befuellen(daten().string(), ziel.string());
  // rfind from position 0 tests for a prefix; the text after the bracket is left open.
  EXPECT_EQ(m.rfind("Der Ordner für die Spieldateien lässt sich nicht anlegen: " + ziel.string() + " (", 0), 0u) << m;
}

TEST_F(Ordner, AusserhalbDesSpielordnersEineMeldungMitDemOrt) {
  fs::path leer = wurzel / "irgendwo";
  fs::create_directories(leer);
  std::string m = spielordner_pruefen(leer.string());
  EXPECT_NE(m.find(leer.string()), std::string::npos) << m;
  EXPECT_NE(m.find("make run"), std::string::npos) << m;
  EXPECT_EQ(spielordner_pruefen(daten().string()), "");
}
