#pragma once
// What the game needs from the window system. The Qt skin implements it for
// players, tests/sim with a simulated clock.
//
// Every string that crosses this interface is Windows-1252, like all the
// game's text: titles, messages, file names and folders alike. A skin turns
// the system's spelling of a path into the game's, and back, only with
// services/datei.h (systempfad, spielpfad, dateiwahl), which hands the path
// to the platform file.
#include <limits>
#include <optional>
#include <string>

#include "game/farbe.h"
#include "services/datei.h"

namespace zauber {

enum class Knoepfe { ok, ja_nein };
enum class Symbol { keins, ausrufezeichen, frage, information };
enum class Antwort { ok, ja, nein };

// A file-open dialog as the game asks for it; texts in Windows-1252.
struct Dateiauswahl {
  std::string titel;
  std::string filter;       // "description|pattern", e.g. "Bitmaps (*.BMP)|*.BMP"
  std::string vorschlag;    // the proposed file name
  std::string endung;       // default extension, e.g. ".bmp"
  std::string verzeichnis;  // where the dialog starts
};

// The file the player chose in the dialog, its full path in Windows-1252.
// `fremde_zeichen`: its name holds a character Windows-1252 lacks, which
// `pfad` shows as '?' (for the message; the game cannot keep such a name).
struct Dateiwahl {
  std::string pfad;
  bool fremde_zeichen = false;
};
// The dialog's answer from the path as the file system spells it.
inline Dateiwahl dateiwahl(const Systempfad& gewaehlt) {
  if (auto p = spielpfad(gewaehlt.name)) return {*p, false};
  return {anzeigepfad(gewaehlt.name), true};
}

inline constexpr double nie = std::numeric_limits<double>::infinity();

class Fenstersystem {
 public:
  virtual ~Fenstersystem() = default;

  // Seconds since midnight, with fractions (what the game shows and stores).
  virtual double tageszeit() = 0;
  // Monotonic seconds, for timers and pauses; never jumps back at midnight.
  virtual double uhr() = 0;

  // Runs the handlers of pending input and window events, without blocking.
  // Both this and `schlafen` first bring the windows in line, which a skin
  // may leave out while `Ablauf::alles_gezeigt()`.
  virtual void ereignisse_verarbeiten() = 0;
  // Sleeps until an event arrives or the monotonic clock reaches `bis`.
  virtual void schlafen(double bis) = 0;
  // A sound played "with wait": the windows repaint, but no handler runs for
  // `sekunden`; input arriving meanwhile is delivered afterwards, in order.
  virtual void blockieren(double sekunden) = 0;
  // The game's records changed outside an event: bring the windows in line.
  virtual void abgleichen() {}
  // After a handler that moved only the super game's clock (`Ablauf::
  // nur_uhr_geaendert`): a skin may bring only the clock's controls in line.
  virtual void uhr_abgleichen() { abgleichen(); }
  // What the super game's time bar shows with its top line at `oben` twips,
  // as a number that changes exactly where the drawn bar does (its top pixel
  // row, say); nothing when the skin cannot tell, and then every tick of the
  // clock may show.
  virtual std::optional<long> balkenzeile(double /*oben*/) { return std::nullopt; }

  // A message box; `titel` is its caption (the game always gives one).
  virtual Antwort meldung(const std::string& text, const std::string& titel, Knoepfe knoepfe,
                          Symbol symbol) = 0;

  // The file-open dialog: the chosen file, or nothing when the player cancels.
  virtual std::optional<Dateiwahl> datei_waehlen(const Dateiauswahl&) { return std::nullopt; }
  // The colour dialog, opened showing `anfang`: the chosen colour, or
  // nothing when the player cancels.
  virtual std::optional<Farbe> farbe_waehlen(Farbe /*anfang*/) { return std::nullopt; }

  // 0 when the picture file can be loaded, else a run-time error number.
  virtual int bild_pruefen(const std::string& pfad) = 0;

  virtual int bildschirmbreite_twips() = 0;
  virtual int twips_pro_pixel() = 0;
  // Bits per pixel, or -1 when the display cannot be asked.
  virtual int farbtiefe() = 0;
  virtual int aufloesung_horizontal() = 0;
  virtual int aufloesung_vertikal() = 0;

  // The working directory (a character Windows-1252 lacks shown as '?': the
  // game then cannot go back there, and says so).
  virtual std::string arbeitsverzeichnis() = 0;
  virtual bool arbeitsverzeichnis_setzen(const std::string& pfad) = 0;

  // The program ends: every window closes.
  virtual void beenden() = 0;
};

// A screen exactly 640 pixels wide: the windows take their compact layouts.
inline bool kleiner_bildschirm(Fenstersystem& fs) {
  const int tpp = fs.twips_pro_pixel();
  return tpp > 0 && fs.bildschirmbreite_twips() / tpp == 640;
}

}  // namespace zauber
