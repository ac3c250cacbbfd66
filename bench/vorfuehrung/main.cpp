// The demonstration's figures from the simulation: demonstration games per
// hour at the default settings (simulated time, which runs as the real
// program's clock does), and the share of super games the computers solve
// per strength, over many seeded games.
//   zauber_vorfuehrung_statistik [SPIELE_JE_STAERKE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/text.h"
#include "options/optionen.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "vorfuehrung/vorfuehrung.h"

namespace {

namespace fs = std::filesystem;
using namespace zauber;

struct Bilanz {
  long spiele = 0, geloest = 0, bonus_geloest = 0, anschlaege = 0, tippfehler = 0;
  double sekunden = 0;  // simulated time of the whole games
};

// Plays `anzahl` demonstration games of one strength in one program run.
Bilanz spielen(int staerke, long anzahl, std::uint64_t saat) {
  sim::SimSpiel t;
  Spiel& sp = *t.spiel;
  sim::spielordner_anlegen(t);
  Spielstand o;
  standardoptionen(o);
  o.spielstaerke = static_cast<std::int16_t>(staerke);
  t.datei(optionsdatei, optionen_text(o));
  for (const char* n : {"WOERTER3.dat", "SUPERSP3.DAT", "tafel.hi"})
    fs::copy_file(fs::path(ZAUBER_DATEN) / n, n, fs::copy_options::overwrite_existing);
  sp.zufall.laufsaat_setzen(saat);
  sim::starten(t);
  t.laufen_bis([&] { return sp.form1.sichtbar && !sp.form4.sichtbar; });

  Bilanz b;
  bool im_superspiel = false;
  std::string zuletzt;
  t.fs.bei_abgleich = [&] {
    const bool laeuft = sp.form2.geladen && !bonusrunde_laeuft(sp.form2) && sp.form2.zeit1.aktiv;
    if (im_superspiel && !laeuft && sp.form2.geladen && !sp.form2.zeit1.aktiv && sp.form2_lokal.gefunden[5] == 4)
      ++b.geloest;
    im_superspiel = laeuft;
  };
  t.fs.ausloesen = nullptr;
  t.ereignis([&] { menue_vorfuehrung(sp); });
  const double start = t.fs.zeit;
  t.laufen_bis([&] { return sp.vorfuehrung.spiele > anzahl; }, 1e7);
  b.sekunden = t.fs.zeit - start;
  b.spiele = sp.vorfuehrung.spiele - 1;
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const long anzahl = argc > 1 ? std::atol(argv[1]) : 200;
  std::printf("Vorführung in der Simulation, %ld Spiele je Spielstärke, Standardeinstellungen\n", anzahl);
  for (int staerke = 1; staerke <= 3; ++staerke) {
    Bilanz b = spielen(staerke, anzahl, 1000 + static_cast<std::uint64_t>(staerke));
    std::printf("Spielstärke %d: Superspiele gelöst %5.1f %% (%ld von %ld), Spieldauer im Mittel %5.1f s, "
                "%5.1f Spiele je Stunde\n",
                staerke, 100.0 * double(b.geloest) / double(b.spiele), b.geloest, b.spiele, b.sekunden / double(b.spiele),
                3600.0 * double(b.spiele) / b.sekunden);
  }
  return 0;
}
