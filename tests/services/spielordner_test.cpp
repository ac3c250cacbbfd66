// The folder the program plays in: installed, the player's own, seeded from
// the installed data without touching what is there; else the folder it was
// unpacked or built into, or one message saying where it looked. The rules
// of both systems are checked on each; the system's own start on it alone.
#include "services/spielordner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/datei.h"
#include "sim/prozesse.h"

namespace fs = std::filesystem;
using namespace zauber;

namespace {

// Sets an environment variable for one test and puts it back after (an
// empty one counts as unset).
class Umgebung {
 public:
  Umgebung(const char* name, const char* wert) : name_(name), alt_(umgebung(name)) {
    sim::umgebung_setzen(name_, wert);
  }
  ~Umgebung() { sim::umgebung_setzen(name_, alt_.empty() ? nullptr : alt_.c_str()); }

 private:
  const char* name_;
  std::string alt_;
};

struct Ordner : ::testing::Test {
  fs::path wurzel;
  fs::path altes_verzeichnis = fs::current_path();
  void SetUp() override {
    // Umlauts in every path: the rules hand them on unchanged.
    wurzel = fs::temp_directory_path() / nativer_pfad({"zauber-Größe-" + std::to_string(prozessnummer())});
    fs::remove_all(wurzel);
    fs::create_directories(wurzel / "usr" / "bin");
    fs::create_directories(daten() / "raetsel");
    fs::create_directories(wurzel / "Programme" / "Zaubertafel" / "daten");
    for (const char* n : {"WOERTER3.dat", "zauber.opt", "ping.wav"}) {
      schreiben(daten() / n, std::string("neu ") + n);
      schreiben(wurzel / "Programme" / "Zaubertafel" / "daten" / n, std::string("neu ") + n);
    }
  }
  void TearDown() override {
    fs::current_path(altes_verzeichnis);
    // Windows keeps a file this program holds open.
    spielordner_freigeben();
    fs::remove_all(wurzel);
  }
  fs::path daten() { return wurzel / "usr" / "share" / "zaubertafel"; }
  static Systempfad sys(const fs::path& p) { return systempfad_aus(p); }
  static void schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }
  static std::string lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    std::stringstream ss;
    ss << ein.rdbuf();
    return ss.str();
  }
};

}  // namespace

TEST_F(Ordner, InstalliertNebenDemProgrammSonstDerBaum) {
  const fs::path windows_daten = wurzel / "Programme" / "Zaubertafel" / "daten";
  EXPECT_EQ(installierte_daten(linux_ablage, sys(wurzel / "usr" / "bin")).name,
            sys(fs::canonical(daten()).make_preferred()).name);
  EXPECT_EQ(installierte_daten(windows_ablage, sys(wurzel / "Programme" / "Zaubertafel")).name,
            sys(fs::canonical(windows_daten).make_preferred()).name);
  // Unpacked (the data beside the program) or built: nothing installed.
  fs::create_directories(wurzel / "build" / "app");
  EXPECT_EQ(installierte_daten(linux_ablage, sys(wurzel / "build" / "app")).name, "");
  EXPECT_EQ(installierte_daten(windows_ablage, sys(windows_daten)).name, "");
  EXPECT_EQ(installierte_daten(windows_ablage, sys(wurzel / "usr" / "bin")).name, "");
}

TEST_F(Ordner, NutzerordnerNachXdgOderAppdata) {
  struct Fall {
    const Ablage* ablage;
    const char* eigen;  // XDG_DATA_HOME, APPDATA
    const char* erwartet;
  };
  Umgebung home("HOME", "/home/anna"), profil("USERPROFILE", "C:\\Users\\Jürgen");
  const Fall faelle[] = {
      {&linux_ablage, "/daten", "/daten/zaubertafel"},
      {&linux_ablage, "relativ", "/home/anna/.local/share/zaubertafel"},
      {&linux_ablage, "", "/home/anna/.local/share/zaubertafel"},
      {&linux_ablage, nullptr, "/home/anna/.local/share/zaubertafel"},
      {&windows_ablage, "C:\\Users\\Jürgen\\AppData\\Roaming", "C:\\Users\\Jürgen\\AppData\\Roaming\\Zaubertafel"},
      {&windows_ablage, "D:\\Spiele\\", "D:\\Spiele\\Zaubertafel"},
      {&windows_ablage, "\\\\server\\anna", "\\\\server\\anna\\Zaubertafel"},
      {&windows_ablage, "relativ", "C:\\Users\\Jürgen\\AppData\\Roaming\\Zaubertafel"},
      {&windows_ablage, nullptr, "C:\\Users\\Jürgen\\AppData\\Roaming\\Zaubertafel"},
  };
  for (const Fall& f : faelle) {
    Umgebung eigen(f.ablage->nutzer_variable, f.eigen);
    EXPECT_EQ(nutzerordner(*f.ablage).name, f.erwartet) << (f.eigen ? f.eigen : "(nicht gesetzt)");
  }
}

TEST_F(Ordner, BefuellenErgaenztNurWasFehlt) {
  fs::path ziel = wurzel / "home" / nativer_pfad({"Jürgen"}) / "zaubertafel";
  fs::create_directories(ziel);
  schreiben(ziel / "zauber.opt", "meine Einstellungen");
  schreiben(ziel / "tafel.hi", "meine Bestenliste");

  EXPECT_EQ(ordner_befuellen(sys(daten()), sys(ziel)), "");
  EXPECT_EQ(lesen(ziel / "zauber.opt"), "meine Einstellungen");
  EXPECT_EQ(lesen(ziel / "tafel.hi"), "meine Bestenliste");
  EXPECT_EQ(lesen(ziel / "WOERTER3.dat"), "neu WOERTER3.dat");
  EXPECT_EQ(lesen(ziel / "ping.wav"), "neu ping.wav");
  EXPECT_FALSE(fs::exists(ziel / "raetsel")) << "nur Dateien";

  // A fresh folder is created; a second start changes nothing.
  fs::path frisch = wurzel / "frisch" / "zaubertafel";
  EXPECT_EQ(ordner_befuellen(sys(daten()), sys(frisch)), "");
  schreiben(frisch / "ping.wav", "vom Spieler");
  EXPECT_EQ(ordner_befuellen(sys(daten()), sys(frisch)), "");
  EXPECT_EQ(lesen(frisch / "ping.wav"), "vom Spieler");
  EXPECT_EQ(std::distance(fs::directory_iterator(frisch), fs::directory_iterator()), 3) << "keine Reste";
}

TEST_F(Ordner, BefuellenScheitertMitMeldung) {
  schreiben(wurzel / "datei", "kein Ordner");
  fs::path ziel = wurzel / "datei" / "zaubertafel";
  std::string m = ordner_befuellen(sys(daten()), sys(ziel));
  EXPECT_EQ(m.rfind("Der Ordner für die Spieldateien lässt sich nicht anlegen: " + sys(ziel).name + " (", 0), 0u) << m;
}

TEST_F(Ordner, AusserhalbDesSpielordnersEineMeldungMitDemOrt) {
  fs::path leer = wurzel / "irgendwo";
  fs::create_directories(leer);
  for (const Ablage* a : {&linux_ablage, &windows_ablage}) {
    std::string m = spielordner_pruefen(*a, sys(leer));
    EXPECT_NE(m.find(sys(leer).name), std::string::npos) << m;
    EXPECT_NE(m.find(a->windows ? "neu entpacken" : "make run"), std::string::npos) << m;
    EXPECT_EQ(spielordner_pruefen(*a, sys(daten())), "");
  }
}

TEST_F(Ordner, DiesesSystemSpieltImRichtigenOrdner) {
  // Unpacked: on Windows beside the program wherever it starts, on Linux
  // where it starts. Installed: in the player's own folder, seeded.
  const Ablage& a = diese_ablage();
  EXPECT_EQ(a.windows, auf_windows());
  const fs::path entpackt = wurzel / nativer_pfad({"Spiel Größe"}), anderswo = wurzel / "anderswo";
  fs::create_directories(entpackt);
  fs::create_directories(anderswo);
  schreiben(entpackt / "WOERTER3.dat", "w");
  fs::current_path(a.windows ? anderswo : entpackt);
  EXPECT_EQ(spielordner_einrichten(a, sys(entpackt)), "");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), entpackt));

  const fs::path eigen = wurzel / nativer_pfad({"Jürgen"});
  Umgebung variable(a.nutzer_variable, sys(eigen).name.c_str());
  const fs::path programm = a.windows ? wurzel / "Programme" / "Zaubertafel" : wurzel / "usr" / "bin";
  EXPECT_EQ(spielordner_einrichten(a, sys(programm)), "");
  const fs::path nutzer = eigen / a.unterordner;
  EXPECT_TRUE(fs::equivalent(fs::current_path(), nutzer));
  EXPECT_EQ(lesen(nutzer / "WOERTER3.dat"), "neu WOERTER3.dat");
}
