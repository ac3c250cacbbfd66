/*
 * Simulates the window system, the sound device and a working directory for one game. The clock
 * zeit moves only in schlafen() and blockieren(), and ereignisse_verarbeiten() then runs the
 * scripted inputs that are due from a queue sorted by time. Dialogs take their answers from queues
 * filled beforehand; an empty one fails the test and throws EndlosesWarten instead of hanging.
 * SimSpiel ties these parts to a Spiel, and laufen_bis() alternates events, timers and sleep.
 */
#include "sim/sim_fenstersystem.h"

#include "services/datei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "game/text.h"

namespace zauber::sim {

std::string u(const std::string& cp) { return utf8(cp); }

// Logging and the hook come before the checks, so commands that fail are recorded too. Zero means
// success.
int SimKlang::senden(const std::string& befehl) {
  log.push_back(befehl);
  if (bei_befehl) bei_befehl(befehl);
  if (!geraet) return 263;
  Medienbefehl b = befehl_zerlegen(befehl);
  if (b.verb == "open") {
    if (offen[b.alias]) return 289;  // already open: the old device stays
    if (!std::filesystem::exists(b.ziel)) return 275;
    offen[b.alias] = true;
    return 0;
  }
  // Asking with [] adds an unknown alias as closed, so a command to a device that was not opened
  // ends here.
  if (!offen[b.alias]) return 263;
  if (b.verb == "close") offen[b.alias] = false;
  return 0;
}

double SimKlang::laenge(const std::string& alias) {
  if (!geraet || !offen[alias]) return 0;
  auto it = laengen.find(alias);
  // An open cue without a listed length counts as half a second.
  return it == laengen.end() ? 0.5 : it->second;
}

std::vector<std::string> SimKlang::abgespielt() const {
  std::vector<std::string> aus;
  for (const auto& l : log)
    if (!l.starts_with("open ") && !l.starts_with("close ")) aus.push_back(l);
  return aus;
}

void SimFenstersystem::eingabe(std::function<void()> aktion, double nach) {
  // Counts from the last queued input, or from now if that is later. At time 10 with an empty
  // queue, two calls with 0.5 land at 10.5 and 11.
  double ab = eingaben_.empty() ? zeit : std::max(zeit, eingaben_.back().zeitpunkt);
  eingaben_.push_back({ab + nach, std::move(aktion)});
}

void SimFenstersystem::eingabe_um(double zeitpunkt, std::function<void()> aktion) {
  // upper_bound places the input behind those of the same time, which keeps the queue sorted and
  // equal times in order of arrival.
  auto it = std::upper_bound(eingaben_.begin(), eingaben_.end(), zeitpunkt,
                             [](double t, const Eingabe& e) { return t < e.zeitpunkt; });
  eingaben_.insert(it, {zeitpunkt, std::move(aktion)});
}

void SimFenstersystem::ereignisse_verarbeiten() {
  if (nachfuehren) nachfuehren();
  if (bei_verarbeiten) bei_verarbeiten();
  // Stops a game that keeps processing events without reaching an end.
  if (++schritte_ > 5'000'000) throw EndlosesWarten{"mehr als 5 Millionen Schritte"};
  while (!eingaben_.empty() && eingaben_.front().zeitpunkt <= zeit) {
    // The action is moved out and removed before it runs, because it may queue more input or
    // process events itself; otherwise it could run twice.
    auto aktion = std::move(eingaben_.front().aktion);
    eingaben_.pop_front();
    if (ausloesen)
      ausloesen(aktion);
    else
      aktion();
  }
}

void SimFenstersystem::schlafen(double bis) {
  if (nachfuehren) nachfuehren();
  if (bei_schlafen) bei_schlafen(bis);
  double naechste = eingaben_.empty() ? nie : eingaben_.front().zeitpunkt;
  // Sleeps to the deadline or the next input, whichever is earlier: at time 3 with bis = 8 and an
  // input at 5, the clock goes to 5. If both are nie, nothing could wake the game.
  double ziel = std::min(bis, naechste);
  if (ziel == nie) {
    ADD_FAILURE() << "Das Spiel wartet auf eine Eingabe, die nie kommt (kein Zeitgeber aktiv, "
                     "keine Eingabe mehr im Drehbuch).";
    throw EndlosesWarten{"keine Eingabe und kein Zeitgeber"};
  }
  zeit = std::max(zeit, ziel);
}

void SimFenstersystem::blockieren(double sekunden) {
  if (nachfuehren) nachfuehren();
  // Input that arrives during the wait is delivered after it, in order.
  zeit += sekunden;
  // Blocking for 2 seconds at time 10 moves an input from 11 to 12 and leaves one at 13, so the
  // queue stays sorted.
  for (auto& e : eingaben_) e.zeitpunkt = std::max(e.zeitpunkt, zeit);
}

Antwort SimFenstersystem::meldung(const std::string& text, const std::string& titel, Knoepfe knoepfe,
                                  Symbol symbol) {
  if (nachfuehren) nachfuehren();
  meldungen.push_back({text, titel, knoepfe, symbol});
  if (bei_meldung) bei_meldung(meldungen.back());
  // A box with only an OK button returns here and uses up no scripted answer.
  if (knoepfe == Knoepfe::ok) return Antwort::ok;
  if (antworten.empty()) {
    ADD_FAILURE() << "Frage ohne vorbereitete Antwort: " << utf8(text);
    throw EndlosesWarten{"Frage ohne Antwort"};
  }
  Antwort a = antworten.front();
  antworten.pop_front();
  return a;
}

namespace {

// An empty queue is an error in the script. For the dialogs, a queued empty optional is a valid
// answer and means cancel.
template <class T>
T antwort_holen(std::deque<T>& antworten, const char* was) {
  if (antworten.empty()) {
    ADD_FAILURE() << was << " ohne vorbereitete Antwort";
    throw EndlosesWarten{was};
  }
  T a = std::move(antworten.front());
  antworten.pop_front();
  return a;
}

}  // namespace

std::optional<Dateiwahl> SimFenstersystem::datei_waehlen(const Dateiauswahl& a) {
  dateidialoge.push_back(a);
  // Like a real skin: the player picks a file as the file system spells it.
  auto gewaehlt = antwort_holen(dateiantworten, "Dateiauswahl");
  if (!gewaehlt) return std::nullopt;
  return dateiwahl({*gewaehlt});
}

std::optional<Farbe> SimFenstersystem::farbe_waehlen(Farbe anfang) {
  farbdialoge.push_back(anfang);
  return antwort_holen(farbantworten, "Farbauswahl");
}

int SimFenstersystem::bild_pruefen(const std::string& pfad) {
  // An entry in bildfehler decides the result without a look at the disk, even if its value is 0.
  auto it = bildfehler.find(pfad);
  if (it != bildfehler.end()) return it->second;
  std::error_code ec;
  // Like the real skin: the game's Windows-1252 name, spelt for the file system.
  return std::filesystem::is_regular_file(nativer_pfad(systempfad(pfad)), ec) ? 0 : 53;
}

std::string SimFenstersystem::arbeitsverzeichnis() { return anzeigepfad(zauber::arbeitsverzeichnis().name); }

bool SimFenstersystem::arbeitsverzeichnis_setzen(const std::string& pfad) {
  return zauber::arbeitsverzeichnis_setzen(systempfad(pfad));
}

SimSpiel::SimSpiel() {
  namespace dfs = std::filesystem;
  altes_verzeichnis_ = dfs::current_path().string();
  // The process id keeps test programs running side by side apart, and the counter separates
  // several games within one test.
  static int zaehler = 0;
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  // Names of parameterised tests contain slashes, which would otherwise act as directory
  // separators.
  std::replace(name.begin(), name.end(), '/', '_');
  verzeichnis = (dfs::temp_directory_path() / ("zauber-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(++zaehler) + "-" + name))
                    .string();
  dfs::remove_all(verzeichnis);
  dfs::create_directories(verzeichnis);
  // The game is created only after the change of directory, so relative paths lead into the fresh
  // one from the start.
  dfs::current_path(verzeichnis);
  spiel = std::make_unique<Spiel>(fs, klang);
  // The hooks capture this, so the object must stay where it was built.
  fs.ausloesen = [this](const std::function<void()>& h) { spiel->ablauf.ereignis(h); };
  fs.nachfuehren = [this] { hinweise_nachfuehren(*spiel); };
}

SimSpiel::~SimSpiel() {
  std::error_code ec;
  // Leaves the directory before deleting it. The error codes keep both calls from throwing file
  // system errors out of the destructor.
  std::filesystem::current_path(altes_verzeichnis_, ec);
  std::filesystem::remove_all(verzeichnis, ec);
}

void SimSpiel::ereignis(const std::function<void()>& handler) { spiel->ablauf.ereignis(handler); }

void SimSpiel::laufen_bis(const std::function<bool()>& bedingung, double hoechstens) {
  double ende = fs.zeit + hoechstens;
  Ablauf& a = spiel->ablauf;
  while (!bedingung() && !fs.beendet) {
    fs.ereignisse_verarbeiten();
    a.zeitgeber_ausfuehren();
    // Events and timers may have met the condition, so it is checked again before the clock moves
    // on. The time limit is checked after them, which lets whatever is due at the last moment
    // still run.
    if (bedingung() || fs.beendet) break;
    if (fs.zeit >= ende) {
      ADD_FAILURE() << "Bedingung nach " << hoechstens << " s simulierter Zeit nicht erreicht";
      return;
    }
    fs.schlafen(std::min(ende, a.naechster_zeitgeber()));
  }
}

void SimSpiel::datei(const std::string& name, const std::string& inhalt) {
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  // Binary mode keeps the bytes unchanged.
  std::ofstream(nativer_pfad({name}), std::ios::binary) << inhalt;
}

std::string SimSpiel::lesen(const std::string& name) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream ein(nativer_pfad({name}), std::ios::binary);
  std::stringstream ss;
  ss << ein.rdbuf();
  return ss.str();
}

}  // namespace zauber::sim
