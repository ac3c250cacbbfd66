#pragma once
// The main window for screen readers: what each painted control of the
// surface is called in German, read from the records, and the changes of
// the game announced as they happen.
#include <QString>
#include <QStringList>
#include <vector>

#include "qt/flaechenzugang.h"

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Form1Flaeche;

// The controls of the surface, in the order of the accessible children.
namespace teil {
inline constexpr int umschreib = 0;
inline constexpr int kachel = 1;      // 48 tiles, Bild1(0..47)
inline constexpr int spieler = 49;    // 3 players
inline constexpr int gedreht = 52;
inline constexpr int uhrscheibe = 53;
inline constexpr int buchst = 54;     // 24 consonants
inline constexpr int vokalfeld = 78;  // 5 vowels
inline constexpr int drehen = 83, kaufen = 84, loesen = 85;
inline constexpr int meldung = 86;
inline constexpr int runde = 87;
inline constexpr int anzahl = 88;
}  // namespace teil

// The German name of control `t` as the records show it now.
QString form1_teilname(const Spiel& sp, int t);

// Compares what the main window shows with what it showed at the last
// look, and announces what changed: uncovered letters, the turn, messages.
class Ansager {
 public:
  Ansager(Spiel& sp, Form1Flaeche* flaeche) : sp_(sp), flaeche_(flaeche) {}
  void abgleichen();
  // The announcements made so far, oldest first.
  const std::vector<QString>& gesagt() const { return gesagt_; }

 private:
  void sagen(const QString& text);
  Spiel& sp_;
  Form1Flaeche* flaeche_;
  Namensstand stand_;
  std::vector<QString> gesagt_;
  QStringList neu_;  // said at this look
};

}  // namespace zauber::qt
