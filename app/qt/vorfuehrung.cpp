/*
 * Ends a running demonstration at the first key, click or wheel turn and swallows that input
 * whole. The filter sits on the application, so it sees events before their targets do; what ended
 * the demonstration is remembered in `tasten_` and `knoepfe_` until its release, which is
 * swallowed as well. The second half reads the environment, sets the number of games and the log,
 * and lets a timer click through the greeting to the demonstration.
 */
#include "qt/vorfuehrung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "services/info.h"
#include "spiel.h"
#include "vorfuehrung/vorfuehrung.h"

namespace zauber::qt {

Vorfuehrungsende::Vorfuehrungsende(Spiel& sp) : sp_(sp) { qApp->installEventFilter(this); }

Vorfuehrungsende::~Vorfuehrungsende() {
  // `qApp` is null once the application object is gone, and there is then no filter to remove.
  if (qApp) qApp->removeEventFilter(this);
}

bool Vorfuehrungsende::beenden() {
  bool genommen = false;
  // The interruption runs as an event of the game's flow; its answer comes back through the
  // captured `genommen`, false when there was nothing to interrupt.
  sp_.ablauf.ereignis([&] { genommen = vorfuehrung_unterbrechen(sp_); });
  return genommen;
}

namespace {

Qt::KeyboardModifier modifikator(int taste) {
  switch (taste) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    case Qt::Key_Meta: return Qt::MetaModifier;
    default: return Qt::NoModifier;
  }
}

}  // namespace

bool Vorfuehrungsende::zum_griff(const QKeyEvent& k) {
  // A modifier whose release got lost shows as no longer held.
  for (auto i = tasten_.begin(); i != tasten_.end();) {
    const Qt::KeyboardModifier m = modifikator(*i);
    // The event's own key is spared, since a modifier's own event need not carry its flag.
    if (m != Qt::NoModifier && !(k.modifiers() & m) && *i != k.key())
      i = tasten_.erase(i);
    else
      ++i;
  }
  for (int t : tasten_)
    if (modifikator(t) != Qt::NoModifier) return true;
  return false;
}

bool Vorfuehrungsende::eventFilter(QObject* ziel, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // Asked in this order, a held key or its companion is swallowed even after the demonstration
      // has stopped. With Alt+S, Alt ends it and is stored; S then finds Alt held, is stored too,
      // and its KeyPress after the ShortcutOverride is met by the first test.
      if (!tasten_.contains(k->key()) && !zum_griff(*k) && !(vorfuehrung_laeuft(sp_) && beenden())) break;
      tasten_.insert(k->key());
      // Taken, or Qt tries the key as a shortcut all the same.
      e->accept();
      return true;
    }
    case QEvent::KeyRelease: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (!tasten_.contains(k->key())) break;
      // The release events within an auto-repeat do not count as letting go, so the key stays
      // stored until the real one.
      if (!k->isAutoRepeat()) tasten_.remove(k->key());
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress: {
      const int knopf = static_cast<int>(static_cast<QMouseEvent*>(e)->button());
      // A button still held from ending the demonstration: a further press of it is part of the
      // same input.
      if (knoepfe_ & knopf) return true;
      if (!vorfuehrung_laeuft(sp_) || !beenden()) break;
      knoepfe_ |= knopf;
      return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonRelease: {
      const int knopf = static_cast<int>(static_cast<QMouseEvent*>(e)->button());
      if (!(knoepfe_ & knopf)) break;
      knoepfe_ &= ~knopf;
      return true;
    }
    case QEvent::Wheel:
      if (vorfuehrung_laeuft(sp_) && beenden()) return true;
      break;
    default:
      break;
  }
  return QObject::eventFilter(ziel, e);
}

namespace {

long rss_kb() {
  std::ifstream ein("/proc/self/status");
  // The number follows the six characters of "VmRSS:"; atol skips the blanks before it and stops
  // at the unit. -1 when there is no such line.
  for (std::string zeile; std::getline(ein, zeile);)
    if (zeile.rfind("VmRSS:", 0) == 0) return std::atol(zeile.c_str() + 6);
  return -1;
}

double cpu_sekunden() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  // User and system time together, microseconds added as a fraction: 1 s and 500000 µs give 1.5.
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

}  // namespace

bool vorfuehrung_aus_umgebung(Spiel& sp) {
  const char* wert = std::getenv("ZAUBER_VORFUEHRUNG");
  if (!wert) return true;
  const auto spiele = vorfuehrung_vorgabe(wert);
  if (!spiele) {
    std::fprintf(stderr, "zaubertafel: ZAUBER_VORFUEHRUNG=%s: erwartet „endlos“ oder eine Zahl von Spielen ab 1\n",
                 wert);
    return false;
  }
  sp.vorfuehrung.hoechstens = *spiele;
  if (const char* p = std::getenv("ZAUBER_VORFUEHRUNG_PROTOKOLL"); p && *p)
    sp.vorfuehrung.bei_stand = [pfad = std::string(p)](long fertig) {
      // Opened anew for each line and closed after it, so the lines written so far survive a
      // program that ends abruptly.
      std::ofstream aus(pfad, std::ios::app);
      aus << "nach " << fertig << " rss_kb " << rss_kb() << " cpu_s " << cpu_sekunden() << " heap_kb "
          << mallinfo2().uordblks / 1024 << "\n";
    };
  // Greets and starts as a player would, then leaves the clock alone.
  auto* start = new QTimer(qApp);
  // Each tick looks at what is on screen: the greeting is clicked away first, then the main window
  // starts the demonstration. With neither visible it waits for the next tick. The timer is
  // stopped before the start, so no later tick can start it twice.
  QObject::connect(start, &QTimer::timeout, [&sp, start] {
    if (sp.form4.sichtbar) {
      sp.ablauf.ereignis([&sp] { info_befehl1_klick(sp); });
    } else if (sp.form1.sichtbar) {
      start->stop();
      start->deleteLater();
      sp.ablauf.ereignis([&sp] { menue_vorfuehrung(sp); });
    }
  });
  start->start(200);
  return true;
}

}  // namespace zauber::qt
