#include "qt/signale.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "board/hauptfenster.h"
#include "spiel.h"

namespace zauber::qt {
namespace {

constexpr int signale[] = {SIGTERM, SIGINT, SIGHUP};
int rohr[2] = {-1, -1};
volatile std::sig_atomic_t letztes_signal = 0;

void bei_signal(int nummer) {
  const int alt = errno;
  letztes_signal = nummer;
  const char b = static_cast<char>(nummer);
  [[maybe_unused]] auto n = ::write(rohr[1], &b, 1);
  // The event flow may never get to the pipe (stuck in a system call or gone
  // wrong): then the program ends a second later all the same. Every file is
  // replaced atomically, so nothing is left half written.
  ::alarm(1);
  errno = alt;
}

void bei_wecker(int) { ::_exit(128 + letztes_signal); }

}  // namespace

Signalwaechter::Signalwaechter(Spiel& sp) : sp_(sp) {
  if (rohr[0] < 0 && ::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0) {
    rohr[0] = rohr[1] = -1;
    return;  // without the pipe the signals keep their default action
  }
  melder_ = new QSocketNotifier(rohr[0], QSocketNotifier::Read, this);
  connect(melder_, &QSocketNotifier::activated, this, [this] {
    char b[16];
    while (::read(rohr[0], b, sizeof b) > 0) {
    }
    beenden();
  });
  struct sigaction sa {};
  sa.sa_handler = bei_signal;
  sigemptyset(&sa.sa_mask);
  // Once only: a program that no longer answers is ended by the next signal.
  sa.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int s : signale) ::sigaction(s, &sa, nullptr);
  struct sigaction wecker {};
  wecker.sa_handler = bei_wecker;
  sigemptyset(&wecker.sa_mask);
  ::sigaction(SIGALRM, &wecker, nullptr);
}

Signalwaechter::~Signalwaechter() {
  if (melder_)
    for (int s : signale) std::signal(s, SIG_DFL);
  // Ended in time: the watchdog has nothing left to do.
  ::alarm(0);
}

void Signalwaechter::beenden() {
  if (sp_.ablauf.beendet()) return;
  sp_.ablauf.ereignis([this] { menue_ende(sp_); });
  // Asked inside a message box, the end waits for the box: every event
  // loop is left, so boxes close and the waiting procedures unwind to it.
  if (!sp_.ablauf.beendet()) QCoreApplication::exit(0);
}

}  // namespace zauber::qt
