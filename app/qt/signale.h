#pragma once
// SIGTERM, SIGINT and SIGHUP end the program as "Ende" does: sounds closed,
// files complete. The handler only wakes Qt's event loop through a pipe; the
// end is carried out there. A second signal while the first one is being
// handled ends the program at once, and so does a watchdog one second after
// the first when the event flow never got to it.
#include <QObject>

class QSocketNotifier;

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Signalwaechter : public QObject {
 public:
  // Installs the handlers; the destructor puts back the default action.
  explicit Signalwaechter(Spiel& sp);
  ~Signalwaechter() override;
  Signalwaechter(const Signalwaechter&) = delete;
  Signalwaechter& operator=(const Signalwaechter&) = delete;

 private:
  void beenden();

  Spiel& sp_;
  QSocketNotifier* melder_ = nullptr;
};

}  // namespace zauber::qt
