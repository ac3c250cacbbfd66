/*
 * Runs the command line of the puzzle tool: it translates text sources into the game's record
 * files, checks sources or record files, and prints files or single phrases as they stand on the
 * board. ausfuehren parses the arguments into an Aufruf and hands it to one command function,
 * whose return value is the exit code. For checking, sources and record files both become a
 * Bestand, entries of one kind with the Bericht that collects their messages, so the same rules
 * serve both. Checks must finish filling a Bericht before it is printed, because the counting step
 * still adds to it.
 */
#include "raetsel/befehle.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include "game/raetselsatz.h"
#include "game/text.h"
#include "raetsel/dateien.h"
#include "raetsel/kreuzwort.h"
#include "raetsel/lektorat.h"
#include "raetsel/normal.h"
#include "raetsel/quelltext.h"
#include "raetsel/setzen.h"
#include "raetsel/woerterbuch.h"
#include "raetsel/zeichen.h"

namespace zauber::raetsel {
namespace {

namespace fs = std::filesystem;

// The two extensions differ in case, which matters on a case-sensitive file system: these are the
// exact names written into a target folder.
constexpr const char* name_normal = "WOERTER3.dat";
constexpr const char* name_superspiel = "SUPERSP3.DAT";

constexpr const char* hilfe_text =
    "zauber-raetsel – Raetseldateien für Zaubertafel schreiben und prüfen\n"
    "\n"
    "  zauber-raetsel uebersetzen QUELLORDNER ZIELORDNER\n"
    "      liest QUELLORDNER/normal/*.txt und QUELLORDNER/superspiel/*.txt und schreibt\n"
    "      ZIELORDNER/WOERTER3.dat und ZIELORDNER/SUPERSP3.DAT\n"
    "  zauber-raetsel uebersetzen QUELLE.txt ZIEL.dat [--normal | --superspiel]\n"
    "      eine eigene Quelldatei (oder einen Ordner mit .txt-Dateien) übersetzen\n"
    "  zauber-raetsel pruefen PFAD ... [--normal | --superspiel] [--ohne-hinweise]\n"
    "                 [--statistik] [--woerterbuch DATEI.dic]\n"
    "      prüft Quellordner, Quelldateien (.txt) und Raetseldateien (jeder Name),\n"
    "      auch Rechtschreibung, fast doppelte Sätze und Kategorien; --statistik\n"
    "      zeigt, wie sich die Rätsel auf Kategorien und Längen verteilen\n"
    "  zauber-raetsel zeigen DATEI [--normal | --superspiel] [--quelle]\n"
    "      zeigt eine Raetseldatei Satz für Satz; mit --quelle im Quellformat\n"
    "  zauber-raetsel setzen \"SATZ\" ...\n"
    "      zeigt, wie ein Satz auf der Tafel (4 Zeilen zu 12 Zeichen) steht\n"
    "\n"
    "--normal und --superspiel geben die Art einer Datei vor, wenn sie sich nicht\n"
    "von selbst erkennen lässt. Ende mit 0: alles gut, 1: Fehler in den Rätseln,\n"
    "2: falscher Aufruf oder Datei nicht lesbar.\n";

// offen means that neither --normal nor --superspiel was given, so the content decides. It occurs
// only as a request; a Bestand or Raetseldatei that has been read carries one of the other two.
enum class Art { offen, normal, superspiel };

struct Aufruf {
  std::string befehl;
  std::vector<std::string> pfade;
  Art art = Art::offen;
  bool hinweise = true;
  bool quelle = false;
  bool statistik = false;
  std::string woerterbuch;  // empty: the system's German dictionary
};

// The lambda takes unsigned char because std::tolower is undefined for the negative values that
// bytes above 0x7F have where char is signed.
std::string kleingeschrieben(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool ist_textdatei(const fs::path& p) { return kleingeschrieben(p.extension().string()) == ".txt"; }

// A crossword source opens with "W <number>"; anything else is a normal source.
Art quellart(std::string_view inhalt) {
  // Only the first line handed over by quellzeilen counts; entschieden makes the callback ignore
  // the rest. "W 1 3 KIWI" has a blank after the W and then a digit, so it is a crossword, as is a
  // line opening with S in that form. "WALD UND WIESE" fails at its second character and stays
  // normal.
  Art art = Art::normal;
  bool entschieden = false;
  quellzeilen(inhalt, [&](std::string_view z, int) {
    if (entschieden) return;
    entschieden = true;
    auto rest = ohne_rand(z.substr(1));
    if ((z[0] == 'W' || z[0] == 'S') && z.size() > 1 && (z[1] == ' ' || z[1] == '\t') && !rest.empty() &&
        rest[0] >= '0' && rest[0] <= '9')
      art = Art::superspiel;
  });
  return art;
}

// A crossword record keeps its four positions as small 16-bit numbers, so
// every high byte is zero; a 60-byte text record has no zero bytes at all.
// Only when the content leaves it open does the file name decide.
Art datart(std::string_view bytes, const fs::path& p) {
  // The positions are the last eight bytes of a 152-byte record, low byte first, so their high
  // bytes lie at 145, 147, 149 and 151. One non-zero byte there in any complete record rules the
  // crossword out, and a file shorter than one record never qualifies.
  const auto n = bytes.size() / superspiel_satzlaenge;
  bool positionen = n > 0;
  for (std::size_t i = 0; i < n && positionen; ++i)
    for (std::size_t k = 0; k < 4; ++k)
      if (bytes[i * superspiel_satzlaenge + 145 + 2 * k] != 0) positionen = false;
  if (positionen) return Art::superspiel;
  if (!bytes.empty() && bytes.size() % normal_satzlaenge == 0 && bytes.find('\0') == std::string_view::npos)
    return Art::normal;
  // Reached by empty or damaged files. After the name, the length gets a say: 304 bytes are two
  // crossword records but no multiple of 60, so they count as superspiel. An empty file without
  // "super" in its name ends up as normal.
  auto name = kleingeschrieben(p.filename().string());
  if (name.find("super") != std::string::npos) return Art::superspiel;
  if (bytes.size() % normal_satzlaenge != 0 && bytes.size() % superspiel_satzlaenge == 0) return Art::superspiel;
  return Art::normal;
}

// One set of puzzles that ends up in one file.
struct Bestand {
  Art art = Art::normal;
  std::string ort;  // the folder or file, for the summary
  // art says which of the two lists is filled; the other stays empty.
  std::vector<Normaleintrag> normal;
  std::vector<Kreuzeintrag> kreuz;
  Bericht bericht;
  // Tells a set that received a source, even one without a single puzzle, from one that was never
  // touched. quellen_sammeln passes on only the former when it sorts a mixed folder.
  bool gelesen = false;
};

void quelle_einlesen(const fs::path& p, std::string_view inhalt, Bestand& z) {
  // z.art must be set before the call, since it alone picks the parser. Faults in the text go into
  // z.bericht and do not stop the reading.
  if (z.art == Art::superspiel)
    kreuz_quelle_lesen(inhalt, p.string(), z.kreuz, z.bericht);
  else
    normal_quelle_lesen(inhalt, p.string(), z.normal, z.bericht);
  z.gelesen = true;
}

// Sources found under `p`: a folder with normal/ and superspiel/, a folder of
// .txt files or a single .txt file. False with a message if there are none.
bool quellen_sammeln(const fs::path& p, Art vorgabe, std::vector<Bestand>& aus, std::string& fehler) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) {
    // Set as soon as one of the two subfolders exists. The folder then fixes the kind, a given
    // --normal or --superspiel is not consulted, and .txt files lying directly in p are not read.
    bool wurzel = false;
    for (auto [unter, art] : {std::pair{"normal", Art::normal}, std::pair{"superspiel", Art::superspiel}}) {
      auto ordner = p / unter;
      if (!fs::is_directory(ordner, ec)) continue;
      wurzel = true;
      Bestand z;
      z.art = art;
      z.ort = ordner.string();
      auto dateien = textdateien(ordner);
      // An empty subfolder is an error in the report and not a failed call, so the other subfolder
      // is still read and checked.
      if (dateien.empty()) z.bericht.fehler(z.ort, "Der Ordner enthält keine .txt-Dateien.");
      for (const auto& d : dateien) {
        auto inhalt = datei_lesen(d, fehler);
        if (!inhalt) return false;
        quelle_einlesen(d, *inhalt, z);
      }
      z.gelesen = true;
      aus.push_back(std::move(z));
    }
    if (wurzel) return true;
    auto dateien = textdateien(p);
    if (dateien.empty()) {
      fehler = "Im Ordner „" + p.string() + "“ stehen weder die Ordner normal/ und superspiel/ noch .txt-Dateien.";
      return false;
    }
    // A flat folder may mix both kinds, so each file is sorted by its own content unless the
    // caller gave the kind. Up to two sets come out of it.
    Bestand normal, kreuz;
    normal.ort = p.string() + " (normale Runden)";
    kreuz.art = Art::superspiel;
    kreuz.ort = p.string() + " (Superspiel)";
    for (const auto& d : dateien) {
      auto inhalt = datei_lesen(d, fehler);
      if (!inhalt) return false;
      auto art = vorgabe != Art::offen ? vorgabe : quellart(*inhalt);
      quelle_einlesen(d, *inhalt, art == Art::superspiel ? kreuz : normal);
    }
    for (auto* z : {&normal, &kreuz})
      if (z->gelesen) aus.push_back(std::move(*z));
    return true;
  }
  auto inhalt = datei_lesen(p, fehler);
  if (!inhalt) return false;
  Bestand z;
  z.art = vorgabe != Art::offen ? vorgabe : quellart(*inhalt);
  z.ort = p.string();
  quelle_einlesen(p, *inhalt, z);
  aus.push_back(std::move(z));
  return true;
}

std::string zahl(int n) { return std::to_string(n); }

// Duplicates, counts and the puzzle-choice rule; the summary lines. A file
// too small for the game's choice is an error to the checker, but the
// compiler still writes it: a player's own file grows a few puzzles at a time.
std::vector<std::string> auswerten(Bestand& z, Stufe zu_wenige = Stufe::Fehler) {
  // Adds messages to z.bericht as well as returning the summary, so it has to run before the
  // report is printed or its errors are counted. zu_wenige is the level at which too small a stock
  // is reported.
  auto& b = z.bericht;
  std::vector<std::string> zeilen;
  if (z.art == Art::superspiel) {
    int n = kreuz_bestand(z.kreuz, b);
    kreuz_auswahl_pruefen(n, z.ort, b, zu_wenige);
    zeilen.push_back(zahl(n) + " Kreuzworträtsel.");
    // The 11 in the text is written out while the test uses zuletzt_superspiel, so both have to
    // change together. The 23 in the text for normal puzzles is tied to its two constants in the
    // same way.
    zeilen.push_back(std::string("Rätselauswahl: ") + (n > zuletzt_superspiel ? "genug" : "zu wenig") +
                     " für das Spiel (nötig sind mindestens 11).");
    return zeilen;
  }
  auto n = normal_bestand(z.normal, b);
  normal_auswahl_pruefen(n, z.ort, b, zu_wenige);
  zeilen.push_back(zahl(n.raetsel) + " Rätsel in " + zahl(static_cast<int>(n.kategorien.size())) +
                   " Kategorien; für die Runden (mindestens 11 Zeichen): " + zahl(n.runde) +
                   ", Bonusrätsel (eine Zeile): " + zahl(n.bonus) + ", davon für beides: " + zahl(n.beides) + ".");
  std::string kat = "Kategorien:";
  for (const auto& [name, anzahl] : n.kategorien) {
    auto stueck = " " + name + " " + zahl(anzahl) + ",";
    // Wraps the list at 78 bytes. A new line starts with one blank and each piece brings its own,
    // which indents continuation lines by two.
    if (kat.size() + stueck.size() > 78) {
      zeilen.push_back(kat);
      kat = " ";
    }
    kat += stueck;
  }
  if (!n.kategorien.empty()) {
    // The last thing appended is a piece ending in a comma, and that comma goes. Without
    // categories there is no such piece, hence the check above.
    kat.pop_back();
    zeilen.push_back(kat);
  }
  bool genug = n.runde >= zuletzt_normal + rundenraetsel_je_spiel && n.bonus >= noetige_bonusraetsel(n);
  zeilen.push_back(std::string("Rätselauswahl: ") + (genug ? "genug" : "zu wenig") +
                   " für das Spiel (nötig sind mindestens 23 für die Runden und " + zahl(noetige_bonusraetsel(n)) +
                   " Bonusrätsel).");
  return zeilen;
}

void melden(const Bericht& b, std::ostream& aus, bool hinweise) {
  for (const auto& m : b.meldungen()) {
    // Only hints can be silenced; warnings and errors are printed whatever hinweise says.
    if (m.stufe == Stufe::Hinweis && !hinweise) continue;
    aus << als_zeile(m) << '\n';
  }
}

std::string art_text(Art a) {
  return a == Art::superspiel ? "Kreuzworträtsel des Superspiels (152 Bytes je Satz)"
                              : "Rätsel der normalen Runden (60 Bytes je Satz)";
}

// A puzzle file as the game reads it: its kind, its records, and what does not fit.
struct Raetseldatei {
  Art art = Art::normal;
  std::string bytes;
  std::size_t saetze = 0;  // complete records
};

bool raetseldatei_laden(const fs::path& p, Art vorgabe, Raetseldatei& d, std::string& fehler) {
  auto bytes = datei_lesen(p, fehler);
  if (!bytes) return false;
  d.bytes = std::move(*bytes);
  // The kind must be settled before the records are counted, because it gives the record length.
  // The division drops an incomplete record at the end, which laenge_melden reports.
  d.art = vorgabe != Art::offen ? vorgabe : datart(d.bytes, p);
  d.saetze = d.bytes.size() / (d.art == Art::superspiel ? superspiel_satzlaenge : normal_satzlaenge);
  return true;
}

void laenge_melden(const Raetseldatei& d, const std::string& ort, Bericht& b) {
  const auto laenge = d.art == Art::superspiel ? superspiel_satzlaenge : normal_satzlaenge;
  if (d.bytes.empty()) {
    b.fehler(ort, "Die Datei ist leer.");
    return;
  }
  // For example, 125 bytes of normal puzzles leave 125 % 60 = 5 bytes over after two complete
  // records. The number of records the game counts comes from satzanzahl and not from d.saetze.
  if (auto rest = d.bytes.size() % laenge) {
    b.fehler(ort, "Die Dateilänge von " + std::to_string(d.bytes.size()) + " Bytes ist kein Vielfaches von " +
                      std::to_string(laenge) + ": am Ende stehen " + std::to_string(rest) +
                      " Bytes eines unvollständigen Satzes (das Spiel zählt " +
                      std::to_string(satzanzahl(d.bytes.size(), laenge)) + " Sätze).");
  }
}

// Returns a view into d.bytes, valid only while d lives unchanged. i counts from 0 and must be
// below d.saetze: record 1 of a normal file is bytes 60 to 119.
std::string_view satz(const Raetseldatei& d, std::size_t i) {
  const auto laenge = d.art == Art::superspiel ? superspiel_satzlaenge : normal_satzlaenge;
  return std::string_view(d.bytes).substr(i * laenge, laenge);
}

Bestand datei_bestand(const Raetseldatei& d, const std::string& ort) {
  Bestand z;
  auto& b = z.bericht;
  z.art = d.art;
  z.ort = ort;
  laenge_melden(d, ort, b);
  // Only records that pass their check enter the list, so counts, duplicates and spelling look at
  // sound records alone. The others leave just their messages, numbered from 1.
  for (std::size_t i = 0; i < d.saetze; ++i) {
    auto wo = ort + ": Satz " + std::to_string(i + 1);
    if (d.art == Art::superspiel) {
      auto r = superspiel_entpacken(satz(d, i));
      if (kreuz_satz_pruefen(r, wo, b)) z.kreuz.push_back({r, wo, {}, {}});
    } else {
      auto r = normal_entpacken(satz(d, i));
      if (normal_satz_pruefen(r, wo, b)) z.normal.push_back({r, wo});
    }
  }
  return z;
}

// What the editorial checks found in one set, for its summary.
struct Lektorat {
  int woerter = 0, unbekannt = 0, erlaubt = 0, zusammengesetzt = 0;
  // Stays false when there is no dictionary, and the summary then leaves out its spelling line
  // instead of showing zeros.
  bool geprueft = false;
};

struct Gepruefter {
  std::string kopf;
  Bestand z;
  Lektorat lektorat;
};

// Messages first, then the counts, then the tally of the messages.
void zusammenfassen(Gepruefter& g, const Aufruf& a, std::ostream& aus) {
  auto& z = g.z;
  // Must come before melden, since counting the set adds its own messages to the report.
  auto zeilen = auswerten(z);
  melden(z.bericht, aus, a.hinweise);
  for (const auto& zeile : zeilen) aus << zeile << '\n';
  if (const auto& l = g.lektorat; l.geprueft)
    aus << "Rechtschreibung: " << l.woerter << (l.woerter == 1 ? " Wort, davon " : " Wörter, davon ") << l.unbekannt << " nicht im Wörterbuch, " << l.erlaubt
        << " aus erlaubt.txt, " << l.zusammengesetzt << " als Zusammensetzung bekannter Wörter.\n";
  if (a.statistik) {
    auto tabelle = z.art == Art::superspiel ? kreuz_statistik(z.kreuz) : normal_statistik(z.normal);
    for (const auto& zeile : tabelle) aus << zeile << '\n';
  }
  // Counts the whole report, so hints suppressed by --ohne-hinweise still appear in the tally.
  int w = z.bericht.anzahl(Stufe::Warnung), h = z.bericht.anzahl(Stufe::Hinweis);
  aus << "Ergebnis: " << z.bericht.anzahl(Stufe::Fehler) << " Fehler, " << w << (w == 1 ? " Warnung, " : " Warnungen, ")
      << h << (h == 1 ? " Hinweis.\n" : " Hinweise.\n");
}

// The lists of allowed words and known categories belong to the puzzles:
// beside a checked file or folder, in its raetsel/ folder, or one folder up.
std::optional<fs::path> liste_suchen(const std::vector<std::string>& pfade, const char* name) {
  std::error_code ec;
  for (const auto& pfad : pfade) {
    // Made absolute first, because the parent path of a bare file name such as WOERTER3.dat is
    // empty and would give no folder to go up from.
    auto p = fs::absolute(pfad, ec);
    if (ec) continue;
    auto ordner = fs::is_directory(p, ec) ? p : p.parent_path();
    // The first hit wins, in the order of the given paths. For the folder raetsel/normal the
    // places are raetsel/normal, raetsel/normal/raetsel and raetsel itself.
    for (const auto& k : {ordner / name, ordner / "raetsel" / name, ordner.parent_path() / name})
      if (fs::is_regular_file(k, ec)) return k;
  }
  return std::nullopt;
}

// A list that is missing or unreadable leaves its check out; the run goes on.
std::optional<std::set<std::string>> liste_laden(const Aufruf& a, const char* name, const char* ohne,
                                                 std::string& datei, std::ostream& aus) {
  // The report of a missing or unreadable list ends with ohne, which says what happens without it.
  // datei is set only on success, so an empty name tells the caller that no list was loaded.
  auto p = liste_suchen(a.pfade, name);
  if (!p) {
    aus << "Hinweis: Keine " << name << " gefunden (neben den geprüften Dateien, in raetsel/ oder im Ordner darüber); "
        << ohne << ".\n";
    return std::nullopt;
  }
  std::string fehler;
  auto inhalt = datei_lesen(*p, fehler);
  if (!inhalt) {
    aus << "Hinweis: " << fehler << " " << ohne << ".\n";
    return std::nullopt;
  }
  datei = p->string();
  return liste_lesen(*inhalt);
}

// Spelling, near-duplicates and categories over everything read in this run.
void lektorat(std::vector<Gepruefter>& alle, const Aufruf& a, std::ostream& aus) {
  Woerterbuch buch(a.woerterbuch);
  std::string erlaubt_datei, kategorien_datei;
  std::set<std::string> erlaubt;
  // The allowed words matter only to the spelling check, so they are not even looked for without a
  // dictionary. The categories do not depend on it and are loaded either way.
  if (!buch.bereit()) {
    aus << "Hinweis: " << buch.grund() << "; die Rechtschreibung wird nicht geprüft.\n";
  } else if (auto l = liste_laden(a, "erlaubt.txt", "jedes Wort muss im Wörterbuch stehen", erlaubt_datei, aus)) {
    erlaubt = std::move(*l);
  }
  auto kategorien = liste_laden(a, "kategorien.txt", "die Kategorien werden nicht verglichen", kategorien_datei, aus);
  if (buch.bereit())
    aus << "Wörterbuch: " << buch.name()
        << (erlaubt_datei.empty() ? std::string() : ", erlaubte Wörter: " + erlaubt_datei) << '\n';

  Rechtschreibung rs(buch, std::move(erlaubt));
  std::vector<Fundstelle> saetze;
  for (auto& g : alle) {
    // rs keeps running totals over all sets, so each set's share is the difference: with 40 words
    // before it and 65 after, it had 25.
    const Lektorat vorher{rs.woerter, rs.unbekannt, rs.erlaubt, rs.zusammengesetzt};
    auto& b = g.z.bericht;
    for (const auto& e : g.z.kreuz) rs.kreuz_pruefen(e, b);
    for (const auto& e : g.z.normal) {
      auto satz = satz_aus_zeilen(e.satz.zeile);
      rs.satz_pruefen(satz, e.ort, b);
      // Keeps a pointer to the report inside alle. alle must therefore not grow or be reordered
      // until fast_doppelte_pruefen has used it.
      saetze.push_back({satz, e.ort, &b});
    }
    if (kategorien && g.z.art == Art::normal) kategorien_pruefen(g.z.normal, *kategorien, kategorien_datei, b);
    g.lektorat = {rs.woerter - vorher.woerter, rs.unbekannt - vorher.unbekannt, rs.erlaubt - vorher.erlaubt,
                  rs.zusammengesetzt - vorher.zusammengesetzt, buch.bereit()};
  }
  // Runs after the loop so that phrases from different files are compared with each other too. It
  // can still add messages to any of the reports, which is why printing waits for it.
  fast_doppelte_pruefen(saetze);
}

int pruefen(const Aufruf& a, std::ostream& aus, std::ostream& err) {
  if (a.pfade.empty()) {
    err << "pruefen: welche Datei oder welchen Ordner? (zauber-raetsel hilfe)\n";
    return ende_aufruf;
  }
  int ende = ende_gut;
  // Everything is read first: near-duplicates are looked for across all of it.
  std::vector<Gepruefter> alle;
  for (const auto& pfad : a.pfade) {
    fs::path p(pfad);
    std::error_code ec;
    std::string fehler;
    // Folders and .txt files, in any case of the extension, are sources. Everything else is read
    // as a record file, whatever its name.
    if (fs::is_directory(p, ec) || ist_textdatei(p)) {
      std::vector<Bestand> bestaende;
      if (!quellen_sammeln(p, a.art, bestaende, fehler)) {
        err << fehler << '\n';
        // A path that cannot be read does not stop the run: the remaining ones are still checked,
        // but the exit code stays ende_aufruf.
        ende = ende_aufruf;
        continue;
      }
      for (auto& z : bestaende) {
        // Built before the push below, which moves z and its ort away.
        auto kopf = z.ort + ": Quellen, " +
                    (z.art == Art::superspiel ? "Kreuzworträtsel des Superspiels" : "Rätsel der normalen Runden");
        alle.push_back({std::move(kopf), std::move(z), {}});
      }
      continue;
    }
    Raetseldatei d;
    if (!raetseldatei_laden(p, a.art, d, fehler)) {
      err << fehler << '\n';
      ende = ende_aufruf;
      continue;
    }
    alle.push_back({p.string() + ": " + art_text(d.art), datei_bestand(d, p.string()), {}});
  }
  if (!alle.empty()) lektorat(alle, a, aus);
  bool fehler_gefunden = false;
  bool erster = true;
  for (auto& g : alle) {
    aus << (erster ? "" : "\n") << "== " << g.kopf << " ==\n";
    erster = false;
    zusammenfassen(g, a, aus);
    // Asked only after zusammenfassen, which may add the error about too few puzzles.
    fehler_gefunden = fehler_gefunden || g.z.bericht.hat_fehler();
  }
  // An unreadable path outranks errors in the puzzles, so ende_fehler is set only if everything
  // could be read.
  if (ende == ende_gut && fehler_gefunden) ende = ende_fehler;
  return ende;
}

std::string packen(const Bestand& z) {
  // Records follow one another with no header or separator. Only one of the two lists is filled,
  // so their order here does not matter.
  std::string bytes;
  for (const auto& e : z.normal) bytes += normal_packen(e.satz);
  for (const auto& e : z.kreuz) bytes += superspiel_packen(e.satz);
  return bytes;
}

int uebersetzen(const Aufruf& a, std::ostream& aus, std::ostream& err) {
  if (a.pfade.size() != 2) {
    err << "uebersetzen: erwartet QUELLE und ZIEL (zauber-raetsel hilfe)\n";
    return ende_aufruf;
  }
  fs::path quelle(a.pfade[0]), ziel(a.pfade[1]);
  std::error_code ec;
  // Tests the same two subfolder names as quellen_sammeln. With them the target is a folder that
  // receives the fixed file names; otherwise it may be a single file.
  bool wurzel = fs::is_directory(quelle / "normal", ec) || fs::is_directory(quelle / "superspiel", ec);
  std::vector<Bestand> bestaende;
  std::string fehler;
  if (!quellen_sammeln(quelle, a.art, bestaende, fehler)) {
    err << fehler << '\n';
    return ende_aufruf;
  }
  // Both kinds from a flat source could land on the same target path, and a file holds records of
  // one kind only.
  if (!wurzel && bestaende.size() > 1) {
    err << "In „" << quelle.string()
        << "“ stehen Rätsel beider Arten; bitte getrennt übersetzen oder mit --normal / --superspiel vorgeben.\n";
    return ende_aufruf;
  }
  std::vector<std::pair<fs::path, std::string>> ausgaben;
  std::vector<std::string> zusammenfassung;
  int fehlerzahl = 0;
  for (auto& z : bestaende) {
    // Too few puzzles is just a warning here, so it does not count towards fehlerzahl and a small
    // file is still written.
    auto zeilen = auswerten(z, Stufe::Warnung);
    melden(z.bericht, err, false);
    fehlerzahl += z.bericht.anzahl(Stufe::Fehler);
    fs::path datei = ziel;
    if (wurzel || fs::is_directory(ziel, ec)) datei = ziel / (z.art == Art::superspiel ? name_superspiel : name_normal);
    ausgaben.emplace_back(datei, packen(z));
    zusammenfassung.push_back(datei.string() + ": " + zeilen.front());
  }
  // All sets are judged before the first byte is written: an error in the crosswords also keeps
  // the normal file, and any older target, as it was.
  if (fehlerzahl > 0) {
    err << "Nichts geschrieben: " << fehlerzahl << " Fehler.\n";
    return ende_fehler;
  }
  if (wurzel && !fs::is_directory(ziel, ec)) {
    fs::create_directories(ziel, ec);
    if (ec) {
      err << "Der Zielordner „" << ziel.string() << "“ lässt sich nicht anlegen (" << ec.message() << ").\n";
      return ende_aufruf;
    }
  }
  for (const auto& [datei, bytes] : ausgaben) {
    if (!datei_schreiben(datei, bytes, fehler)) {
      err << fehler << '\n';
      return ende_aufruf;
    }
  }
  for (const auto& z : zusammenfassung) aus << z << '\n';
  return ende_gut;
}

std::string brauchbar(const Normalraetsel& r) {
  // With the limit of 11 named in the summary, a single row of 11 characters serves both purposes,
  // a shorter single row only the bonus, and two short rows with 8 characters in all neither.
  bool runde = zeichen_zaehlen(r) >= mindestzeichen_runde;
  bool bonus = belegte_zeilen(r) == 1;
  return runde && bonus ? "Runde und Bonus" : runde ? "Runde" : bonus ? "Bonus" : "unbrauchbar";
}

// UTF-8 for the terminal; control bytes of a damaged file become "?".
std::string lesbar(std::string_view cp) {
  std::string s(cp);
  for (char& c : s) {
    auto u = static_cast<unsigned char>(c);
    // The five values above 0x7F have no character in CP1252. Replacing one byte by one "?" before
    // the conversion keeps the width of a board row.
    if (u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) c = '?';
  }
  return utf8(s);
}

void tafel_zeigen(const std::array<std::string, 4>& zeilen, std::ostream& aus, const char* einzug) {
  for (const auto& z : zeilen) aus << einzug << '|' << lesbar(z) << "|\n";
}

int zeigen(const Aufruf& a, std::ostream& aus, std::ostream& err) {
  if (a.pfade.size() != 1) {
    err << "zeigen: erwartet genau eine Datei (zauber-raetsel hilfe)\n";
    return ende_aufruf;
  }
  fs::path p(a.pfade[0]);
  Raetseldatei d;
  std::string fehler;
  if (!raetseldatei_laden(p, a.art, d, fehler)) {
    err << fehler << '\n';
    return ende_aufruf;
  }
  Bericht laenge;
  laenge_melden(d, p.string(), laenge);
  // The length message goes to err, so that output redirected into a source file contains only
  // source lines.
  melden(laenge, err, true);
  const char* trenner = "";
  if (a.quelle) aus << "# " << p.filename().string() << ", " << d.saetze << " Sätze\n";
  for (std::size_t i = 0; i < d.saetze; ++i) {
    const auto nr = std::to_string(i + 1);
    if (d.art == Art::normal) {
      auto r = normal_entpacken(satz(d, i));
      if (a.quelle) {
        aus << lesbar(getrimmt(r.umschreibung)) << " | " << lesbar(satz_aus_zeilen(r.zeile)) << '\n';
        continue;
      }
      aus << trenner << "Satz " << nr << ": " << lesbar(getrimmt(r.umschreibung)) << " (" << zeichen_zaehlen(r)
          << " Zeichen, " << brauchbar(r) << ")\n";
      tafel_zeigen(r.zeile, aus, "  ");
      trenner = "\n";
      continue;
    }
    auto r = superspiel_entpacken(satz(d, i));
    // Collects the messages of the check without printing them; only the first error is used, as
    // the reason in the commented-out record. An empty k means the record does not stand
    // correctly.
    Bericht still;
    auto k = kreuz_satz_pruefen(r, "", still);
    if (a.quelle) {
      aus << trenner;
      trenner = "\n";
      if (!k) {
        // Kept visible but commented out, so the file still compiles.
        auto gruende = still.texte(Stufe::Fehler);
        aus << "# Satz " << nr << " steht nicht richtig: " << (gruende.empty() ? "" : gruende.front()) << '\n';
        for (const auto& z : r.zeile) aus << "# |" << lesbar(z) << "|\n";
        for (int w = 0; w < 4; ++w)
          aus << "# " << lesbar(ohne_endblanks(r.wort[w])) << " | " << lesbar(ohne_endblanks(r.hinweis[w])) << '\n';
        continue;
      }
      for (const auto& w : k->wort)
        aus << (w.senkrecht ? "S " : "W ") << (w.senkrecht ? w.spalte : w.zeile) << ' '
            << (w.senkrecht ? w.zeile : w.spalte) << ' ' << lesbar(w.wort) << " | " << lesbar(w.hinweis) << '\n';
      continue;
    }
    aus << trenner << "Satz " << nr << (k ? "" : " (steht nicht richtig, siehe zauber-raetsel pruefen)") << '\n';
    trenner = "\n";
    // The board and words are printed from the raw record and not from k, so a faulty record can
    // be looked at as well.
    tafel_zeigen(r.zeile, aus, "  ");
    for (int w = 0; w < 4; ++w) {
      // The first two words run across and the last two down, so zahl holds a row for indexes 0
      // and 1 and a column for 2 and 3.
      aus << "  Wort " << w + 1 << (w < 2 ? ", waagerecht in Zeile " : ", senkrecht in Spalte ") << r.zahl[w] << ": "
          << lesbar(ohne_endblanks(r.wort[w])) << " – " << lesbar(ohne_endblanks(r.hinweis[w])) << '\n';
    }
  }
  return ende_gut;
}

int setzen_befehl(const Aufruf& a, std::ostream& aus, std::ostream& err) {
  if (a.pfade.empty()) {
    err << "setzen: welcher Satz? Beispiel: zauber-raetsel setzen \"MORGENSTUND HAT GOLD IM MUND\"\n";
    return ende_aufruf;
  }
  int ende = ende_gut;
  for (std::size_t i = 0; i < a.pfade.size(); ++i) {
    // A fresh report for each phrase: a faulty one is reported and sets the exit code, and the
    // next is still laid out.
    Bericht b;
    auto ort = "Satz " + std::to_string(i + 1);
    auto satz = std::string(ohne_rand(a.pfade[i]));
    // The order matters: the character check gets only valid UTF-8, and the conversion to CP1252
    // only phrases that passed the character check.
    if (utf8_fehlerstelle(satz)) {
      b.fehler(ort, "Kein gültiges UTF-8.");
    } else if (satz_zeichen_pruefen(satz, ort, b)) {
      auto g = setzen(cp1252(satz));
      if (!g.bild) {
        b.fehler(ort, g.fehler);
      } else {
        if (i > 0) aus << '\n';
        tafel_zeigen(g.bild->zeilen, aus, "");
      }
    }
    melden(b, err, true);
    if (b.hat_fehler()) ende = ende_fehler;
  }
  return ende;
}

}  // namespace

int ausfuehren(const std::vector<std::string>& argumente, std::ostream& aus, std::ostream& err) {
  Aufruf a;
  bool nur_saetze = !argumente.empty() && argumente[0] == "setzen";
  for (std::size_t i = 0; i < argumente.size(); ++i) {
    const auto& x = argumente[i];
    if (i == 0) {
      // The command comes first, so the options below can depend on it. "--quelle" after pruefen
      // matches no branch of its own and is refused as unknown.
      a.befehl = x;
    } else if (nur_saetze) {
      a.pfade.push_back(x);  // a phrase may begin with a hyphen
    } else if (x == "--normal") {
      a.art = Art::normal;
    } else if (x == "--superspiel") {
      a.art = Art::superspiel;
    } else if (x == "--ohne-hinweise" && a.befehl == "pruefen") {
      a.hinweise = false;
    } else if (x == "--quelle" && a.befehl == "zeigen") {
      a.quelle = true;
    } else if (x == "--statistik" && a.befehl == "pruefen") {
      a.statistik = true;
    } else if (x == "--woerterbuch" && a.befehl == "pruefen") {
      // Takes the next argument as the file name whatever it looks like, and skips it in the loop.
      if (++i == argumente.size()) {
        err << "--woerterbuch: welche Datei? (zauber-raetsel hilfe)\n";
        return ende_aufruf;
      }
      a.woerterbuch = argumente[i];
    } else if (x.starts_with("--")) {
      err << "Unbekannte Angabe „" << x << "“ (zauber-raetsel hilfe)\n";
      return ende_aufruf;
    } else {
      a.pfade.push_back(x);
    }
  }
  if (a.befehl.empty() || a.befehl == "hilfe" || a.befehl == "--hilfe" || a.befehl == "-h" || a.befehl == "--help") {
    (a.befehl.empty() ? err : aus) << hilfe_text;
    return a.befehl.empty() ? ende_aufruf : ende_gut;
  }
  if (a.befehl == "uebersetzen") return uebersetzen(a, aus, err);
  if (a.befehl == "pruefen") return pruefen(a, aus, err);
  if (a.befehl == "zeigen") return zeigen(a, aus, err);
  if (a.befehl == "setzen") return setzen_befehl(a, aus, err);
  err << "Unbekannter Befehl „" << a.befehl << "“; es gibt uebersetzen, pruefen, zeigen und setzen.\n";
  return ende_aufruf;
}

}  // namespace zauber::raetsel
