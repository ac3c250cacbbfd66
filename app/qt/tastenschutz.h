#pragma once
// Keys typed ahead must not answer a box the player has not seen yet: a
// protected window acts on a key only when its press began while the window
// was shown, and never on an auto-repeated press. A double Return on one
// message therefore leaves the next window standing, and a held key confirms
// nothing.
#include <QHash>
#include <QObject>

class QWidget;

namespace zauber::qt {

class Tastenschutz : public QObject {
 public:
  // Marks a window (message box, info window, results window) as protected.
  static void schuetzen(QWidget* fenster);
  // Monotonic milliseconds, the clock a window's showing is taken on.
  static qint64 uhr();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  // When a press began, on the monotonic clock: from the event's time stamp,
  // whose offset is learnt from the events that arrive without delay.
  qint64 druckzeit(qint64 stempel, qint64 jetzt);

  // Time stamp minus monotonic milliseconds: 0 on a local X server or
  // Wayland, which stamp input on the monotonic clock, so even the very
  // first key, typed during start-up, is judged right.
  qint64 versatz_ = 0;
  QHash<int, QWidget*> angenommen_;  // key -> protected window that took its last press
  QHash<int, qint64> losgelassen_;   // key -> time stamp of its last release
};

}  // namespace zauber::qt
