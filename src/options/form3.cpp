/*
 * Lays out the options window, fills it from the settings and carries the player's changes back.
 * Tables describe each control together with its line of "zauber.opt", and that line number links
 * a control to its default, its range and its stored value. form3_zeigen rebuilds sp.form3, loads
 * the values and waits until a handler unloads the window. Names, numbers and check boxes stay in
 * the form until form3_weiter_klick takes them over, whereas colours and file names go into the
 * Spielstand as soon as they are chosen. form3_weiter_klick also updates the main window and
 * writes the options file.
 */
#include "options/form3.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "board/neues_spiel.h"
#include "board/tafel.h"
#include "game/text.h"
#include "options/optionen.h"
#include "services/datei.h"
#include "services/fehler.h"
#include "services/fenstersystem.h"
#include "spiel.h"
#include "turns/zug.h"

namespace zauber {
namespace {

// One numeric row: label, options line and the places of panel, default button and scroll bar in
// twips. The range and default are not kept here; form3_entwurf asks optionsvorgabe for them by
// `zeile`.
struct Zahlentwurf {
  const char* text;
  int zeile;  // of "zauber.opt"
  int panel_links, panel_oben, panel_breite, panel_hoehe;
  int knopf_links, knopf_oben, knopf_breite;
  int leiste_links, leiste_oben;
  int kleiner_schritt, grosser_schritt;
};

// In the order of Zahlzeile.
const Zahlentwurf zahlentwurf[zahlzeilen] = {
    {"Zeit im Superspiel (s)", 6, 240, 2280, 2715, 375, 3060, 2280, 435, 3600, 2340, 1, 1},
    {"Zeit in der Bonusrunde (s)", 7, 240, 2760, 2715, 375, 3060, 2760, 435, 3600, 2820, 1, 1},
    {"Zeit beim Auswählen (s)", 8, 240, 3240, 2715, 375, 3060, 3240, 435, 3600, 3300, 1, 1},
    {"Wie lange ist die Lösung sichtbar ? (s)", 12, 240, 3660, 2715, 495, 3060, 3720, 435, 3600, 3780, 1, 1},
    {"Ein Vokal kostet (DM)", 9, 240, 4200, 2475, 375, 2820, 4200, 675, 3600, 4260, 10, 100},
    {"Verzögerung des Rades", 10, 5040, 2280, 2715, 375, 7920, 2280, 435, 8400, 2340, 1, 1},
    {"Anzahl der Konsonanten im Superspiel/Bonusrunde", 11, 5040, 2820, 2715, 555, 7860, 2880, 435, 8400, 2940, 1, 1},
    {"Schriftgröße auf der Zaubertafel", 5, 5040, 3540, 2715, 495, 7860, 3600, 435, 8400, 3660, 1, 1},
    {"Spielstärke des Computers", 4, 5040, 4200, 2715, 375, 7860, 4200, 435, 8400, 4260, 1, 1},
};

// One check box. Its height is the same for all six and is set in form3_entwurf.
struct Kaestchenentwurf {
  const char* text;
  int zeile;
  int links, oben, breite;
};

// The position in this table is the index into Form3::kontroll and the number form3_kontroll_klick
// receives, so reordering the rows moves the boxes' meaning with them.
const Kaestchenentwurf kaestchenentwurf[6] = {
    {"Buchstabentablett", 13, 300, 900, 2295},      {"Negativ-Felder", 14, 300, 1380, 2295},
    {"Computergegner", 15, 2640, 900, 2415},        {"zufällige Geldbeträge", 16, 2640, 1380, 2535},
    {"Musik", 27, 5280, 900, 1815},                 {"Geräusche", 28, 5280, 1380, 1695},
};

// One file setting. The member pointer `feld` names the string in Spielstand that the row edits,
// which lets one handler serve all four rows.
struct Dateientwurf {
  const char* beim_oeffnen;  // the panel's text when the window opens
  const char* nach_wahl;     // and after a choice
  std::string Spielstand::*feld;
  int zeile;
  int links, oben, breite;
  int knopf_oben;
  const char* endung;
  const char* filter;
  const char* titel;
};

// In the order of Dateizeile.
const Dateientwurf dateientwurf[dateizeilen] = {
    {"Erstes Bild für die Zaubertafel: ", "1. Bild für die Zaubertafel: ", &Spielstand::bildserie, 20, 2820, 4800,
     4995, 4860, ".bmp", "Bitmaps (*1.BMP)| *1.BMP",
     "Stellen Sie hier das 1. Bitmap einer 5er-Serie ein ! (z.B. STAN1.BMP)"},
    {"Hintergrundbild: ", "Hintergrundbild ", &Spielstand::hintergrundbild, 17, 2820, 5340, 5535, 5400, ".BMP",
     "Bitmaps (*.BMP)|*.BMP", "Stellen Sie hier das Hintergrundbild ein ! (Nur *.BMP !)"},
    {"Datei für normale Runden: ", "Datei für normale Runden: ", &Spielstand::datei_normal, 18, 2820, 5880, 5535,
     5940, ".dat", "Begriffdateien (*.DAT)|*.dat", "Stellen Sie hier die Wörter-Datei ein ! (z.B. WOERTER3.DAT)"},
    {"Datei für Superspielrunden: ", "Datei für Superspielrunden: ", &Spielstand::datei_superspiel, 19, 2820, 6420,
     5535, 6480, ".dat", "Begriffdateien (*.DAT)|*.dat",
     "Stellen Sie hier die Superspiel-Datei ein ! (z.B. SUPERSP3.DAT)"},
};

// The order must match Spielstand::farbe, because the selected list index is used directly as the
// colour index: entry 3, "Tafelbuchstaben", edits farbe[3].
const char* const farbeintraege[6] = {"Spieler 1", "Spieler 2", "Spieler 3", "Tafelbuchstaben", "Meldungen",
                                      "Zeitbalken"};

Schrift fett(double groesse = 8.25) {
  Schrift s;
  s.groesse = groesse;
  s.fett = true;
  return s;
}

// Takes its text as UTF-8 and converts it, unlike knopf below, whose callers pass text that is
// already converted or plain ASCII.
Beschriftung rahmen(int l, int o, int b, int h, const char* text = "") {
  Beschriftung x;
  platzieren(x, l, o, b, h);
  x.text = T(text);
  x.schrift = fett();
  x.transparent = false;
  return x;
}

Knopf knopf(int l, int o, int b, int h, const std::string& text) {
  Knopf k;
  platzieren(k, l, o, b, h);
  k.beschriftung = text;
  k.schrift = fett();
  return k;
}

void achtung(Spiel& sp, const std::string& text) {
  sp.fs.meldung(text, "Achtung !", Knoepfe::ok, Symbol::ausrufezeichen);
}

// Clearing these flags ends the wait in form3_zeigen. The record's contents stay until the next
// opening replaces them, so a handler may still read the form afterwards.
void entladen(Form3& f) {
  f.geladen = false;
  f.sichtbar = false;
  f.modal = false;
}

// Sets the scroll bar; a change runs its change handler, as a player's would.
void leiste_setzen(Spiel& sp, Zahlzeile z, int wert) {
  // Values outside the bar's range are pulled to its nearest end. If the bar already stands there,
  // nothing happens, not even the sound. The button's caption shows the bar's value, so both are
  // changed together here.
  Bildlauf& l = sp.form3.zahl[z].leiste;
  wert = std::clamp(wert, l.min, l.max);
  if (wert == l.wert) return;
  l.wert = wert;
  sp.toene.ton_spielen("klick2");
  sp.form3.zahl[z].standard.beschriftung = std::to_string(wert);
}

// The old preview is cleared first, so a series that cannot be shown leaves the field empty
// instead of keeping the previous picture.
void vorschau_laden(Spiel& sp) {
  Bildchen& a = sp.form3.anzeige1;
  a.bild.clear();
  const std::string& serie = sp.s.bildserie;
  std::string pfad = pfad_aufloesen(serie);
  // An empty name counts as not found without asking the window system. Any number other than 0 is
  // an error and is reported with its text.
  if (int nr = serie.empty() ? fehler_nicht_gefunden : sp.fs.bild_pruefen(pfad)) {
    achtung(sp, T("Das erste Bild der Serie lässt sich nicht anzeigen: ") + fehlertext(nr) + " (" + serie +
                    T(").\n\nWählen Sie mit „Ändern“ das 1. Bild einer 5er-Serie."));
    return;
  }
  a.bild = pfad;
}

// Returns the name to store, in one of three ways: the chosen file, the default from
// optionsvorgabe if the dialog is cancelled, or the current setting if the name has characters the
// options file cannot hold.
std::string datei_waehlen(Spiel& sp, Dateizeile z) {
  const Dateientwurf& e = dateientwurf[z];
  Dateiauswahl a;
  a.titel = T(e.titel);
  a.filter = e.filter;
  a.vorschlag = optionsvorgabe(e.zeile).text;
  a.endung = e.endung;
  a.verzeichnis = sp.s.programmverzeichnis;
  auto gewaehlt = sp.fs.datei_waehlen(a);
  // A cancelled dialog gives the proposed name back.
  if (!gewaehlt) return a.vorschlag;
  const std::string name = gewaehlter_dateiname(gewaehlt->pfad, sp.s.programmverzeichnis);
  if (!gewaehlt->fremde_zeichen) return name;
  // zauber.opt holds Windows-1252: such a name would come back as another.
  achtung(sp, T("Der Name „") + name +
                  T("“ enthält Zeichen, die das Spiel nicht speichern kann (es kennt die Buchstaben "
                    "westeuropäischer Sprachen).\n\nBitte die Datei oder ihren Ordner umbenennen oder eine "
                    "andere wählen. Die Einstellung bleibt, wie sie war."));
  return sp.s.*(e.feld);
}

void verzeichnis_zurueck(Spiel& sp) {
  if (!sp.fs.arbeitsverzeichnis_setzen(sp.s.programmverzeichnis))
    throw Laufzeitfehler(fehler_pfad_nicht_gefunden, sp.s.programmverzeichnis);
}

// Blanks at either end would not survive the options file; characters below
// the blank would break its lines.
std::string name_bereinigt(const std::string& roh) {
  // The cast matters where char is signed: "ü" is 0xFC in Windows-1252, which would be negative
  // and be dropped as if it were a control character. Trimming comes last, so blanks that stood
  // behind a removed character go too: tab, blank, "Anna" gives "Anna".
  std::string n;
  for (char c : roh)
    if (static_cast<unsigned char>(c) >= 0x20) n += c;
  return getrimmt(n);
}

}  // namespace

// Builds the window with default values only; form3_zeigen puts the player's settings in
// afterwards.
Form3 form3_entwurf() {
  Form3 f;
  f.titel = "Spieloptionen";
  f.schrift = fett();
  f.sspanel6 = rahmen(120, 60, 8175, 615);
  for (int i = 0; i < 3; ++i) {
    // The fields stand 2880 twips apart, at 180, 3060 and 5940.
    platzieren(f.text[i], 180 + 2880 * i, 120, 2295, 495);
    f.text[i].schrift = fett(13.5);
    f.text[i].max_laenge = name_hoechstlaenge;
  }
  for (int i = 0; i < 6; ++i) {
    const Kaestchenentwurf& e = kaestchenentwurf[i];
    platzieren(f.kontroll[i], e.links, e.oben, e.breite, 495);
    f.kontroll[i].beschriftung = T(e.text);
    f.kontroll[i].schrift = fett();
  }
  f.befehl6 = knopf(7200, 840, 2235, 735, "WEITER");
  f.befehl15 = knopf(7200, 1740, 2235, 315, "Abbruch ohne Sichern");

  f.sspanel7 = rahmen(120, 2160, 4575, 2535);
  f.sspanel13 = rahmen(4920, 2160, 4575, 2535);
  for (int i = 0; i < zahlzeilen; ++i) {
    const Zahlentwurf& e = zahlentwurf[i];
    Optionsvorgabe v = optionsvorgabe(e.zeile);
    Zahleinstellung& z = f.zahl[i];
    z.vorgabe = static_cast<int>(v.zahl);
    z.panel = rahmen(e.panel_links, e.panel_oben, e.panel_breite, e.panel_hoehe, e.text);
    // Caption and scroll bar start from the same default. leiste_setzen relies on this, since it
    // leaves the caption alone when the value does not change.
    z.standard = knopf(e.knopf_links, e.knopf_oben, e.knopf_breite, 375, std::to_string(z.vorgabe));
    platzieren(z.leiste, e.leiste_links, e.leiste_oben, 975, 255);
    z.leiste.min = static_cast<int>(v.min);
    z.leiste.max = static_cast<int>(v.max);
    z.leiste.wert = z.vorgabe;
    z.leiste.kleiner_schritt = e.kleiner_schritt;
    z.leiste.grosser_schritt = e.grosser_schritt;
  }

  f.sspanel8 = rahmen(120, 4860, 2595, 1935, "Farbeinstellung");
  platzieren(f.liste1, 300, 5280, 1575, 1230);
  f.liste1.schrift = fett();
  platzieren(f.bild1, 2040, 5280, 495, 1215);
  f.bild1.hintergrund = 0;

  for (int i = 0; i < dateizeilen; ++i) {
    const Dateientwurf& e = dateientwurf[i];
    f.datei[i] = rahmen(e.links, e.oben, e.breite, 435);
    f.datei[i].ausrichtung = Ausrichtung::links;
    f.aendern[i] = knopf(8400, e.knopf_oben, 1035, 315, T("Ändern"));
  }
  platzieren(f.anzeige1, 7860, 4740, 495, 615);
  return f;
}

// Before the first round `runde` is 0 and the answer is false, whatever the names are. With the
// computer opponents switched off it is false as well.
bool computer_am_zug(const Spiel& sp) {
  return sp.s.runde > 0 && sp.s.opt_computergegner != 0 && computername_am_zug(sp);
}

bool spieloptionen_oeffnen(Spiel& sp) {
  if (computer_am_zug(sp)) return false;
  form3_zeigen(sp);
  return true;
}

// Assigns into sp.form3 in place, so anything left from an earlier opening is gone. Returns once a
// handler has unloaded the window; an Abbruch unloads it too and travels on to the caller.
void form3_zeigen(Spiel& sp) {
  Spielstand& s = sp.s;
  Form3& f = sp.form3 = form3_entwurf();
  f.geladen = true;
  sp.toene.ton_spielen("einstellungen");

  bool klein = kleiner_bildschirm(sp.fs);
  f.maximiert = klein;
  if (!klein) {
    f.links = 700;
    f.oben = 1200;
  }
  // Player names are counted from 1 in the Spielstand and from 0 in the form.
  for (int i = 0; i < 3; ++i) f.text[i].text = s.spielername[i + 1];
  // Values the scroll bars cannot show (a hand-edited file) are shown, and
  // then saved, at the nearest end of their range.
  for (int i = 0; i < zahlzeilen; ++i) {
    // The value is limited while it is still a long long. Narrowed to int first, a number beyond
    // int's range could turn into a different one that happens to look valid.
    long long v = optionswert(s, zahlentwurf[i].zeile);
    const Bildlauf& l = f.zahl[i].leiste;
    leiste_setzen(sp, Zahlzeile(i), static_cast<int>(std::clamp<long long>(v, l.min, l.max)));
  }
  // Any value other than 0 ticks the box; form3_weiter_klick stores it again as exactly 0 or 1.
  for (int i = 0; i < 6; ++i) f.kontroll[i].wert = optionswert(s, kaestchenentwurf[i].zeile) != 0;
  for (const char* e : farbeintraege) f.liste1.eintraege.push_back(T(e));
  f.liste1.auswahl = 0;
  f.bild1.hintergrund = s.farbe[0];
  for (int i = 0; i < dateizeilen; ++i)
    f.datei[i].text = T(dateientwurf[i].beim_oeffnen) + s.*(dateientwurf[i].feld);
  vorschau_laden(sp);

  f.sichtbar = true;
  f.modal = true;
  sp.fs.abgleichen();
  try {
    // The condition reads sp.form3 afresh each time, and either flag is enough to end the wait.
    sp.ablauf.warten_bis([&] { return !sp.form3.geladen || !sp.form3.sichtbar; });
  } catch (const Abbruch&) {
    // "Ende" while the window is open: it goes with the rest.
    entladen(sp.form3);
    throw;
  }
}

// Text beyond the field's limit is cut off. In Windows-1252 one byte is one character, so the cut
// cannot split a letter.
void form3_text_geaendert(Spiel& sp, int feld, const std::string& text) {
  if (feld < 0 || feld > 2) return;
  Textfeld& t = sp.form3.text[feld];
  t.text = text.substr(0, eingabegrenze(t));
}

void form3_leiste_geaendert(Spiel& sp, Zahlzeile zeile, int wert) { leiste_setzen(sp, zeile, wert); }

// When the bar already stands at the default, leiste_setzen returns early and only "klick1" is
// heard; otherwise "klick2" sounds as well.
void form3_standard_klick(Spiel& sp, Zahlzeile zeile) {
  Zahleinstellung& z = sp.form3.zahl[zeile];
  // "Zeit beim Auswählen" clicks after setting, the others before.
  if (zeile != zahl_auswahl) sp.toene.ton_spielen("klick1");
  z.standard.beschriftung = std::to_string(z.vorgabe);
  leiste_setzen(sp, zeile, z.vorgabe);
  if (zeile == zahl_auswahl) sp.toene.ton_spielen("klick1");
}

void form3_kontroll_klick(Spiel& sp, int kaestchen) {
  if (kaestchen < 0 || kaestchen > 5) return;
  sp.form3.kontroll[kaestchen].wert = !sp.form3.kontroll[kaestchen].wert;
  sp.toene.ton_spielen("ankreuzen");
}

// Selects the entry and shows its colour in the swatch. The range check also protects the access
// to `farbe`, which uses the same index.
void form3_liste_klick(Spiel& sp, int eintrag) {
  Form3& f = sp.form3;
  if (eintrag < 0 || eintrag >= static_cast<int>(f.liste1.eintraege.size())) return;
  f.liste1.auswahl = eintrag;
  f.bild1.hintergrund = sp.s.farbe[eintrag];
}

void form3_farbfeld_klick(Spiel& sp) {
  Form3& f = sp.form3;
  if (f.liste1.auswahl < 0) return;
  // A reference into the settings: the chosen colour is stored at once, without waiting for
  // "WEITER". The swatch has to be updated separately, since it holds its own copy.
  Farbe& eintrag = sp.s.farbe[f.liste1.auswahl];
  // The dialog starts from the entry's own colour; cancelled, it changes nothing.
  std::optional<Farbe> c = sp.fs.farbe_waehlen(eintrag);
  if (!c) return;
  eintrag = *c;
  f.bild1.hintergrund = *c;
}

// Stores the choice in the Spielstand first and then checks it, so the two checks below replace a
// name that has already been written. The panel text is set after them and therefore shows what
// was really kept.
void form3_aendern_klick(Spiel& sp, Dateizeile zeile) {
  Spielstand& s = sp.s;
  Form3& f = sp.form3;
  const Dateientwurf& e = dateientwurf[zeile];
  std::string& feld = s.*(e.feld);
  sp.toene.ton_spielen("klick1");
  feld = datei_waehlen(sp, zeile);
  switch (zeile) {
    case datei_hintergrund:
      // With too few colours the background name is emptied, which form3_weiter_klick treats as no
      // background picture.
      if (farbtiefe_abfragen(sp) < 10) {
        feld.clear();
        achtung(sp, T("Nur mit eingestelltem Hicolor/Truecolor-Modus ist ein Hintergrundbild möglich !"));
      }
      break;
    case datei_bildserie:
      // The digit must stand directly before a four-character ending: "STAN1.BMP" has 9
      // characters, and index 9 - 5 = 4 is the "1". The length is tested first because the size is
      // unsigned and the subtraction would wrap round for shorter names. A name that fails is
      // replaced by the default, not by the earlier choice.
      if (feld.size() < 5 || feld[feld.size() - 5] != '1') {
        feld = optionsvorgabe(e.zeile).text;
        achtung(sp, "Kein Bild einer 5er Serie !");
      }
      break;
    default:
      break;
  }
  f.datei[zeile].text = T(e.nach_wahl) + feld;
  if (zeile == datei_bildserie) {
    sp.fs.arbeitsverzeichnis_setzen(s.programmverzeichnis);
    vorschau_laden(sp);
  }
  if (zeile == datei_normalrunde || zeile == datei_superrunde) sp.toene.ton_spielen("klick1");
}

// Checks the names before storing anything from the form. If they are refused, the function
// returns with the window still open, and the player can correct them. Otherwise it stores the
// values, refreshes the main window, writes the options and unloads the form last.
void form3_weiter_klick(Spiel& sp) {
  Spielstand& s = sp.s;
  Form3& f = sp.form3;
  Form1& h = sp.form1;
  schritt(sp.fs, 5, [&] { verzeichnis_zurueck(sp); });
  sp.toene.ton_spielen("klick1");

  std::array<std::string, 3> namen;
  for (int i = 0; i < 3; ++i) namen[i] = name_bereinigt(f.text[i].text);
  // Three empty names are refused without a message. This also means that at most two names need
  // filling in further down.
  if (namen[0].empty() && namen[1].empty() && namen[2].empty()) return;
  for (int i = 0; i < 3; ++i)
    if (namen[i].size() > name_hoechstlaenge) {
      achtung(sp, T("Der Name „") + namen[i] + T("“ ist zu lang: Im Hauptfenster ist Platz für höchstens ") +
                      std::to_string(name_hoechstlaenge) + " Zeichen.");
      return;
    }

  // The row's options line decides which setting receives the bar's value. The two lists that use
  // this together cover all nine rows; a new Zahlzeile must be added to one of them or it is never
  // stored.
  auto wert = [&](Zahlzeile z) { optionswert_setzen(s, zahlentwurf[z].zeile, f.zahl[z].leiste.wert); };
  for (Zahlzeile z : {zahl_superspiel, zahl_bonusrunde, zahl_auswahl, zahl_vokalpreis}) wert(z);
  for (int i = 0; i < 3; ++i) s.spielername[i + 1] = namen[i];
  for (int i = 0; i < 6; ++i) optionswert_setzen(s, kaestchenentwurf[i].zeile, f.kontroll[i].wert ? 1 : 0);
  for (Zahlzeile z : {zahl_rad, zahl_konsonanten, zahl_loesung, zahl_schrift, zahl_staerke}) wert(z);

  // The main window gets the new path only after the picture has passed the check; if it fails,
  // the throw leaves the previous path in place. An empty name removes the picture.
  schritt(sp.fs, 5, [&] {
    if (s.hintergrundbild.empty()) {
      h.hintergrundbild.clear();
      return;
    }
    std::string pfad = pfad_aufloesen(s.hintergrundbild);
    if (int nr = sp.fs.bild_pruefen(pfad)) throw Laufzeitfehler(nr, s.hintergrundbild);
    h.hintergrundbild = pfad;
  });

  // Empty tiles get new pictures of the series; a missing picture is
  // reported once, not for every tile that needs it.
  std::map<std::string, int> geprueft;
  for (int r = 1; r <= 4; ++r)
    for (int c = 0; c < 12; ++c) {
      // Drawn before the tile is tested, so the loops take 48 numbers whatever the board shows.
      int k = static_cast<int>(sp.zufall.ziehen(4));
      const std::string& zeile = s.tafelzeile[r];
      // Rows may be shorter than 12 characters; the length test has to come before the access to
      // the character.
      if (c >= static_cast<int>(zeile.size()) || zeile[c] != '-') continue;
      std::string pfad = pfad_aufloesen(serienbild(s.bildserie, k));
      // try_emplace inserts a path only the first time, and `neu` is then true. The check runs
      // just for that first tile; later tiles read the stored result, where 0 means the picture
      // can be used.
      auto [it, neu] = geprueft.try_emplace(pfad, 0);
      if (neu && (it->second = sp.fs.bild_pruefen(pfad)))
        fehler_melden(sp.fs, 5, Laufzeitfehler(it->second, pfad));
      // Rows count from 1 and columns from 0, while bild1 is one run of tiles: row 2, column 3 is
      // index 12 * 1 + 3 = 15.
      if (it->second == 0) h.bild1[12 * (r - 1) + c].bild = pfad;
    }
  for (auto& b : h.bild1) b.schrift.groesse = s.schriftgroesse;
  farben_anwenden(sp);

  int leer = 0;
  // The number follows the count of empty names, not the seat: "", "Anna", "" becomes "Computer1",
  // "Anna", "Computer2".
  for (int k = 1; k <= 3; ++k)
    if (s.spielername[k].empty() && leer < 2) s.spielername[k] = ++leer == 1 ? "Computer1" : "Computer2";
  // Each name stands in two labels, i and i + 3, and both must change together.
  for (int i = 0; i < 3; ++i) {
    h.name_anzeige[i].text = s.spielername[i + 1];
    h.name_anzeige[i + 3].text = s.spielername[i + 1];
  }
  // Comes after the empty names are filled, so the file holds the names the main window shows.
  optionen_schreiben(s, sp.fs);
  entladen(f);
}

// Closes the window without taking over its names, numbers and check boxes and without writing the
// options file.
void form3_abbruch_klick(Spiel& sp) {
  sp.toene.ton_spielen("klick1");
  entladen(sp.form3);
}

// Compares folders in their resolved form, so different spellings of the same folder count as
// equal. With the program in "/spiel/", "/spiel/STAN1.BMP" becomes "STAN1.BMP", but
// "/spiel/bilder/STAN1.BMP" keeps its full path because only the direct folder counts.
std::string gewaehlter_dateiname(const std::string& gewaehlt, const std::string& programmverzeichnis) {
  namespace fs = std::filesystem;
  auto ordner = [](const fs::path& p, std::error_code& ec) {
    // weakly_canonical also accepts paths whose last parts do not exist, and with an error code it
    // reports failures without throwing a filesystem error.
    fs::path o = fs::weakly_canonical(p, ec);
    return o.has_filename() ? o : o.parent_path();  // "/spiel/" is "/spiel"
  };
  std::error_code ec1, ec2;
  const fs::path p = nativer_pfad(systempfad(gewaehlt));
  if (programmverzeichnis.empty() || !p.has_filename() || !p.has_parent_path()) return gewaehlt;
  // The error codes are tested after the comparison because the two calls in it set them. If
  // either folder could not be resolved, the full path is kept.
  if (ordner(p.parent_path(), ec1) == ordner(nativer_pfad(systempfad(programmverzeichnis)), ec2) && !ec1 && !ec2)
    return anzeigepfad(systempfad_aus(p.filename()).name);
  return gewaehlt;
}

}  // namespace zauber
