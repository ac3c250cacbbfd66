#pragma once
// Feeds Qt's key events to the typed-ahead and auto-repeat rules of the
// protected windows (message boxes, info window, results window).
#include <QObject>

#include "oberflaeche/tastenschutz.h"

class QWidget;

namespace zauber::qt {

class Tastenschutz : public QObject {
 public:
  // Marks a window as protected.
  static void schuetzen(QWidget* fenster);
  // A field or list of a protected window, in which a held key repeats as
  // usual once its press reached the window.
  static void wiederholen_lassen(QWidget* w);
  // Monotonic milliseconds, the clock a window's showing is taken on.
  static qint64 uhr();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  oberflaeche::Tastenschutz regeln_;
};

}  // namespace zauber::qt
