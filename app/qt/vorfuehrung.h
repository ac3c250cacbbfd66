#pragma once
// The demonstration in the Qt skin: any key or click ends it, and that key
// or click reaches nothing else, not its repeats, not its release. And the
// start option that begins it by itself.
#include <QObject>
#include <QSet>

class QKeyEvent;

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Vorfuehrungsende : public QObject {
 public:
  // Watches all input of the application from now on.
  explicit Vorfuehrungsende(Spiel& sp);
  ~Vorfuehrungsende() override;

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  bool beenden();
  // The key comes with a modifier that ended it and is still held: part of
  // that input, as the S of Alt+S once Alt has ended it.
  bool zum_griff(const QKeyEvent& k);
  Spiel& sp_;
  QSet<int> tasten_;   // keys that ended it and are still held
  int knoepfe_ = 0;    // mouse buttons likewise
};

// ZAUBER_VORFUEHRUNG (see the README): greets, starts the demonstration and,
// with ZAUBER_VORFUEHRUNG_PROTOKOLL, appends a line per game with the
// program's memory and CPU time to that file. False with a bad value.
bool vorfuehrung_aus_umgebung(Spiel& sp);

}  // namespace zauber::qt
