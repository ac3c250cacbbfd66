/*
 * Runs a whole three-computer game on simulated time and tallies what the players do. The tick of
 * zeit1 in form1 is wrapped: the wrapper notes the state, runs the old tick, then tells from the
 * changed state or the announced message what happened. Beside it a self-renewing input event
 * clicks through the results and picks letters until the clock of form2 runs. Counts are added to
 * b, not reset, so one balance can sum many games.
 */
#include "computerspiel.h"

#include <cstring>
#include <filesystem>

#include "board/form1.h"
#include "board/hauptfenster.h"
#include "supergame/form2.h"
#include "supergame/superspiel.h"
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
    // Taken before the tick, because a solve can change the round, the totals and the player whose
    // gain is counted.
    int runde = s.runde;
    auto versteckt = s.rest_konsonanten[runde];
    auto gesamt = s.gesamtpunkte;
    int wer = s.am_zug;
    // Emptied first, so a message left from an earlier tick is not counted again.
    sp.form1.bezeichnung1.text.clear();
    zug();
    const std::string& m = sp.form1.bezeichnung1.text;
    if (s.runde != runde || sp.form2.geladen) {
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
  // "Weiter !" whenever the results show, then the super game's letters.
  const std::string wahl = "CDFGJLMNE";
  std::size_t gewaehlt = 0;
  std::function<void()> weiter = [&] {
    if (sp.ergebnis.sichtbar) {
      ergebnis_befehl1_klick(sp);
    } else if (sp.form2.geladen && s.buchst_wahl == -1 && gewaehlt < wahl.size()) {
      // The index is the letter's position in its table: C is consonant 1; E, not found there,
      // becomes vowel 1.
      char c = wahl[gewaehlt++];
      if (const char* k = std::strchr(konsonanten, c))
        form2_buchst_klick(sp, static_cast<int>(k - konsonanten));
      else
        form2_vokal_klick(sp, static_cast<int>(std::strchr(vokale, c) - vokale));
    }
    // Captured by reference, so weiter must outlive the run below.
    if (!sp.form2.zeit1.aktiv) t.fs.eingabe(weiter, 0.5);
  };
  t.fs.eingabe(weiter, 1);
  t.laufen_bis([&] { return sp.form2.zeit1.aktiv; }, 24 * 3600);
  return sp.form2.zeit1.aktiv;
}

}  // namespace zauber::bench
