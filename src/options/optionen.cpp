/*
 * Moves the settings of a Spielstand to and from the lines of the options file, driven by one
 * table whose row order is the line order. Each row holds its target as a variant, and small
 * helpers fetch, store or default it, so reading, writing, defaults and the options window share
 * the same fields and limits. Reading goes from bytes to lines to rows; a row that fails gets its
 * default and an Optionsproblem, and optionen_lesen turns the collected problems into one message.
 * Callers count lines from 1, the table counts from 0.
 */
#include "options/optionen.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <variant>

#include "game/spielstand.h"
#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace {

// A pointer to member lets a constant table row name a field without having a Spielstand at hand.
struct Zahl16 {
  std::int16_t Spielstand::*feld;
};
struct Zahl32 {
  std::int32_t Spielstand::*feld;
};
// The colours sit in an array, so an index from 0 takes the place of a member pointer.
struct Farbwert {
  int index;
};
struct Text {
  std::string Spielstand::*feld;
};
// Used as it is on spielername; the table's rows use 1 to 3.
struct Name {
  int index;
};
using Ziel = std::variant<Zahl16, Zahl32, Farbwert, Text, Name>;

// For text rows the three numbers are 0 and unused; for number rows text_vorgabe is null. ist_text
// decides which half counts.
struct Zeile {
  const char* bezeichnung;  // UTF-8, for messages
  Ziel ziel;
  long long min, max;
  long long zahl_vorgabe;
  const char* text_vorgabe;
};

// Player colours that read well on the shipped background.
constexpr Farbe farbe_vorgabe[6] = {rgb(255, 128, 0), rgb(0, 255, 0), rgb(255, 255, 0),
                                    rgb(0, 0, 128),   rgb(255, 255, 255), rgb(255, 0, 0)};

// The order is the file format: moving a row changes which setting an existing file's line is read
// into. The row count has to equal optionszeilen, since missing rows would be filled with null
// pointers. Limits of a Zahl16 row must fit 16 bits.
const Zeile zeilen[optionszeilen] = {
    {"Name Spieler 1", Name{1}, 0, 0, 0, "Spieler"},
    {"Name Spieler 2", Name{2}, 0, 0, 0, "Computer1"},
    {"Name Spieler 3", Name{3}, 0, 0, 0, "Computer2"},
    {"Spielstärke", Zahl16{&Spielstand::spielstaerke}, 1, 3, 2, nullptr},
    {"Schriftgröße", Zahl16{&Spielstand::schriftgroesse}, 1, 76, 30, nullptr},
    {"Zeit Superspiel", Zahl32{&Spielstand::zeit_superspiel}, 1, 99, 30, nullptr},
    {"Zeit Bonusrunde", Zahl32{&Spielstand::zeit_bonusrunde}, 1, 99, 15, nullptr},
    {"Zeit Auswahl", Zahl32{&Spielstand::zeit_auswahl}, 1, 99, 15, nullptr},
    {"Vokalpreis", Zahl16{&Spielstand::vokalpreis}, 300, 5000, 1000, nullptr},
    {"Radverzögerung", Zahl16{&Spielstand::rad_verzoegerung}, 0, 999, 30, nullptr},
    {"Konsonanten im Superspiel", Zahl16{&Spielstand::superspiel_konsonanten}, 2, 10, 5, nullptr},
    {"Zeit Lösung", Zahl16{&Spielstand::zeit_loesung}, 1, 20, 5, nullptr},
    {"Buchstabentablett", Zahl16{&Spielstand::opt_tablett}, 0, 1, 1, nullptr},
    {"Negativ-Felder", Zahl16{&Spielstand::opt_negativfelder}, 0, 1, 1, nullptr},
    {"Computergegner", Zahl16{&Spielstand::opt_computergegner}, 0, 1, 1, nullptr},
    {"zufällige Geldbeträge", Zahl16{&Spielstand::opt_zufallsbetraege}, 0, 1, 1, nullptr},
    {"Hintergrundbild", Text{&Spielstand::hintergrundbild}, 0, 0, 0, "HINTERG.BMP"},
    {"Rätseldatei", Text{&Spielstand::datei_normal}, 0, 0, 0, "WOERTER3.dat"},
    {"Superspieldatei", Text{&Spielstand::datei_superspiel}, 0, 0, 0, "SUPERSP3.DAT"},
    {"Bildserie", Text{&Spielstand::bildserie}, 0, 0, 0, "STAN1.BMP"},
    {"Farbe Spieler 1", Farbwert{0}, 0, 0xFFFFFF, farbe_vorgabe[0], nullptr},
    {"Farbe Spieler 2", Farbwert{1}, 0, 0xFFFFFF, farbe_vorgabe[1], nullptr},
    {"Farbe Spieler 3", Farbwert{2}, 0, 0xFFFFFF, farbe_vorgabe[2], nullptr},
    {"Farbe Buchstaben", Farbwert{3}, 0, 0xFFFFFF, farbe_vorgabe[3], nullptr},
    {"Farbe Meldungen", Farbwert{4}, 0, 0xFFFFFF, farbe_vorgabe[4], nullptr},
    {"Farbe Zeitbalken", Farbwert{5}, 0, 0xFFFFFF, farbe_vorgabe[5], nullptr},
    {"Musik", Zahl16{&Spielstand::opt_musik}, 0, 1, 1, nullptr},
    {"Geräusche", Zahl16{&Spielstand::opt_geraeusche}, 0, 1, 1, nullptr},
};

// Longer text lines are not a name or a path but damage.
constexpr std::size_t max_textlaenge = 1024;
// Far beyond any real options file; the rest is not read.
constexpr std::size_t max_dateigroesse = 64 << 20;

bool ist_text(const Zeile& z) {
  return std::holds_alternative<Text>(z.ziel) || std::holds_alternative<Name>(z.ziel);
}

// Only for rows where ist_text holds; std::get throws on a number row.
std::string& text_feld(Spielstand& s, const Zeile& z) {
  if (auto* t = std::get_if<Text>(&z.ziel)) return s.*(t->feld);
  return s.spielername[std::get<Name>(z.ziel).index];
}

// The cast merely reuses the lookup above; the result is const again and nothing is written
// through it.
const std::string& text_feld(const Spielstand& s, const Zeile& z) {
  return text_feld(const_cast<Spielstand&>(s), z);
}

long long zahl_holen(const Spielstand& s, const Zeile& z) {
  if (auto* a = std::get_if<Zahl16>(&z.ziel)) return s.*(a->feld);
  if (auto* b = std::get_if<Zahl32>(&z.ziel)) return s.*(b->feld);
  return s.farbe[std::get<Farbwert>(z.ziel).index];
}

// The casts do not check the range, so the value has to be checked before: 40000 stored in a
// Zahl16 field would come out as -25536.
void zahl_setzen(Spielstand& s, const Zeile& z, long long v) {
  if (auto* a = std::get_if<Zahl16>(&z.ziel))
    s.*(a->feld) = static_cast<std::int16_t>(v);
  else if (auto* b = std::get_if<Zahl32>(&z.ziel))
    s.*(b->feld) = static_cast<std::int32_t>(v);
  else
    s.farbe[std::get<Farbwert>(z.ziel).index] = static_cast<Farbe>(v);
}

void vorgabe_setzen(Spielstand& s, const Zeile& z) {
  if (ist_text(z))
    text_feld(s, z) = T(z.text_vorgabe);
  else
    zahl_setzen(s, z, z.zahl_vorgabe);
}

// A number between blanks, as the writer puts it; 0 or an error number.
int zahl_lesen(std::string_view zeile, long long& wert) {
  auto anfang = zeile.find_first_not_of(" \t");
  auto ende = zeile.find_last_not_of(" \t");
  // A blank line is a type error, not a zero.
  if (anfang == std::string_view::npos) return fehler_typen;
  std::string_view kern = zeile.substr(anfang, ende - anfang + 1);
  // std::from_chars accepts a minus but no plus, so the plus is taken off first.
  if (!kern.empty() && kern.front() == '+') kern.remove_prefix(1);
  auto [p, ec] = std::from_chars(kern.data(), kern.data() + kern.size(), wert);
  if (ec == std::errc::result_out_of_range) return fehler_ueberlauf;
  // The whole core has to be used up: for "12x" the parse stops at the x and the line is refused.
  if (ec != std::errc() || p != kern.data() + kern.size()) return fehler_typen;
  // A number that fits long long but not 32 bits is an overflow too, so 3000000000 gets the
  // overflow error and not the message about the row's limits.
  if (wert < -2147483648LL || wert > 2147483647LL) return fehler_ueberlauf;
  return 0;
}

std::vector<std::string> zeilen_teilen(std::string& inhalt) {
  // The file is Windows-1252. Only its mark tells an editor's UTF-8 file:
  // guessing from the bytes would take "\xD6\x96" ("Ö–") for one letter.
  if (inhalt.compare(0, 3, "\xEF\xBB\xBF") == 0) inhalt = cp1252(std::string_view(inhalt).substr(3));
  std::vector<std::string> aus;
  std::size_t pos = 0;
  // Lines after the last setting are ignored. A final line end adds no empty line: "a\nb\n" gives
  // two lines, and empty content gives none.
  while (pos < inhalt.size() && aus.size() < optionszeilen) {
    auto nl = inhalt.find('\n', pos);
    std::string z = inhalt.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    // Dropping the CR lets files with plain LF read the same way.
    if (!z.empty() && z.back() == '\r') z.pop_back();
    aus.push_back(std::move(z));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return aus;
}

std::string meldungstext(const std::string& datei, const std::vector<Optionsproblem>& probleme) {
  if (probleme.size() == 1 && probleme[0].zeile == 0)
    return probleme[0].text + T("\n\nEs gelten die Standardeinstellungen. Unter „Einstellungen – "
                                "Spieloptionen“ lassen sie sich ändern und sichern.");
  std::string t = T("Die Datei ") + datei + T(" ist unvollständig oder beschädigt:\n");
  constexpr std::size_t zeigen = 10;
  for (std::size_t i = 0; i < probleme.size() && i < zeigen; ++i) t += "\n" + probleme[i].text;
  // With all 28 lines bad, ten are listed and the rest appear as 18 further lines.
  if (probleme.size() > zeigen)
    t += T("\n… und ") + std::to_string(probleme.size() - zeigen) + T(" weitere Zeilen");
  t += T("\n\nFür diese Einstellungen gelten die Standardwerte. Unter „Einstellungen – "
         "Spieloptionen“ lassen sie sich ändern und sichern.");
  return t;
}

}  // namespace

void standardoptionen(Spielstand& s) {
  for (const auto& z : zeilen) vorgabe_setzen(s, z);
}

// Each row ends up either set from its line or set to its default, so no earlier value of these
// settings in s survives.
std::vector<Optionsproblem> optionen_auswerten(Spielstand& s, std::string inhalt) {
  std::vector<Optionsproblem> probleme;
  auto text = zeilen_teilen(inhalt);
  for (int i = 0; i < optionszeilen; ++i) {
    const Zeile& z = zeilen[i];
    // Reporting and falling back happen together, so a reported row cannot keep an old value.
    auto melden = [&](int nr, const std::string& grund) {
      probleme.push_back({i + 1, nr, T("Zeile ") + std::to_string(i + 1) + " (" + T(z.bezeichnung) + "): " + grund});
      vorgabe_setzen(s, z);
    };
    if (static_cast<std::size_t>(i) >= text.size()) {
      melden(fehler_dateiende, fehlertext(fehler_dateiende));
      continue;
    }
    const std::string& zeile = text[i];
    if (ist_text(z)) {
      if (zeile.size() > max_textlaenge) {
        melden(fehler_ueberlauf, T("Text zu lang"));
        continue;
      }
      // Only leading spaces go. A blank line is a valid empty text and is not reported.
      auto anfang = zeile.find_first_not_of(' ');
      text_feld(s, z) = anfang == std::string::npos ? std::string() : zeile.substr(anfang);
      continue;
    }
    long long wert = 0;
    if (int nr = zahl_lesen(zeile, wert)) {
      melden(nr, fehlertext(nr));
    } else if (wert < z.min || wert > z.max) {
      // Error number 0 marks a readable number outside the row's limits, such as a Vokalpreis of
      // 200 where 300 is the least.
      melden(0, T("Wert ") + std::to_string(wert) + T(" außerhalb von ") + std::to_string(z.min) + T(" bis ") +
                    std::to_string(z.max));
    } else {
      zahl_setzen(s, z, wert);
    }
  }
  return probleme;
}

std::vector<Optionsproblem> optionen_lesen(Spielstand& s, Fenstersystem& fs, const std::string& datei) {
  std::vector<Optionsproblem> probleme;
  std::string inhalt;
  if (int fehler = datei_lesen(datei, inhalt, max_dateigroesse)) {
    probleme.push_back({0, fehler, fehlertext(fehler) + " (" + datei + ")"});
    standardoptionen(s);
  } else {
    probleme = optionen_auswerten(s, std::move(inhalt));
  }
  if (!probleme.empty()) fehler_melden(fs, 1, meldungstext(datei, probleme));
  return probleme;
}

// The counterpart of optionen_auswerten. zahl_lesen drops the blanks around a number again, and
// texts go out as held.
std::string optionen_text(const Spielstand& s) {
  std::string aus;
  for (const auto& z : zeilen) {
    if (ist_text(z))
      aus += text_feld(s, z);
    else
      aus += mit_vorzeichenstelle(zahl_holen(s, z)) + " ";
    aus += "\r\n";
  }
  return aus;
}

bool optionen_schreiben(const Spielstand& s, Fenstersystem& fs, const std::string& datei) {
  // A Dateifehler that tests true is a failure. The settings in s are not touched, so they stay in
  // force for the running game.
  if (Dateifehler f = datei_ersetzen(datei, optionen_text(s))) {
    fehler_melden(fs, 5, f.text() + T("\n\nDie Einstellungen gelten für dieses Spiel, wurden aber nicht "
                                      "gesichert."));
    return false;
  }
  return true;
}

// The line must be 1 to 28, as it is not checked. A null text default becomes an empty string,
// because std::string cannot be built from null.
Optionsvorgabe optionsvorgabe(int zeile) {
  const Zeile& z = zeilen[zeile - 1];
  return {z.min, z.max, z.zahl_vorgabe, z.text_vorgabe ? T(z.text_vorgabe) : std::string()};
}

// For number and colour rows only; a text row makes std::get throw.
long long optionswert(const Spielstand& s, int zeile) { return zahl_holen(s, zeilen[zeile - 1]); }

// Stores without a range check; the limits come from optionsvorgabe.
void optionswert_setzen(Spielstand& s, int zeile, long long wert) { zahl_setzen(s, zeilen[zeile - 1], wert); }

}  // namespace zauber
