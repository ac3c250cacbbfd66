/*
 * Plays whole games of the program in a simulated window system, with random scripted people at
 * the controls, and stops at the first broken rule. Work is cut into sessions, each one program
 * run with its own seed. Within a session two callbacks drive everything: a timed input that
 * reschedules itself makes the people act, and the sleep hook checks money, board and buttons
 * whenever the game waits. The checks compare the present state with the one kept from the
 * previous wait, so their order matters. A broken rule is thrown as Verstoss through the game's
 * own code and comes back as a Befund with the game number and a state dump.
 */
#include "dauerlauf/dauerlauf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

#include "board/hauptfenster.h"
#include "game/raetselwahl.h"
#include "game/text.h"
#include "options/optionen.h"
#include "results/ergebnis.h"
#include "results/hiscore.h"
#include "sim/sim_fenstersystem.h"
#include "sim/spielordner.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "turns/zug.h"

namespace zauber::dauerlauf {

namespace {

// Not a std::exception: the event boundary would turn it into a message box.
struct Verstoss {
  std::string text;
};

// Spreads neighbouring inputs, such as the first game numbers of two sessions, over all 64 bits.
// The arithmetic is unsigned, so overflow wraps and is well defined, and the addition at the start
// keeps 0 from mapping to 0.
std::uint64_t mischen(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Board and puzzle rows may be shorter than 12 characters; a column past the end reads as a blank.
// The column must not be negative.
char an(const std::string& zeile, int c) { return c < static_cast<int>(zeile.size()) ? zeile[c] : ' '; }

// strchr also finds the terminating zero, so without the first test '\0' would count as a
// consonant.
bool ist_konsonant(char c) { return c != '\0' && std::strchr(konsonanten, c); }

// What the money looked like when the game last waited.
struct Stand {
  // Players are numbered 1 to 3, so slot 0 is carried along but not compared.
  std::array<std::int32_t, 4> runde{}, gesamt{};
  int am_zug = 0, runde_nr = 0;
};

// A solve a scripted person is typing: right to the end, or wrong at the
// `fehler`-th hidden tile.
struct Loesung {
  // pos counts the 48 tiles row by row, and 48 means no hidden tile is left. getippt starts at 0,
  // so a fehler of -1 is not reached and the solve stays right.
  bool laeuft = false;
  int pos = 0, getippt = 0, fehler = -1;
};

// One run of the program that plays several games in a row. The hooks set in vorbereiten capture
// this, so the object has to stay where it is while the simulation lives.
class Sitzung {
 public:
  Sitzung(std::uint64_t saat, long erstes, const std::string& daten)
      : zufall_(saat), erstes_(erstes), daten_(daten), sp_(*t_.spiel), s_(sp_.s), f1_(sp_.form1), f2_(sp_.form2) {}

  // Plays until game `letztes` is over (the next has begun).
  std::optional<Befund> spielen(long letztes, Bilanz& bilanz) {
    // Set before vorbereiten, because the hooks installed there count through b_.
    b_ = &bilanz;
    try {
      vorbereiten();
      Ablauf& a = sp_.ablauf;
      // The number of the running game moves on inside the loop, from pruefen or from the restart
      // hook, so the loop ends as soon as the game after letztes has begun.
      while (spielnummer() <= letztes) {
        if (t_.fs.beendet) verstoss("Das Programm hat sich beendet");
        t_.fs.ereignisse_verarbeiten();
        a.zeitgeber_ausfuehren();
        // The events and timers just handled may have started the next game. Leaving here keeps
        // the session from sleeping, and so checking, in a game outside the range.
        if (spielnummer() > letztes) break;
        t_.fs.schlafen(a.naechster_zeitgeber());
      }
    } catch (const Verstoss& v) {
      return Befund{spielnummer(), v.text};
    } catch (const sim::EndlosesWarten& e) {
      return Befund{spielnummer(), "Warten ohne Ende: " + e.was};
    }
    return std::nullopt;
  }

 private:
  // With the state as it was, before the unwinding changes it.
  [[noreturn]] void verstoss(const std::string& text) const { throw Verstoss{text + "\n" + zustand()}; }

  // Before the first start begonnen_ is 0 and still counts as the first game, so an early failure
  // gets a valid number. With erstes_ 21 and three games begun the result is 23.
  long spielnummer() const { return erstes_ + std::max(begonnen_, 1L) - 1; }

  // Each call takes from the session's one generator, so an added or removed call shifts all later
  // decisions of that seed.
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(zufall_) < p; }
  // Both ends are included, and von must not be greater than bis.
  int zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }
  template <class T>
  const T& eins(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(zahl(0, static_cast<int>(v.size()) - 1))];
  }

  // The order counts: the folder, data files and options are in place before the program starts,
  // and the screen, sound and hooks are set by then too. The copies go to bare file names in the
  // current directory and replace what an earlier session left.
  void vorbereiten() {
    sim::spielordner_anlegen(t_);
    for (const char* n : {"WOERTER3.dat", "SUPERSP3.DAT", "tafel.hi", "EXTRA.BMP"})
      std::filesystem::copy_file(std::filesystem::path(daten_) / n, n,
                                 std::filesystem::copy_options::overwrite_existing);
    optionen_wuerfeln();
    // Any time of day, so some games span midnight; now and then the small
    // screen, few colours, no sound device.
    t_.fs.start_tageszeit = zahl(0, 24 * 3600 - 1);
    if (chance(0.2)) {
      t_.fs.breite_pixel = 640;
      t_.fs.hoehe_pixel = 480;
    }
    if (chance(0.1)) t_.fs.tiefe = 8;
    if (chance(0.1)) t_.klang.geraet = false;
    t_.fs.bei_schlafen = [this](double bis) { pruefen(bis); };
    t_.fs.bei_meldung = [this](const sim::Meldung& m) { gemeldet(m); };
    // The game's own random numbers are seeded from the session's generator, so one seed fixes
    // both what the people do and what the game draws.
    sp_.zufall.laufsaat_setzen(zufall_());
    sim::starten(t_);
    // The handler in place after the start is copied and called from the new one, so a restart
    // still does its work. spiel_beginnt runs first, so a check during the restart already finds
    // neu_ set.
    auto neustart = sp_.ablauf.bei_neustart;
    sp_.ablauf.bei_neustart = [this, neustart] {
      spiel_beginnt();
      neustart();
    };
    t_.fs.eingabe([this] { menue_neues_spiel(sp_); });
    treiber_planen();
  }

  // Settings as the options window could leave them: any value in range,
  // short times more often, names mixing people and computers.
  void optionen_wuerfeln() {
    Spielstand o;
    standardoptionen(o);
    std::vector<std::string> namen = {"Anna", "Bernd", "Carla", "Mein Computer", T("Jörg"), "Jo \"Max\"", "Computer1",
                                      "Computer2", "Computer3"};
    std::shuffle(namen.begin(), namen.end(), zufall_);
    // Only names that begin with "Computer" go to the computers, so "Mein Computer" lands among
    // the people. That leaves exactly three computer names, enough for k - 1 from 0 to 2, and no
    // two players share a name.
    std::vector<std::string> menschen, rechner;
    for (auto& n : namen) (n.starts_with("Computer") ? rechner : menschen).push_back(n);
    bool alle_rechner = true;
    for (int k = 1; k <= 3; ++k) {
      bool rechner_hier = chance(0.55);
      o.spielername[k] = rechner_hier ? rechner[static_cast<std::size_t>(k - 1)] : menschen[static_cast<std::size_t>(k - 1)];
      alle_rechner = alle_rechner && rechner_hier;
    }
    for (int z = 4; z <= 16; ++z) {
      Optionsvorgabe v = optionsvorgabe(z);
      // A slow wheel makes a spin last minutes: seldom.
      long long bis = chance(z == 10 ? 0.97 : 0.8) ? std::min(v.max, v.min + 20) : v.max;
      optionswert_setzen(o, z, std::uniform_int_distribution<long long>(v.min, bis)(zufall_));
    }
    // Without the computer opponent the computers only pass their turns.
    if (alle_rechner || chance(0.8)) o.opt_computergegner = 1;
    for (int z : {27, 28}) optionswert_setzen(o, z, zahl(0, 1));
    for (auto& f : o.farbe) f = zahl(0, 0xFFFFFF);
    t_.datei(optionsdatei, optionen_text(o));
  }

  // An error message ends the run. A question gets an answer only if none is queued yet, so one
  // put there beforehand, as for the close box in the superspiel, goes first. The extra spin is
  // accepted six times in ten; other questions get a no.
  void gemeldet(const sim::Meldung& m) {
    if (m.titel.starts_with("Fehler Nr.") || m.text.starts_with("Interner Fehler"))
      verstoss("Meldung \"" + utf8(m.titel) + "\": " + utf8(m.text));
    if (m.text.find("Extradreh") != std::string::npos) ++b_->extradreh_fragen;
    if (m.knoepfe != Knoepfe::ok && t_.fs.antworten.empty())
      t_.fs.antworten.push_back(m.text.find("Extradreh") != std::string::npos && chance(0.6) ? Antwort::ja
                                                                                             : Antwort::nein);
  }

  // --- the scripted people ---

  void treiber_planen() {
    t_.fs.eingabe_um(t_.fs.zeit + zahl(2, 12) / 10.0, [this] {
      treiber_planen();
      if (t_.fs.zeit >= beschaeftigt_bis_) handeln();
    });
  }

  // As the computer's clock sees it: whoever it does not play is a person.
  bool mensch_am_zug() const { return s_.runde >= 1 && s_.runde <= 3 && !computername_am_zug(sp_); }

  std::vector<int> klickbar(const auto& knoepfe) const {
    std::vector<int> aus;
    for (std::size_t i = 0; i < knoepfe.size(); ++i)
      if (knoepfe[i].sichtbar && knoepfe[i].aktiv) aus.push_back(static_cast<int>(i));
    return aus;
  }

  // buchst_wahl is -1 while no letter has been taken, so a choice already made is not clicked a
  // second time before the buttons go off.
  bool konsonantwahl() const {
    return f1_.zeit2.aktiv && s_.buchst_wahl == -1 && !klickbar(f1_.buchst).empty();
  }
  bool vokalwahl() const { return s_.vokal_wahl == -1 && !klickbar(f1_.vokalfeld).empty(); }
  bool tippt() const {
    return loesung_.laeuft && s_.taste == 0 &&
           std::any_of(f1_.bild1.begin(), f1_.bild1.end(), [](const Bildfeld& b) { return b.markiert; });
  }
  // The letter choice comes before the typing: once the text field is active, keys take over from
  // clicks.
  bool superwahl() const {
    return f2_.geladen && !f2_.text1.aktiv && (!klickbar(f2_.buchst).empty() || !klickbar(f2_.vokalfeld).empty());
  }
  bool hauptfenster_bedienbar() const { return f1_.geladen && f1_.sichtbar && !f1_.minimiert && !sp_.ergebnis.sichtbar; }

  // Whether a person could do anything that moves the game on.
  bool mensch_kann_handeln() const {
    if (sp_.ergebnis.sichtbar) return true;
    if (f2_.geladen && f2_.sichtbar) return superwahl() || f2_.text1.aktiv;
    if (!hauptfenster_bedienbar()) return false;
    if (konsonantwahl() || vokalwahl() || tippt()) return true;
    return !sp_.ablauf.wartet() && mensch_am_zug() && (f1_.drehen.aktiv || f1_.kaufen.aktiv || f1_.loesen.aktiv);
  }

  void handeln() {
    ++b_->aktionen;
    // Outside any wait the game is at rest too: the last action is checked
    // before the next one.
    if (!sp_.ablauf.wartet()) pruefen(0);
    if (sp_.ergebnis.sichtbar) {
      if (!chance(0.4)) return;
      // The game end reads the settings again: new ones for the next game.
      if (s_.ergebnis_art == 5) optionen_wuerfeln();
      ergebnis_befehl1_klick(sp_);
    } else if (f2_.geladen && f2_.sichtbar) {
      superspiel_handeln();
    } else if (hauptfenster_bedienbar() && s_.runde >= 1 && s_.runde <= 3) {
      if (chance(1.0 / 15000)) {
        ++b_->abgebrochen;
        menue_neues_spiel(sp_);
        return;
      }
      if (f1_.hiscoreliste.aktiv && chance(1.0 / 5000)) {
        ++b_->hiscorelisten;
        // Opened between two steps of the game (a tile of a computer's
        // letter, a pointer step), the list holds the game mid-step until
        // it closes: the board is not yet at rest.
        struct Ende {
          // Puts the old value back when the list closes, also when a Verstoss passes through. The
          // old value is kept rather than false, since a list may be opened while one is already
          // marked.
          bool& b;
          bool alt;
          ~Ende() { b = alt; }
        } ende{unterbrochen_, unterbrochen_};
        unterbrochen_ = unterbrochen_ || sp_.ablauf.wartet();
        menue_hiscoreliste(sp_);
        return;
      }
      hauptfenster_handeln();
    }
  }

  // The open choices are tried from the most pressing down: a running solve, a vowel, a consonant,
  // then the free buttons. Each branch returns, so one turn does one thing.
  void hauptfenster_handeln() {
    if (tippt()) return tippen();
    // A key on a tile that still has the focus, outside any solve.
    if (f1_.fokus_kachel >= 0 && chance(0.005)) {
      form1_taste(sp_, f1_.fokus_kachel, 'A' + zahl(0, 25));
      return;
    }
    if (vokalwahl()) {
      // vokalwahl has just found a clickable vowel, so the list given to eins is not empty.
      if (chance(0.6)) form1_knopf_klick(sp_, Form1Knopf::vokalfeld, eins(klickbar(f1_.vokalfeld)));
      return;
    }
    if (konsonantwahl()) {
      // Decided once per choice: some people let the time run out.
      if (!wahl_entschieden_) {
        // The flag holds for the whole choice, which spans several turns. Drawing again each turn
        // would let almost nobody run out of time. It is cleared further down, once no choice is
        // open.
        wahl_entschieden_ = true;
        auszeit_ = chance(0.08);
        b_->auszeiten += auszeit_;
      }
      if (!auszeit_ && chance(0.5)) form1_knopf_klick(sp_, Form1Knopf::buchst, eins(klickbar(f1_.buchst)));
      return;
    }
    wahl_entschieden_ = false;
    if (sp_.ablauf.wartet()) {
      // The solution pause, a spin: a click on the background now and then.
      if (chance(0.02)) form1_flaeche_klick(sp_);
      return;
    }
    // Someone at the desk clicks whatever is enabled, now and then also
    // while a computer is to move.
    if (!chance(mensch_am_zug() ? 0.7 : 0.05)) return;
    // Entries are repeated as weights. With all three buttons enabled a spin has 5 chances in 8, a
    // solve 2 and a purchase 1.
    std::vector<Form1Knopf> moeglich;
    for (int i = 0; i < 5; ++i)
      if (f1_.drehen.aktiv) moeglich.push_back(Form1Knopf::drehen);
    if (f1_.kaufen.aktiv) moeglich.push_back(Form1Knopf::kaufen);
    for (int i = 0; i < 2; ++i)
      if (f1_.loesen.aktiv) moeglich.push_back(Form1Knopf::loesen);
    if (moeglich.empty()) return;
    Form1Knopf k = eins(moeglich);
    if (k == Form1Knopf::drehen) {
      // Held for a while, then released: the hold sets the spin's length.
      form1_drehen_maus_runter(sp_);
      double loslassen = t_.fs.zeit + zahl(0, 120) / 100.0;
      // The people do nothing until just after the release, so no other action falls between
      // pressing and letting go.
      beschaeftigt_bis_ = loslassen + 0.01;
      t_.fs.eingabe_um(loslassen, [this] {
        // Asked again at the release, since the button may have been disabled while it was held.
        if (f1_.drehen.aktiv) form1_knopf_klick(sp_, Form1Knopf::drehen, 0);
      });
    } else if (k == Form1Knopf::loesen) {
      // Filled in before the click, because the whole solve runs inside it and tippt looks at
      // laeuft.
      loesung_ = {true, naechste_verdeckte(0), 0, chance(0.5) ? -1 : zahl(0, 8)};
      ++b_->loesungen;
      b_->falsch_geloest += loesung_.fehler >= 0;
      // Ends the scripted solve when the click returns, and also when a failed check unwinds
      // through it.
      struct Ende {
        Loesung& l;
        ~Ende() { l.laeuft = false; }
      } ende{loesung_};
      form1_knopf_klick(sp_, Form1Knopf::loesen, 0);
    } else {
      form1_knopf_klick(sp_, k, 0);
    }
  }

  // Rows count from 1 and columns from 0, so tile 29 is row 3, column 5. The position must lie
  // between 0 and 47.
  bool verdeckt(int pos) const { return an(s_.tafelzeile[pos / 12 + 1], pos % 12) == '.'; }
  // Gives 48 when nothing hidden is left from ab on; tippen takes that as the end of the word.
  int naechste_verdeckte(int ab) const {
    while (ab < 48 && !verdeckt(ab)) ++ab;
    return ab;
  }

  // One key, sometimes two typed ahead; Backspace now and then.
  void tippen() {
    for (int n = chance(0.2) ? 2 : 1; n > 0 && loesung_.pos < 48; --n) {
      Loesung& l = loesung_;
      if (chance(0.08)) {
        form1_taste(sp_, 1, 8);
        // Steps back only if the tile directly before is hidden; after a gap or an open letter the
        // position stays. getippt is not lowered, so a wrong letter taken back this way is typed
        // right the second time.
        if (l.pos > 0 && verdeckt(l.pos - 1)) --l.pos;
        continue;
      }
      char soll = an(puzzlezeile(s_, l.pos / 12 + 1, s_.runde), l.pos % 12);
      char z = soll;
      if (l.getippt == l.fehler) {
        // Draws again until the letter differs from the right one, so the planned mistake really
        // is one.
        static const std::string buchstaben = T("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
        while (z == soll) z = buchstaben[static_cast<std::size_t>(zahl(0, static_cast<int>(buchstaben.size()) - 1))];
      }
      // People type in lower case too.
      auto u = static_cast<unsigned char>(z);
      if (((u >= 'A' && u <= 'Z') || u == 0xC4 || u == 0xD6 || u == 0xDC) && chance(0.3)) u = static_cast<unsigned char>(u + 32);
      ++l.getippt;
      // The position moves on before the key is sent, so it is already right if the key sets off
      // further events.
      l.pos = naechste_verdeckte(l.pos + 1);
      form1_taste(sp_, 1, u);
    }
  }

  // Stands in for the text box: the game's key handler returns the key to apply, where 0 means
  // swallowed, 8 removes the last character and anything else is appended. The field may be empty
  // at a Backspace.
  void tasten(const std::string& text) {
    std::string& feld = f2_.text1.text;
    for (unsigned char c : text) {
      int r = form2_text1_taste(sp_, c);
      if (r == 8) {
        if (!feld.empty()) feld.pop_back();
      } else if (r) {
        feld += static_cast<char>(r);
      }
    }
  }

  void superspiel_handeln() {
    if (superwahl()) {
      if (!chance(0.6)) return;
      // Consonants are taken first. If none is clickable, superwahl being true means a vowel is,
      // so the other list cannot be empty.
      auto b = klickbar(f2_.buchst);
      if (!b.empty())
        form2_buchst_klick(sp_, eins(b));
      else
        form2_vokal_klick(sp_, eins(klickbar(f2_.vokalfeld)));
      return;
    }
    if (!f2_.text1.aktiv) {
      // The solution stays up: a click on the background ends the pause.
      if (chance(0.05)) form2_flaeche_klick(sp_);
      return;
    }
    if (chance(0.003)) {
      // The window's close box, and "Nein" to ending the program.
      t_.fs.antworten.push_back(Antwort::nein);
      form2_schliessen(sp_);
      return;
    }
    if (!chance(0.3)) return;
    std::string wort;
    // One draw splits the entries: 3 in 100 contain "ende", 37 are a right solution and 60 are one
    // to nine random letters.
    double w = std::uniform_real_distribution<double>(0, 1)(zufall_);
    if (w < 0.03) {
      wort = chance(0.5) ? "ende" : "xENDEx";
    } else if (w < 0.4) {
      if (bonusrunde_laeuft(f2_)) {
        wort = s_.bonus_loesung;
      } else {
        // Unused word slots are empty and left out. If no word remains, nothing is typed and just
        // Return is sent.
        std::vector<std::string> offen;
        for (int k = 1; k <= 4; ++k)
          if (!s_.superspiel_wort[k].empty()) offen.push_back(s_.superspiel_wort[k]);
        if (!offen.empty()) wort = eins(offen);
      }
    } else {
      for (int n = zahl(1, 9); n > 0; --n) wort += static_cast<char>('A' + zahl(0, 25));
    }
    // Typos mended with Backspace.
    if (chance(0.2)) wort.insert(static_cast<std::size_t>(zahl(0, static_cast<int>(wort.size()))), "Q\b");
    tasten(wort);
    tasten("\r");
  }

  // --- the invariants ---

  void spiel_beginnt() {
    ++begonnen_;
    neu_ = true;
    loesung_.laeuft = false;
    spielbeginn_ = t_.fs.zeit;
    superspiel_gesehen_ = bonus_gesehen_ = false;
  }

  // Runs at each sleep with the time the game will wake, and from handeln. The change of game is
  // handled first, then the start values, then the hang tests, and only after the early returns
  // the comparisons that need a valid stand_.
  void pruefen(double bis) {
    if (spur_) {
      // DAUERLAUF_SPUR=1: the state each time it changes, for a failure's story.
      std::string z = zustand(false);
      if (z != letzte_spur_) std::printf("%.2f s\n%s\n", t_.fs.zeit, z.c_str());
      letzte_spur_ = z;
    }
    if (s_.spielnummer != letzte_spielnummer_) {
      // 0 means no game has been seen yet, so the first number is not taken for the end of an
      // earlier game.
      if (letzte_spielnummer_ != 0) {
        ++b_->zu_ende;
        hiscore_pruefen();
        spiel_beginnt();
      }
      letzte_spielnummer_ = s_.spielnummer;
    }
    if (neu_ && s_.runde == 1) {
      neu_ = false;
      for (int k = 1; k <= 3; ++k)
        if (s_.gesamtpunkte[k] != 0 || s_.rundenpunkte[k] != 0) verstoss("Ein neues Spiel beginnt nicht bei 0");
      if (std::filesystem::file_size(geraten_datei) < 60) verstoss("geraten.sav ist kürzer als 60 Bytes");
      stand_ = aufnehmen();
    }
    // Days: with the slowest wheel a computer's spin takes half an hour.
    if (t_.fs.zeit - spielbeginn_ > 4 * 24 * 3600) verstoss("Das Spiel endet nach vier Tagen noch nicht");
    // Stands before the return for a new game, so a hang between two games is found as well.
    if (bis == nie && !mensch_kann_handeln()) verstoss("Das Spiel wartet auf etwas, das nie kommt");
    if (neu_) return;
    if (unterbrochen_) {
      // The clocks run on under the list (a computer may move): the money
      // is checked again from where the list leaves it.
      stand_ = aufnehmen();
      return;
    }
    // The superspiel counts as a round too. Its window stays loaded over many waits, so the flag
    // limits this to once per game.
    if (f2_.geladen && !superspiel_gesehen_) ++b_->superspiele, ++b_->runden, superspiel_gesehen_ = true;
    if (f2_.geladen && bonusrunde_laeuft(f2_) && !bonus_gesehen_) ++b_->bonusrunden, bonus_gesehen_ = true;
    // Has to come before geld_pruefen, which moves stand_ on to the new round.
    if (s_.runde == stand_.runde_nr + 1 && !f2_.geladen) ++b_->runden;
    geld_pruefen();
    if (f2_.geladen) {
      superbrett_pruefen();
    } else if (f1_.geladen && s_.runde >= 1 && s_.runde <= 3) {
      tafel_pruefen();
      knoepfe_pruefen();
    }
  }

  // The state that tells what the game was doing, for the failure report.
  std::string zustand(bool mit_zeit = true) const {
    std::string z = "  Runde " + std::to_string(s_.runde) + ", am Zug " + std::to_string(s_.am_zug) + " (";
    for (int k = 1; k <= 3; ++k) z += utf8(s_.spielername[k]) + (k < 3 ? ", " : ")");
    z += ", Computergegner " + std::to_string(s_.opt_computergegner) + ", Tablett " + std::to_string(s_.opt_tablett);
    z += "\n  Drehen/Kaufen/Lösen " + std::to_string(f1_.drehen.aktiv) + std::to_string(f1_.kaufen.aktiv) +
         std::to_string(f1_.loesen.aktiv) + ", Zeit1/Zeit2 " + std::to_string(f1_.zeit1.aktiv) +
         std::to_string(f1_.zeit2.aktiv) + ", Hauptfenster geladen/sichtbar/minimiert " + std::to_string(f1_.geladen) +
         std::to_string(f1_.sichtbar) + std::to_string(f1_.minimiert) + ", Superspiel geladen " +
         std::to_string(f2_.geladen) + ", Ergebnis sichtbar " + std::to_string(sp_.ergebnis.sichtbar) + ", wartet " +
         std::to_string(sp_.ablauf.wartet()) + ", comp_bereit " + std::to_string(s_.comp_bereit);
    z += "\n  Rundengeld";
    for (int k = 1; k <= 3; ++k) z += " " + std::to_string(s_.rundenpunkte[k]);
    z += ", Gesamt";
    for (int k = 1; k <= 3; ++k) z += " " + std::to_string(s_.gesamtpunkte[k]);
    if (s_.runde >= 1 && s_.runde <= 3)
      z += ", rest_konsonanten " + std::to_string(s_.rest_konsonanten[s_.runde]);
    if (mit_zeit) z += ", Zeit " + std::to_string(t_.fs.zeit) + " s";
    z += ", Anzeige";
    for (int k = 0; k < 3; ++k) z += " " + utf8(f1_.name_anzeige[static_cast<std::size_t>(k)].text);
    z += ", " + utf8(f1_.bezeichnung1.text) + ", neu " + std::to_string(neu_) + "\n  Lösung " + std::to_string(loesung_.laeuft) + " pos " +
         std::to_string(loesung_.pos) + " getippt " + std::to_string(loesung_.getippt) + " fehler " +
         std::to_string(loesung_.fehler) + ", taste " + std::to_string(s_.taste) + ", Puffer " +
         std::to_string(f1_.tastenpuffer.size()) + ", markiert";
    for (int i = 0; i < 48; ++i)
      if (f1_.bild1[static_cast<std::size_t>(i)].markiert) z += " " + std::to_string(i);
    z += ", vokal_wahl " + std::to_string(s_.vokal_wahl) + " buchst_wahl " + std::to_string(s_.buchst_wahl) + ", Vokale";
    for (auto& k : f1_.vokalfeld) z += " " + std::to_string(k.sichtbar) + std::to_string(k.aktiv);
    for (int l = 1; l <= 4; ++l) z += "\n  |" + utf8(s_.tafelzeile[l]) + "|";
    return z;
  }

  Stand aufnehmen() const { return {s_.rundenpunkte, s_.gesamtpunkte, s_.am_zug, s_.runde}; }

  // A letter counts as shown if the board row holds it or if the tile has it printed, so a
  // solution just typed is accepted before the rows are filled in. Blanks and hyphens of the
  // puzzle are skipped.
  bool runde_aufgedeckt() const {
    for (int l = 1; l <= 4; ++l)
      for (int c = 0; c < 12; ++c) {
        char p = an(puzzlezeile(s_, l, s_.runde), c);
        if (p == ' ' || p == '-' || an(s_.tafelzeile[l], c) == p) continue;
        if (f1_.bild1[static_cast<std::size_t>(12 * (l - 1) + c)].gedruckt != std::string(1, p)) return false;
      }
    return true;
  }

  // A total changes only when a round is solved (the solver banks), when the
  // crossword is solved (everyone gets the share) and for the bonus.
  void geld_pruefen() {
    Stand jetzt = aufnehmen();
    const Stand& vor = stand_;
    std::array<std::int32_t, 4> d{};
    bool geaendert = false;
    for (int k = 1; k <= 3; ++k) {
      d[k] = jetzt.gesamt[k] - vor.gesamt[k];
      geaendert = geaendert || d[k] != 0;
    }
    if (geaendert) {
      const Form2Lokal& l = sp_.form2_lokal;
      if (!f2_.geladen) {
        // The solver is whoever was to move at the last wait. With 1500 in the round and 2000 in
        // total, the total must now be 3500, and neither the player nor the round may have changed
        // in the same step.
        int w = vor.am_zug;
        for (int k = 1; k <= 3; ++k)
          if (k != w && d[k] != 0) verstoss("Ein anderer als der Löser bekommt Geld");
        if (jetzt.am_zug != w || jetzt.runde_nr != vor.runde_nr || d[w] != vor.runde[w])
          verstoss("Der Löser bekommt nicht sein Rundengeld");
        if (!runde_aufgedeckt()) verstoss("Geld ohne gelöstes Rätsel");
      } else if (!bonusrunde_laeuft(f2_)) {
        long long summe = vor.gesamt[1] + vor.gesamt[2] + vor.gesamt[3];
        // A third of the three old totals together, rounded: with 11000 in all, each player gains
        // 3667.
        auto a = static_cast<std::int32_t>(std::llround(static_cast<double>(summe) / 3.0));
        if (l.gefunden[5] != 4 || d[1] != a || d[2] != a || d[3] != a)
          verstoss("Der Anteil des Superspiels stimmt nicht");
      } else {
        // Only the bonus player's total may move, and by exactly the amount; the other two must
        // stay as they were.
        for (int k = 1; k <= 3; ++k)
          if (d[k] != (k == l.bonus_spieler ? l.bonus_betrag : 0))
            verstoss("Der Bonus stimmt nicht");
        if (l.bonus_betrag < 5000 || l.bonus_betrag > 10000 || l.bonus_betrag % 1000)
          verstoss("Der Bonus liegt nicht zwischen 5000 und 10000");
        for (int z = 1; z <= 4; ++z)
          if (getrimmt(s_.tafelzeile[z]) != getrimmt(puzzlezeile(s_, z, 5)))
            verstoss("Bonus ohne gelöstes Rätsel");
      }
    } else if (!f2_.geladen && jetzt.runde_nr == vor.runde_nr && s_.runde >= 1 && s_.runde <= 3) {
      // Round money: the player who moved, by a vowel's price, a multiple of
      // the amount spun, or down to 0.
      for (int k = 1; k <= 3; ++k) {
        std::int32_t dr = jetzt.runde[k] - vor.runde[k];
        // A fall to 0 is accepted from any amount and for any player, so it is left out before the
        // tests below.
        if (dr == 0 || jetzt.runde[k] == 0) continue;
        if (k != vor.am_zug) verstoss("Rundengeld ändert sich bei einem, der nicht am Zug war");
        bool vokal = dr == -s_.vokalpreis;
        // With 500 spun, a gain of 1500 is three hits. The factor runs from 1 to 48 because the
        // board has 48 tiles, and the test for 0 protects the division.
        bool treffer = s_.gedreht_wert != 0 && dr % s_.gedreht_wert == 0 && dr / s_.gedreht_wert >= 1 &&
                       dr / s_.gedreht_wert <= 48;
        if (!vokal && !treffer) verstoss("Rundengeld ändert sich um " + std::to_string(dr));
        if (vokal && vor.runde[k] < s_.vokalpreis) verstoss("Vokal gekauft ohne genug Rundengeld");
      }
    }
    stand_ = jetzt;
  }

  // A puzzle blank is '-' on the board, a puzzle hyphen is '/', and a letter is either '.' or
  // itself. The row "AB-C" with B hidden must read "A./C--------" and adds one to the hidden
  // consonants.
  void tafel_pruefen() {
    int versteckt = 0;
    // While a solution is being typed, hidden tiles may show wrong letters, so the test of their
    // print is suspended.
    const bool tippen_laeuft = loesung_.laeuft || s_.ergebnis_art != 1;
    for (int l = 1; l <= 4; ++l)
      for (int c = 0; c < 12; ++c) {
        char p = an(puzzlezeile(s_, l, s_.runde), c), z = an(s_.tafelzeile[l], c);
        const std::string& kachel = f1_.bild1[static_cast<std::size_t>(12 * (l - 1) + c)].gedruckt;
        bool ok = p == ' ' ? z == '-' : p == '-' ? z == '/' : z == '.' || z == p;
        if (!ok)
          verstoss("Tafel zeigt '" + utf8(std::string(1, z)) + "' statt '" + utf8(std::string(1, p)) +
                         "' (Zeile " + std::to_string(l) + ")");
        if (z == '.' && ist_konsonant(p)) ++versteckt;
        if (z == '.' && !kachel.empty() && kachel != std::string(1, p) && !tippen_laeuft && !sp_.ergebnis.sichtbar)
          verstoss("Kachel zeigt '" + utf8(kachel) + "', das nicht im Rätsel steht");
        if (z != '.' && z != '-' && z != '/' && kachel != std::string(1, z))
          verstoss("Aufgedeckter Buchstabe fehlt auf der Kachel");
      }
    // The game keeps its own count of hidden consonants; counting them from the board catches a
    // letter revealed without the count going down, or the reverse.
    if (versteckt != s_.rest_konsonanten[s_.runde])
      verstoss("rest_konsonanten " + std::to_string(s_.rest_konsonanten[s_.runde]) + ", verdeckt " +
                     std::to_string(versteckt));
  }

  void knoepfe_pruefen() {
    auto irgendein = [](const auto& k) {
      return std::any_of(k.begin(), k.end(), [](const Knopf& b) { return b.aktiv; });
    };
    if (irgendein(f1_.buchst) && !f1_.zeit2.aktiv && !sp_.ablauf.wartet())
      verstoss("Konsonanten wählbar ohne Auswahlzeit");
    if (irgendein(f1_.vokalfeld) && !sp_.ablauf.wartet()) verstoss("Vokale wählbar, ohne dass gekauft wird");
    // During a wait the buttons may be between two states, so ownership is tested only at rest
    // with the main window in front.
    if (sp_.ablauf.wartet() || !f1_.sichtbar || sp_.ergebnis.sichtbar) return;
    // At rest: the buttons belong to the player to move.
    if (computername_am_zug(sp_) && s_.opt_computergegner == 1) {
      if (s_.comp_bereit == 1 && (f1_.drehen.aktiv || f1_.kaufen.aktiv || f1_.loesen.aktiv))
        verstoss("Knöpfe frei, während der Computer spielt");
      // At rest this timer is what makes the computer move; if it stood still, the game would stop
      // there.
      if (!f1_.zeit1.aktiv) verstoss("Der Computer ist am Zug, aber sein Zeitgeber steht");
    } else if (mensch_am_zug()) {
      // Solving must be open to a person at each turn. Spinning may be locked only when no
      // consonant is left to find.
      if (!f1_.loesen.aktiv || (!f1_.drehen.aktiv && s_.rest_konsonanten[s_.runde] > 0))
        verstoss("Ein Mensch ist am Zug, aber Drehen oder Lösen ist gesperrt");
      if (f1_.kaufen.aktiv && s_.rundenpunkte[s_.am_zug] < s_.vokalpreis)
        verstoss("Kaufen frei ohne genug Rundengeld");
    }
  }

  void superbrett_pruefen() {
    // The crossword is kept as puzzle 4 and the bonus puzzle as 5. Unlike in the normal rounds, a
    // blank may also stand on the board as a blank.
    int slot = bonusrunde_laeuft(f2_) ? 5 : 4;
    for (int l = 1; l <= 4; ++l)
      for (int c = 0; c < 12; ++c) {
        char p = an(puzzlezeile(s_, l, slot), c), z = an(s_.tafelzeile[l], c);
        bool ok = p == ' ' ? z == '-' || z == ' ' : z == '.' || z == p;
        if (!ok) verstoss("Superspieltafel zeigt '" + utf8(std::string(1, z)) + "'");
      }
  }

  // Ten lines, best first.
  void hiscore_pruefen() {
    std::string inhalt = t_.lesen(hiscore_datei);
    std::vector<long long> punkte;
    std::size_t anfang = 0;
    while (anfang < inhalt.size()) {
      std::size_t ende = inhalt.find("\r\n", anfang);
      if (ende == std::string::npos) verstoss("tafel.hi endet nicht mit CR LF");
      std::string zeile = inhalt.substr(anfang, ende - anfang);
      // The last comma is searched for, since the quoted part may hold commas itself. It must
      // directly follow a closing quote, and the test for position 0 comes before the look at the
      // character in front of it.
      std::size_t komma = zeile.rfind(',');
      if (zeile.empty() || zeile[0] != '"' || komma == std::string::npos || komma == 0 || zeile[komma - 1] != '"')
        verstoss("tafel.hi: Zeile \"" + utf8(zeile) + "\"");
      punkte.push_back(std::stoll(zeile.substr(komma + 1)));
      anfang = ende + 2;
    }
    if (punkte.size() != 10) verstoss("tafel.hi hat " + std::to_string(punkte.size()) + " Zeilen");
    // Read backwards the points must rise, so from the top they fall; equal scores are allowed.
    if (!std::is_sorted(punkte.rbegin(), punkte.rend())) verstoss("tafel.hi ist nicht absteigend sortiert");
  }

  std::mt19937_64 zufall_;
  long erstes_;
  std::string daten_;
  // Declared before the references below, which the constructor binds into it; members are
  // initialised in order of declaration.
  sim::SimSpiel t_;
  Spiel& sp_;
  Spielstand& s_;
  Form1& f1_;
  Form2& f2_;
  Bilanz* b_ = nullptr;
  bool spur_ = std::getenv("DAUERLAUF_SPUR") != nullptr;
  std::string letzte_spur_;
  bool superspiel_gesehen_ = false, bonus_gesehen_ = false;

  // Games begun in this session, counted in spiel_beginnt; spielnummer turns it into the overall
  // number.
  long begonnen_ = 0;
  bool neu_ = false;
  std::int16_t letzte_spielnummer_ = 0;
  double spielbeginn_ = 0, beschaeftigt_bis_ = 0;
  Stand stand_;
  Loesung loesung_;
  // unterbrochen_ is set while the hiscore list lies over a game in mid-step; pruefen then just
  // takes the money as it finds it.
  bool wahl_entschieden_ = false, auszeit_ = false, unterbrochen_ = false;
};

}  // namespace

// Returns the first finding and plays no further session, or nothing if all games pass. Without a
// bilanz the counts go to a local one and are dropped.
std::optional<Befund> spielen(std::uint64_t saat, long von, long bis, const std::string& daten,
                              Bilanz* bilanz) {
  Bilanz leer;
  // Starts at the session that holds von, not at von itself, because a game depends on those
  // before it in its session. With ten games per session, von 25 starts at 21, and games 21 to 24
  // are played and counted too.
  for (long erste = (von - 1) / spiele_je_sitzung * spiele_je_sitzung + 1; erste <= bis; erste += spiele_je_sitzung) {
    // The seed depends only on saat and the session's first game, so a failing game comes out the
    // same whatever range is asked for.
    Sitzung sitzung(mischen(saat ^ mischen(static_cast<std::uint64_t>(erste))), erste, daten);
    if (auto b = sitzung.spielen(std::min(bis, erste + spiele_je_sitzung - 1), bilanz ? *bilanz : leer)) return b;
  }
  return std::nullopt;
}

}  // namespace zauber::dauerlauf
