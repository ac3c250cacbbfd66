#include "computerspiel.h"

#include <filesystem>

#include "board/hauptfenster.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"

namespace zauber::bench {

namespace {

bool beginnt(const std::string& text, const char* mit) { return text.rfind(mit, 0) == 0; }

}  // namespace

bool computerrunden(std::uint64_t saat, int staerke, Rundenbilanz& b) {
  sim::SimSpiel t;
  sim::spielordner_anlegen(t);
  for (const char* n : {"WOERTER3.dat", "SUPERSP3.DAT"})
    std::filesystem::copy_file(std::filesystem::path(ZAUBER_DATEN) / n, n);
  sim::starten(t);
  Spiel& sp = *t.spiel;
  Spielstand& s = sp.s;
  s.spielername = {"", "Computer1", "Computer2", "Computer3"};
  s.spielstaerke = static_cast<std::int16_t>(staerke);
  t.ereignis([&] { menue_neues_spiel(sp); });
  sp.zufall.saeen(saat);

  auto zug = sp.form1.zeit1.tick;
  sp.form1.zeit1.tick = [&] {
    int runde = s.runde;
    auto versteckt = s.rest_konsonanten[runde];
    auto gesamt = s.gesamtpunkte;
    int wer = s.am_zug;
    sp.form1.bezeichnung1.text.clear();
    zug();
    const std::string& m = sp.form1.bezeichnung1.text;
    if (s.runde != runde || s.superspiel_faellig) {
      ++b.aktionen;
      ++b.runden;
      b.versteckt_beim_loesen += versteckt;
      b.gebankt += s.gesamtpunkte[wer] - gesamt[wer];
    } else if (m.empty()) {
      return;  // the tick it waits before acting
    } else {
      ++b.aktionen;
      if (beginnt(m, "Der Computer kauft")) ++b.kaeufe;
      else if (beginnt(m, "Der Computer nimmt")) ++b.felder[0];
      else if (beginnt(m, "Der Computer mu")) ++b.felder[1];
      else if (beginnt(m, "Der Computer ist bankrott")) ++b.felder[2];
      else if (beginnt(m, "Der Computer hat einen Extradreh")) ++b.felder[3];
    }
  };
  // "Weiter !" whenever the results show.
  std::function<void()> weiter = [&] {
    if (sp.ergebnis.sichtbar) ergebnis_befehl1_klick(sp);
    if (!s.superspiel_faellig) t.fs.eingabe(weiter, 1);
  };
  t.fs.eingabe(weiter, 1);
  t.laufen_bis([&] { return s.superspiel_faellig == 1; }, 24 * 3600);
  return s.superspiel_faellig == 1;
}

}  // namespace zauber::bench
