/*
 * Checks the file services on real files: replacing a file whole, reading with a size limit,
 * finding names regardless of case, converting names between game and disk, and locking a folder
 * for one program. Replacing works through a temporary file beside the target that is then
 * renamed, so many checks look for leftovers and for links or pipes that must survive. The
 * replacing functions return an error object that is true on failure, so EXPECT_FALSE around them
 * means success. Each case builds its own SimSpiel and works with relative paths in its folder.
 */
#include "services/datei.h"

#include <gtest/gtest.h>


#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "game/text.h"
#include "services/fehler.h"
#include "sim/nur_posix.h"
#include "sim/prozesse.h"
#include "sim/fifo.h"
#include "sim/sim_fenstersystem.h"

using namespace zauber;
using zauber::sim::SimSpiel;
namespace dfs = std::filesystem;

TEST(Datei, LiegengebliebeneNeuDateiWirdVorDemNaechstenSichernEntfernt) {
  // What a save killed between writing and renaming leaves behind, in two
  // shapes: its own half-written file, and a link someone put in its place.
  struct Fall {
    const char* name;
    std::function<void(SimSpiel&)> anlegen;
  };
  const Fall faelle[] = {
      {"halbe Datei", [](SimSpiel& t) { t.datei("tafel.hi.neu", "\"Ha"); }},
      {"Verweis", [](SimSpiel&) { std::filesystem::create_symlink("fremd.txt", "tafel.hi.neu"); }},
  };
  for (const auto& f : faelle) {
    // Only the case with the link depends on POSIX; the half-written file is tested everywhere.
    if (std::string(f.name) == "Verweis" && sim::nur_posix_fall(f.name)) continue;
    SimSpiel t;
    t.datei("fremd.txt", "fremd");
    t.datei("tafel.hi", "alt");
    f.anlegen(t);
    EXPECT_FALSE(datei_ersetzen("tafel.hi", "neu")) << f.name;
    EXPECT_EQ(t.lesen("tafel.hi"), "neu") << f.name;
    // Had the old link been written through and renamed, tafel.hi would now be a link and
    // fremd.txt would hold the new bytes.
    EXPECT_FALSE(std::filesystem::is_symlink("tafel.hi")) << f.name;
    // symlink_status looks at the link itself; a plain exists would follow it and miss one whose
    // target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("tafel.hi.neu"))) << f.name;
    EXPECT_EQ(t.lesen("fremd.txt"), "fremd") << f.name << ": durch den Verweis wird nichts geschrieben";
  }
}

TEST(Datei, ResteAndererSicherungen) {
  // What lies beside the file before a save, and whether it is still there after.
  struct Fall {
    const char* was;
    std::string name;
    bool ordner;
    bool bleibt;
  };
  // What decides is the ending after .neu: with two numbers, the first names the program that was
  // saving. The leftover goes if that program has ended and stays while it runs. Other endings are
  // not touched, and a folder under the plain name does not hinder the save.
  const Fall faelle[] = {
      {"Ordner unter dem alten Namen", "tafel.hi.neu", true, true},
      {"Rest eines beendeten Programms", "tafel.hi.neu.2147483646.7", false, false},
      {"Sicherung eines laufenden Programms", "tafel.hi.neu." + std::to_string(sim::anderes_laufendes_programm()) + ".1", false, true},
      {"fremde Datei", "tafel.hi.neu.alt", false, true},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    t.datei("tafel.hi", "alt");
    if (f.ordner) {
      dfs::create_directory(f.name);
      // Something inside makes the folder non-empty, so a simple remove could not delete it
      // either.
      t.datei(f.name + "/drin", "x");
    } else {
      t.datei(f.name, "halb");
    }
    EXPECT_FALSE(datei_ersetzen("tafel.hi", "neu")) << f.was;
    EXPECT_EQ(t.lesen("tafel.hi"), "neu") << f.was;
    EXPECT_EQ(dfs::exists(f.name), f.bleibt) << f.was;
    int dateien = 0;
    // Counts every name beginning with tafel.hi. The file itself gives 1 and a leftover that may
    // stay adds 1, so a temporary file of this save would show up as one too many.
    for (const auto& e : dfs::directory_iterator(".")) dateien += e.path().filename().string().rfind("tafel.hi", 0) == 0;
    EXPECT_EQ(dateien, 1 + f.bleibt) << f.was << ": keine eigene Sicherung bleibt liegen";
  }
}

// Two threads save the same file 150 times each while a third reads it without pause. The three
// possible contents differ in letter and length, so a mixed, cut or empty file matches none of
// them.
TEST(Datei, ZweiProgrammeSichernZugleich) {
  SimSpiel t;
  t.datei("zauber.opt", std::string(3000, 'o'));
  const std::string a(4000, 'a'), b(5000, 'b');
  std::atomic<bool> fertig{false};
  std::atomic<int> fehler{0}, halb{0}, gelesen{0};
  std::thread leser([&] {
    std::string inhalt;
    while (!fertig) {
      // A failed read counts as well: the name must lead to a whole file at every moment, also
      // between two saves. The limit of 65536 bytes is well above the longest content of 5000.
      if (datei_lesen("zauber.opt", inhalt, 1 << 16) != 0 ||
          (inhalt != a && inhalt != b && inhalt != std::string(3000, 'o')))
        ++halb;
      ++gelesen;
    }
  });
  auto sichern = [&](const std::string& inhalt) {
    for (int i = 0; i < 150; ++i)
      if (datei_ersetzen("zauber.opt", inhalt)) ++fehler;
  };
  std::thread erster(sichern, a), zweiter(sichern, b);
  erster.join();
  zweiter.join();
  // Set only after both writers are done, so the reader covers all their saves; it is joined
  // before the counters are judged.
  fertig = true;
  leser.join();
  EXPECT_EQ(fehler, 0) << "jede Sicherung gelingt";
  EXPECT_EQ(halb, 0) << "von " << gelesen << " Lesern fand keiner eine leere oder halbe Datei";
  std::string ende = t.lesen("zauber.opt");
  // Which thread saves last is open, but the last save must be there whole.
  EXPECT_TRUE(ende == a || ende == b);
}

TEST(Datei, VerweisBleibtUndSeinZielWirdErsetzt) {
  NUR_POSIX("Verweise im Ordner");
  struct Fall {
    const char* was;
    const char* verweis;  // where zauber.opt points
    const char* ziel;     // the file that must hold the new bytes
  };
  const Fall faelle[] = {
      {"in einen Unterordner", "echt/zauber.opt", "echt/zauber.opt"},
      {"über zwei Verweise", "zwischen", "echt/zauber.opt"},
      {"auf eine Datei, die es noch nicht gibt", "echt/neu.opt", "echt/neu.opt"},
  };
  for (const auto& f : faelle) {
    SimSpiel t;
    dfs::create_directory("echt");
    t.datei("echt/zauber.opt", "alt");
    dfs::create_symlink("echt/zauber.opt", "zwischen");
    // For the second case this gives a chain: zauber.opt points to zwischen, and that to
    // echt/zauber.opt. The save has to follow it to the end and leave both links in place.
    dfs::create_symlink(f.verweis, "zauber.opt");
    EXPECT_FALSE(datei_ersetzen("zauber.opt", "neu")) << f.was;
    EXPECT_TRUE(dfs::is_symlink("zauber.opt")) << f.was;
    EXPECT_EQ(dfs::read_symlink("zauber.opt").string(), f.verweis) << f.was;
    EXPECT_EQ(t.lesen(f.ziel), "neu") << f.was;
    // echt/zauber.opt is always there, which gives 1; the third case creates neu.opt beside it,
    // which gives 2. A temporary file left next to the target would raise the count.
    EXPECT_EQ(std::distance(dfs::directory_iterator("echt"), dfs::directory_iterator()),
              f.ziel == std::string("echt/neu.opt") ? 2 : 1)
        << f.was << ": kein Rest im Ordner des Ziels";
  }
  // A link into a folder that is not there: the message names the folder.
  SimSpiel t;
  dfs::create_symlink("fehlt/zauber.opt", "zauber.opt");
  Dateifehler f = datei_ersetzen("zauber.opt", "neu");
  // fehlt is the name of the folder in the link's target, so the path in the error is about the
  // target, not about zauber.opt.
  EXPECT_EQ(f.nummer, fehler_pfad_nicht_gefunden);
  EXPECT_EQ(f.pfad, "Ordner fehlt");
}

TEST(Datei, NurGewoehnlicheDateienWerdenGelesen) {
  SimSpiel t;
  dfs::create_directory("ordner");
  t.datei("echt", "1234");
#ifndef _WIN32
  {
    // Opening a pipe for reading normally blocks until someone writes, which would freeze the
    // game. So a pipe has to be turned away with an error, and gewartet must stay false to the
    // end.
    sim::Fifo rohr("rohr");
    std::string inhalt = "vorher";
    EXPECT_EQ(datei_lesen("rohr", inhalt, 100), fehler_keine_datei);
    EXPECT_EQ(datei_lesen("ordner", inhalt, 100), fehler_pfad_zugriff);
    EXPECT_EQ(datei_anfang_ersetzen("rohr", "12").nummer, fehler_keine_datei);
    EXPECT_EQ(datei_ersetzen("rohr", "12").nummer, fehler_keine_datei) << "eine Pipe wird nicht ersetzt";
    EXPECT_EQ(datei_ersetzen("ordner", "12").nummer, fehler_pfad_zugriff);
    EXPECT_FALSE(rohr.gewartet()) << "nichts wartet an der Pipe";
    EXPECT_TRUE(dfs::is_fifo("rohr"));
  }
#endif
  std::string inhalt = "vorher";
  // Repeated outside the POSIX block so that folders are checked on Windows too.
  EXPECT_EQ(datei_lesen("ordner", inhalt, 100), fehler_pfad_zugriff);
  EXPECT_EQ(datei_ersetzen("ordner", "12").nummer, fehler_pfad_zugriff);
  // Only as many bytes as are given change at the beginning, the rest stays: 1234 becomes ab34.
  EXPECT_FALSE(datei_anfang_ersetzen("echt", "ab"));
  EXPECT_EQ(t.lesen("echt"), "ab34");
}

TEST(Datei, GrossUndKleinWirdNachJederAenderungDesOrdnersNeuGesucht) {
  SimSpiel t;
  t.datei("STAN1.BMP", "Bild");
  t.datei("STAN2.BMP", "Bild");
  const auto alt = dfs::file_time_type::clock::now() - std::chrono::hours(1);
  auto umbenennen = [](const char* von, const char* nach) { dfs::rename(von, nach); };
  // Sets the folder's time back an hour, after the files were created because creating them moves
  // it. A folder changed only just now would be read again on each lookup, and the count of one
  // below would not hold.
  dfs::last_write_time(".", alt);
  const std::uint64_t vorher = ordner_durchsuchungen();
  EXPECT_EQ(pfad_aufloesen("STAN1.bmp"), "STAN1.BMP");
  EXPECT_EQ(pfad_aufloesen("STAN2.bmp"), "STAN2.BMP");
  EXPECT_EQ(pfad_aufloesen("stan1.bmp"), "STAN1.BMP");
  // A name that matches nothing comes back as it was asked for, and the miss costs no further
  // reading of the folder.
  EXPECT_EQ(pfad_aufloesen("STAN3.bmp"), "STAN3.bmp");
  EXPECT_EQ(ordner_durchsuchungen() - vorher, 1u) << "ein unveraenderter Ordner wird einmal gelesen";

  // Renamed, and replaced by a file spelt otherwise: found under its new name.
  umbenennen("STAN1.BMP", "Stan1.Bmp");
  dfs::remove("STAN2.BMP");
  t.datei("stan2.bmp", "Bild");
  EXPECT_EQ(pfad_aufloesen("STAN1.bmp"), "Stan1.Bmp");
  EXPECT_EQ(pfad_aufloesen("STAN2.bmp"), "stan2.bmp");

  // A change so soon after a reading that the folder's time stays the same:
  // a folder read that soon is read again.
  const auto stand = dfs::last_write_time(".");
  // This lookup reads the folder as it is now, so that the rename that follows meets a remembered
  // listing.
  EXPECT_EQ(pfad_aufloesen("STAN1.bmp"), "Stan1.Bmp");
  umbenennen("Stan1.Bmp", "stan1.BMP");
  // Puts back the time from before the rename, so the time alone can no longer show the change.
  dfs::last_write_time(".", stand);
  EXPECT_EQ(pfad_aufloesen("STAN1.bmp"), "stan1.BMP");

  // The same name in another working folder is another file.
  dfs::create_directory("anders");
  t.datei("anders/Stan1.bmp", "Bild");
  // Made old as well, so that its age does not force a new reading. What must be noticed is that
  // the same relative name now belongs to another folder.
  dfs::last_write_time("anders", alt);
  ASSERT_TRUE(arbeitsverzeichnis_setzen({"anders"}));
  EXPECT_EQ(pfad_aufloesen("STAN1.bmp"), "Stan1.bmp");
  // Back to the folder the test started in, before t is destroyed.
  ASSERT_TRUE(arbeitsverzeichnis_setzen({".."}));
}

TEST(Datei, UmlauteImPfad) {
  SimSpiel t;
  dfs::create_directory(nativer_pfad({"Rätsel"}));
  t.datei("Rätsel/Größe.bmp", "Bild");
  // T turns the literal into the game's own encoding, in which the file functions take their
  // paths; the names given to t.datei and t.lesen stay in UTF-8.
  const std::string ordner = T("Rätsel");
  std::string inhalt;
  EXPECT_EQ(datei_lesen(ordner + T("/Größe.bmp"), inhalt, 100), 0);
  EXPECT_EQ(inhalt, "Bild");
  EXPECT_EQ(pfad_aufloesen(ordner + T("/grÖße.BMP")), ordner + T("/grÖße.BMP")) << "Groß und klein nur bei A bis Z";
  // Here only G, B, M and P differ in case, and the ö is the same, so the file is found under its
  // spelling on disk.
  EXPECT_EQ(pfad_aufloesen(ordner + T("/größe.BMP")), ordner + T("/Größe.bmp"));
  EXPECT_FALSE(datei_ersetzen(ordner + T("/Maße.opt"), "neu"));
  EXPECT_EQ(t.lesen("Rätsel/Maße.opt"), "neu") << "auf der Platte in UTF-8";

  // The way back from disk to game: a name the game's character set cannot hold, such as the Greek
  // one, gives no path at all instead of one with substitutes. A real question mark therefore
  // stays a question mark.
  const std::pair<std::string, std::optional<std::string>> namen[] = {
      {"/spiel/Rätsel/Größe.bmp", T("/spiel/Rätsel/Größe.bmp")},
      {"/spiel/wer?.bmp", "/spiel/wer?.bmp"},
      {"/spiel/Ελλάδα.bmp", std::nullopt},
      {"/spiel/\xC4rger.bmp", std::nullopt},  // Windows-1252 bytes on disk are no UTF-8
  };
  for (const auto& [system, spiel] : namen) EXPECT_EQ(spielpfad(system), spiel) << system;
}

TEST(Datei, EinOrdnerEinProgramm) {
  SimSpiel t;
  Griff erste = kein_griff, zweite = kein_griff, dritte = kein_griff;
  ASSERT_EQ(sperre_nehmen("zauber.lock", erste), 0);
  // The second attempt comes from the same process and is still refused, so the lock belongs to
  // the handle and not to the process. A refused attempt leaves its handle at kein_griff.
  EXPECT_EQ(sperre_nehmen("zauber.lock", zweite), fehler_gesperrt);
  EXPECT_EQ(zweite, kein_griff);
  // Closing the handle is all it takes to give up the lock, which is also what the system does
  // when a program ends, so a crash locks nobody out.
  schliessen(erste);
  EXPECT_EQ(sperre_nehmen("zauber.lock", dritte), 0) << "mit dem Programm geht die Sperre";
  schliessen(dritte);
  // Leaves the test here where there are no pipes; the lock checks above have run by then.
  if (sim::nur_posix_fall("Pipe als Sperrdatei")) return;
  sim::Fifo rohr("rohr.lock");
  EXPECT_EQ(sperre_nehmen("rohr.lock", erste), fehler_keine_datei);
  EXPECT_FALSE(rohr.gewartet());
}
