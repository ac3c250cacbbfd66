/*
 * Lets the game run its own flow on top of Qt: its calls to wait, show, ask or sleep come in here,
 * and passes carry the state of its records into the windows. Two single-shot timers keep time:
 * wecker_ runs the game's due timers, while schlaf_ has no handler and only ends a wait that would
 * otherwise go on blocking. A pass ends by setting wecker_ anew. Dialogs and blocking cues hold
 * the game through angehalten_ and put its former value back, so that holds can be nested.
 * verbinden must come before any window is shown or dialog opened.
 */
#include "qt/qt_fenstersystem.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>

#include <cmath>
#include <utility>

#include "spiel.h"
#include "game/text.h"
#include "oberflaeche/hilfe.h"
#include "qt/ergebnis_ansicht.h"
#include "qt/form1_ansicht.h"
#include "qt/form2_ansicht.h"
#include "qt/form3_ansicht.h"
#include "qt/form4_ansicht.h"
#include "qt/form5_ansicht.h"
#include "qt/regel_ansicht.h"
#include "qt/zeichnen.h"

namespace zauber::qt {

QtFenstersystem::QtFenstersystem() {
  uhr_.start();
  wecker_.setSingleShot(true);
  // Qt's default coarse timers may miss by 5 percent, which is 50 ms on a wait of one second.
  wecker_.setTimerType(Qt::PreciseTimer);
  schlaf_.setSingleShot(true);
  schlaf_.setTimerType(Qt::PreciseTimer);
  connect(&wecker_, &QTimer::timeout, this, [this] {
    // A tick that falls into a hold is dropped and the alarm is not set again here; the next pass
    // or wait does that.
    if (!sp_ || angehalten_) return;
    sp_->ablauf.zeitgeber_ausfuehren();
    wecker_stellen();
  });
  qApp->installEventFilter(this);
  // Qt runs the filter installed last first, so tastenschutz_ sees an event before eventFilter
  // does.
  qApp->installEventFilter(&tastenschutz_);
}

QtFenstersystem::~QtFenstersystem() {
  // qApp is null once the application object is gone, and its list of filters went with it.
  if (qApp) {
    qApp->removeEventFilter(&tastenschutz_);
    qApp->removeEventFilter(this);
  }
}

void QtFenstersystem::verbinden(Spiel& sp) {
  // Only the address is kept, so sp must live as long as this object uses it.
  sp_ = &sp;
  // The start builds what it shows; the other windows come when first shown.
  form1_ = std::make_unique<Form1Ansicht>(sp);
  // alle_abgleichen uses these two windows without a null check, so both must exist before the
  // first pass.
  form4_ = std::make_unique<Form4Ansicht>(sp);
}

namespace {

// Once built, a view is returned even when its record is hidden, so that a pass can still reach it
// and hide it. With `bauen` false, a window that was never shown costs nothing and gives nullptr.
template <class Ansicht, class Datensatz>
Ansicht* bei_bedarf(std::unique_ptr<Ansicht>& a, Spiel* sp, const Datensatz& d, bool bauen) {
  if (!a && sp && (bauen || (d.geladen && d.sichtbar))) a = std::make_unique<Ansicht>(*sp);
  return a.get();
}

}  // namespace

// These five reach the record through sp_, so they may be called only after verbinden.
Form2Ansicht* QtFenstersystem::form2(bool bauen) { return bei_bedarf(form2_, sp_, sp_->form2, bauen); }
Form3Ansicht* QtFenstersystem::form3(bool bauen) { return bei_bedarf(form3_, sp_, sp_->form3, bauen); }
Form5Ansicht* QtFenstersystem::form5(bool bauen) { return bei_bedarf(form5_, sp_, sp_->form5, bauen); }
ErgebnisAnsicht* QtFenstersystem::ergebnis(bool bauen) { return bei_bedarf(ergebnis_, sp_, sp_->ergebnis, bauen); }
RegelAnsicht* QtFenstersystem::regeln(bool bauen) { return bei_bedarf(regeln_, sp_, sp_->regeln, bauen); }

void QtFenstersystem::zeitraffer_setzen(int faktor) {
  // Half a second past noon gives 43200.5. The start time and the restarted uhr_ must belong to
  // the same moment, as tageszeit derives the accelerated time of day from both.
  raffer_ = oberflaeche::Zeitraffer(faktor, QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
  uhr_.restart();
}

double QtFenstersystem::tageszeit() {
  if (raffer_.faktor() != 1) return raffer_.tageszeit(uhr());
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

double QtFenstersystem::uhr() { return raffer_.uhr(uhr_.nsecsElapsed()); }

// Starting a running QTimer replaces its old deadline, so this can be called after every change
// without piling up alarms.
void QtFenstersystem::wecker_stellen() {
  if (!sp_) return;
  double naechster = sp_->ablauf.naechster_zeitgeber();
  if (naechster == nie) {
    wecker_.stop();
    return;
  }
  wecker_.start(wartezeit_ms(naechster));
}

void QtFenstersystem::alle_abgleichen() {
  ++paesse_.ganz;
  // Comes before the windows, so that they are drawn with the current hints.
  hinweise_nachfuehren(*sp_);
  form1_->abgleichen();
  if (auto* f = form2(false)) f->abgleichen();
  if (auto* f = form3(false)) f->abgleichen();
  form4_->abgleichen();
  if (auto* f = form5(false)) f->abgleichen();
  if (auto* f = ergebnis(false)) f->abgleichen();
  if (auto* f = regeln(false)) f->abgleichen();
}

void QtFenstersystem::abgleichen() {
  // The windows of a program that has ended stay closed.
  if (!sp_ || beendet_) return;
  // Showing a window delivers events at once, and their handlers end by
  // reconciling again: that pass is taken after this one, not inside it.
  abgleich_.laufen([this] { alle_abgleichen(); }, [this] { return beendet_; });
  wecker_stellen();
}

void QtFenstersystem::uhr_abgleichen() {
  if (!sp_ || beendet_) return;
  // Whatever asks for a pass meanwhile gets a whole one.
  bool erster = true;
  // Shares abgleich_ with abgleichen, so a request from either one during a pass waits for that
  // pass to end.
  abgleich_.laufen(
      [this, &erster] {
        // The first run finds true and does the short pass; a second run, asked for by an event
        // during the first, finds false and does the whole one.
        if (!std::exchange(erster, false)) {
          alle_abgleichen();
          return;
        }
        ++paesse_.uhr;
        // The hint line counts the seconds down.
        hinweise_nachfuehren(*sp_);
        if (auto* f = form2(false)) f->uhr_abgleichen();
      },
      [this] { return beendet_; });
  wecker_stellen();
}

std::optional<long> QtFenstersystem::balkenzeile(double oben) {
  if (auto* f = form2(false)) return f->balkenzeile(oben);
  return std::nullopt;
}

// With everything shown, only the alarm is set, since the game may have changed its timers since
// the last pass.
void QtFenstersystem::vor_dem_warten() {
  if (!sp_ || !sp_->ablauf.alles_gezeigt())
    abgleichen();
  else
    wecker_stellen();
}

void QtFenstersystem::ereignisse_verarbeiten() {
  vor_dem_warten();
  // Handles what is pending and returns without waiting for more.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// May return well before `bis`, as any event ends the wait; whoever needs the full time must look
// at the clock and call again.
void QtFenstersystem::schlafen(double bis) {
  vor_dem_warten();
  // The alarm of the game's timers wakes for their tick; a second alarm at
  // the same moment would wake once more for nothing.
  const bool wecker_genuegt = sp_ && !angehalten_ && !beendet_ && bis >= sp_->ablauf.naechster_zeitgeber();
  // With the next tick at 10.0, a sleep until 10.5 leaves the waking to wecker_, while one until
  // 9.5 starts schlaf_. With `nie`, no timer is started here.
  if (bis != nie && !wecker_genuegt) schlaf_.start(wartezeit_ms(bis));
  // Blocks until an event arrives; the timer above is one.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Left running, it would cut a later wait short.
  schlaf_.stop();
}

void QtFenstersystem::blockieren(double sekunden) {
  abgleichen();
  // Read after the pass, so the time spent on drawing does not shorten the cue.
  double ende = uhr() + sekunden;
  bool war_angehalten = angehalten_;
  angehalten_ = true;
  halte_eingaben_ = true;
  // A signal or "Ende" does not wait for the cue to finish.
  while (uhr() < ende && !sp_->ablauf.ende_angefordert()) {
    // Each event ends one wait, so the rest is worked out anew in every round.
    schlaf_.start(wartezeit_ms(ende));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  schlaf_.stop();
  // Must be off before the kept events are delivered, or the filter would hold them back again.
  halte_eingaben_ = false;
  // Inside a message box the value was already true and stays so, and the game remains held.
  angehalten_ = war_angehalten;
  // What the player typed or clicked meanwhile comes now, in order.
  for (auto& z : zurueckgehalten_)
    if (z.ziel) QCoreApplication::postEvent(z.ziel, z.ereignis.release());
  // Posted events now belong to Qt's queue; those whose target has died are freed here.
  zurueckgehalten_.clear();
}

bool QtFenstersystem::eventFilter(QObject* ziel, QEvent* e) {
  if (halte_eingaben_) {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        // Qt destroys the event after delivery, so a copy is kept. The QPointer turns null if the
        // target is deleted during the cue.
        zurueckgehalten_.push_back({ziel, std::unique_ptr<QEvent>(e->clone())});
        return true;
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
        // These are dropped, not kept: they would otherwise act at once, ahead of the keys and
        // clicks held back.
        return true;
      default:
        break;
    }
  }
  // Comes after the holding, so F1 pressed during a cue is kept like other keys and acts when it
  // is delivered again.
  if (funktionstaste(ziel, e)) return true;
  if (bei_erstem_bild && e->type() == QEvent::Paint && form1_ && ziel == form1_->centralWidget() &&
      form1_->isVisible()) {
    auto f = std::move(bei_erstem_bild);
    bei_erstem_bild = nullptr;
    // The filter sees the event before the window has painted, so the call is put off until the
    // event loop runs again. Emptying the member first makes it happen once.
    QTimer::singleShot(0, this, f);
  }
  if (bei_erstem_infobild && e->type() == QEvent::Paint && form4_ && ziel == form4_.get() && form4_->isVisible()) {
    auto f = std::move(bei_erstem_infobild);
    bei_erstem_infobild = nullptr;
    QTimer::singleShot(0, this, f);
  }
  return QObject::eventFilter(ziel, e);
}

bool QtFenstersystem::funktionstaste(QObject* ziel, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  const int nummer = k->key() == Qt::Key_F1 ? 1 : k->key() == Qt::Key_F11 ? 11 : 0;
  auto* w = qobject_cast<QWidget*>(ziel);
  // Shift+F1 or Ctrl+F11 pass through untouched; the keypad flag alone does not count as a
  // modifier.
  if (!nummer || !w || !sp_ || beendet_ || (k->modifiers() & ~Qt::KeypadModifier)) return false;
  using F = oberflaeche::Spielfenster;
  const QWidget* fenster = w->window();
  const F art = fenster == form1_.get()      ? F::haupt
                : fenster == form2_.get()    ? F::superspiel
                : fenster == ergebnis_.get() ? F::ergebnis
                : fenster == form3_.get()    ? F::optionen
                : fenster == form5_.get()    ? F::eigene_raetsel
                : fenster == form4_.get()    ? F::info
                : fenster == regeln_.get()   ? F::regeln
                                             : F::anderes;
  // A message box or a file or colour dialog keeps its keys.
  if (art == F::anderes) return false;
  // Taken as a plain key: no shortcut of the toolkit fires for it.
  if (e->type() == QEvent::ShortcutOverride) {
    // The action waits for the KeyPress that follows, so one press does not act twice.
    e->accept();
    return true;
  }
  if (auto p = oberflaeche::funktionstaste(*sp_, art, nummer, k->isAutoRepeat(), angehalten_))
    sp_->ablauf.ereignis([this, p] { p(*sp_); });
  // Whatever it did, the key goes nowhere else: not to a tile, not to a
  // button of a window a computer is playing on.
  return true;
}

Antwort QtFenstersystem::meldung(const std::string& t, const std::string& titel, Knoepfe knoepfe, Symbol symbol) {
  // Brings the windows up to date first, so the message appears over the current state.
  abgleichen();
  QMessageBox box;
  Tastenschutz::schuetzen(&box);
  box.setWindowTitle(text(titel));
  box.setText(text(t));
  box.setIcon(symbol == Symbol::ausrufezeichen ? QMessageBox::Warning
              : symbol == Symbol::frage        ? QMessageBox::Question
              : symbol == Symbol::information  ? QMessageBox::Information
                                               : QMessageBox::NoIcon);
  if (knoepfe == Knoepfe::ja_nein) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // J and N answer as well as Enter (Ja) and Escape (Nein).
    box.button(QMessageBox::Yes)->setText("&Ja");
    box.button(QMessageBox::No)->setText("&Nein");
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The game stands still while a message waits for its answer.
  bool war_angehalten = angehalten_;
  // exec runs its own event loop, in which wecker_ would otherwise go on ticking.
  angehalten_ = true;
  int antwort = box.exec();
  angehalten_ = war_angehalten;
  if (knoepfe == Knoepfe::ok) return Antwort::ok;
  // Whatever ends the box other than Ja counts as Nein.
  return antwort == QMessageBox::Yes ? Antwort::ja : Antwort::nein;
}

int QtFenstersystem::dialog_ausfuehren(QDialog& d) {
  bool war_angehalten = angehalten_;
  angehalten_ = true;
  int r = d.exec();
  angehalten_ = war_angehalten;
  return r;
}

namespace {

// "Bitmaps (*.BMP)|*.BMP" as Qt writes it; the patterns match either case,
// since names on this system differ by case.
QString namensfilter(const std::string& filter) {
  QString f = text(filter);
  QString beschreibung = f.section('|', 0, 0).trimmed();
  // For the example above, the bracket at position 8 is cut off, leaving "Bitmaps", and the result
  // is "Bitmaps (*.BMP *.bmp)". A bracket at the very start stays, as the description would be
  // empty without it.
  if (qsizetype klammer = beschreibung.indexOf('('); klammer > 0) beschreibung = beschreibung.left(klammer).trimmed();
  QStringList muster;
  for (const QString& m : f.section('|', 1).split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts))
    for (const QString& v : {m, m.toUpper(), m.toLower()})
      if (!muster.contains(v)) muster << v;
  return beschreibung + " (" + muster.join(' ') + ")";
}

// A window not built or hidden gives no parent, and the dialog then stands on its own.
QWidget* dialog_eltern(QWidget* w) { return w && w->isVisible() ? w : nullptr; }

}  // namespace

std::optional<Dateiwahl> QtFenstersystem::datei_waehlen(const Dateiauswahl& a) {
  abgleichen();
  QFileDialog d(dialog_eltern(form3_.get()), text(a.titel), dateiname(a.verzeichnis));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  d.setNameFilter(namensfilter(a.filter));
  QString endung = text(a.endung);
  if (endung.startsWith('.')) endung.remove(0, 1);
  d.setDefaultSuffix(endung);
  if (!a.vorschlag.empty()) d.selectFile(text(a.vorschlag));
  // Cancelling gives an empty result, not an error.
  if (dialog_ausfuehren(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return dateiwahl({d.selectedFiles().first().toStdString()});
}

std::optional<Farbe> QtFenstersystem::farbe_waehlen(Farbe anfang) {
  abgleichen();
  QColorDialog d(farbe(anfang, QPalette()), dialog_eltern(form3_.get()));
  d.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog_ausfuehren(d) != QDialog::Accepted) return std::nullopt;
  QColor c = d.selectedColor();
  return rgb(c.red(), c.green(), c.blue());
}

int QtFenstersystem::bild_pruefen(const std::string& pfad) { return bild_laden(pfad); }

// A screen 1920 pixels wide gives 28800 twips.
int QtFenstersystem::bildschirmbreite_twips() { return aufloesung_horizontal() * twips_pro_pixel(); }

int QtFenstersystem::farbtiefe() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->depth() : -1;
}

int QtFenstersystem::aufloesung_horizontal() {
  QScreen* s = QGuiApplication::primaryScreen();
  // Qt counts in device-independent pixels: 3840 physical ones at a scale of 2 are reported as
  // 1920. Without a screen the result is 0.
  return s ? s->geometry().width() : 0;
}

int QtFenstersystem::aufloesung_vertikal() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

// The zauber:: is needed, as the bare name would find this method and call it again.
std::string QtFenstersystem::arbeitsverzeichnis() { return anzeigepfad(zauber::arbeitsverzeichnis().name); }

bool QtFenstersystem::arbeitsverzeichnis_setzen(const std::string& pfad) {
  return zauber::arbeitsverzeichnis_setzen(systempfad(pfad));
}

void QtFenstersystem::beenden() {
  // Set before the windows are hidden: hiding delivers events, and a pass asked for by their
  // handlers could show a window again.
  beendet_ = true;
  wecker_.stop();
  if (regeln_) regeln_->hide();
  if (ergebnis_) ergebnis_->hide();
  if (form4_) form4_->hide();
  if (form2_) form2_->hide();
  if (form3_) form3_->hide();
  if (form5_) form5_->hide();
  if (form1_) form1_->hide();
  QCoreApplication::quit();
}

}  // namespace zauber::qt
