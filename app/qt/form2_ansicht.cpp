#include "qt/form2_ansicht.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <cmath>
#include <utility>

#include "game/text.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "oberflaeche/eingaben.h"
#include "oberflaeche/fingerabdruck.h"
#include "oberflaeche/reihenfolge.h"
#include "qt/streifenstil.h"
#include "qt/tasten.h"
#include "qt/zeichnen.h"
#include "zugang/fensternamen.h"
#include "zugang/form2_teile.h"

namespace zauber::qt {
namespace {

}  // namespace

Masstab masstab(const QWidget* w, const Form2& f) {
  return oberflaeche::masstab(w->width(), w->height(), oberflaeche::flaechenmass(f));
}

Form2Eingabe::Form2Eingabe(Spiel& sp, QWidget* eltern) : QLineEdit(eltern), sp_(sp) {
  setStyle(streifenstil());
  // Pasted text is upper-cased like typed text, so it can match.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    QString gleich = zauber::qt::text(gross(cp1252(t.toStdString())));
    if (gleich != t) {
      int pos = cursorPosition();
      setText(gleich);
      setCursorPosition(pos);
    }
    uebergeben();
  });
}

void Form2Eingabe::uebergeben() { sp_.form2.text1.text = stand_ = cp1252(text().toStdString()); }

void Form2Eingabe::abgleichen() {
  const std::string& t = sp_.form2.text1.text;
  if (t == stand_) return;
  stand_ = t;
  if (QString q = zauber::qt::text(t); text() != q) setText(q);
}

void Form2Eingabe::keyPressEvent(QKeyEvent* e) {
  using Art = oberflaeche::Tastenwirkung::Art;
  const auto w = oberflaeche::form2_eingabe_taste(tastendruck(e));
  if (w.art == Art::nichts) return;
  const int zeichen = w.art == Art::zeichen ? w.zeichen : 0;
  if (!zeichen) {
    // Editing keys work as in any text box.
    QLineEdit::keyPressEvent(e);
    uebergeben();
    return;
  }
  uebergeben();
  int ergebnis = 0;
  sp_.ablauf.ereignis([this, zeichen, &ergebnis] { ergebnis = form2_text1_taste(sp_, zeichen); });
  if (ergebnis) {
    insert(QString::fromStdString(utf8(std::string(1, static_cast<char>(ergebnis)))));
    uebergeben();
  }
}

Form2Ansicht::Form2Ansicht(Spiel& sp) : QWidget(nullptr), sp_(sp), zug_(new Groessenzug(this)), ansager_(sp) {
  flaechenzugang_einrichten();
  // The letter buttons are painted: the surface takes the keys for them.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(text(form2_flaechenname));
  setMinimumSize(400, 300);
  text1_ = new Form2Eingabe(sp, this);
  text1_->setFrame(true);
  text1_->setAccessibleName(text(form2_eingabename()));
}

void Form2Ansicht::eingabe_einpassen() {
  const Eingabefeld& e = sp_.form2.text1;
  Masstab m = masstab(this, sp_.form2);
  text1_->setGeometry(zu_qt(m.rechteck(e)).toAlignedRect());
  text1_->setFont(schrift(e.schrift, m));
}

void Form2Ansicht::abgleichen() {
  const Form2& f = sp_.form2;
  bool zeigen = f.geladen && f.sichtbar;
  if (!zeigen) {
    if (isVisible()) hide();
    return;
  }
  if (f.titel != titel_) setWindowTitle(text(titel_ = f.titel));
  // As on the main window: a state is asked for when the record changes, not
  // while the window manager is still answering the last request.
  const auto wunsch = oberflaeche::fensterzustand(false, f.maximiert, sp_.anzeige.vollbild);
  if (!isVisible()) {
    if (QScreen* bs = screen(); bs && f.maximiert) setGeometry(bs->availableGeometry());
    zustand_anwenden(wunsch);
    raise();
    activateWindow();
    setFocus();
  } else if (wunsch != angewandt_) {
    zustand_anwenden(wunsch);
  }
  text1_->abgleichen();
  text1_->setEnabled(f.text1.aktiv);
  text1_->setVisible(f.text1.sichtbar);
  if (f.text1.aktiv && f.text1.fokus && !text1_->hasFocus()) text1_->setFocus();
  if (!verfuegbar(fokus_)) {
    int n = oberflaeche::form2_naechster(f, fokus_, true);
    if (verfuegbar(n)) fokus_setzen(n);
  }
  blick_melden(this, ansager_.abgleichen());
  // While the clock runs, only the bar, the seconds and the hint line
  // change, each painted again in its own rectangle.
  if (std::size_t stand = oberflaeche::stand_form2_ruhend(f); stand != stand_) {
    stand_ = stand;
    balken_ = balkenbereich();
    balkenfarbe_ = f.balken.farbe;
    zaehler_ = f.bezeichnung[oberflaeche::form2_zaehler].text;
    hinweis_ = f.hinweis.text;
    hinweis_sicht_ = {f.hinweis.farbe, f.hinweis.sichtbar};
    eingabe_einpassen();
    update();
    return;
  }
  uhr_nachfuehren();
}

void Form2Ansicht::uhr_abgleichen() {
  const Form2& f = sp_.form2;
  // A window not up yet, or going: the whole pass shows or hides it.
  if (!isVisible() || !f.geladen || !f.sichtbar) {
    abgleichen();
    return;
  }
  uhr_nachfuehren();
}

void Form2Ansicht::uhr_nachfuehren() {
  const Form2& f = sp_.form2;
  if (auto b = balkenbereich(); b != balken_ || (b && f.balken.farbe != balkenfarbe_)) {
    QRegion alt = balken_ ? QRegion(*balken_) : QRegion(), neu = b ? QRegion(*b) : QRegion();
    // The bar in the same colour: only the strip it grew or shrank by, which
    // on a large screen is a sliver of the whole.
    update(f.balken.farbe == balkenfarbe_ ? alt.xored(neu) : alt.united(neu));
    balken_ = b;
    balkenfarbe_ = f.balken.farbe;
  }
  const Beschriftung& zaehler = f.bezeichnung[oberflaeche::form2_zaehler];
  if (zaehler.text != zaehler_) {
    zaehler_ = zaehler.text;
    update(bereich(zaehler));
  }
  const std::pair<Farbe, bool> sicht{f.hinweis.farbe, f.hinweis.sichtbar};
  if (f.hinweis.text != hinweis_ || sicht != hinweis_sicht_) {
    hinweis_ = f.hinweis.text;
    hinweis_sicht_ = sicht;
    update(bereich(f.hinweis));
  }
}

std::optional<QRect> Form2Ansicht::balkenbereich() const {
  const auto b = oberflaeche::zeitbalken(sp_.form2, masstab(this, sp_.form2));
  if (!b) return std::nullopt;
  const QRectF r = zu_qt(*b);
  return QRect(QPoint(int(std::lround(r.left())), int(std::lround(r.top()))),
               QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1));
}

long Form2Ansicht::balkenzeile(double oben) const {
  return std::lround(oberflaeche::zeitbalken(sp_.form2.balken, oben, masstab(this, sp_.form2)).oben);
}

// With the margin a label's text and a button's frame may take beyond it.
QRect Form2Ansicht::bereich(const Element& e) const {
  return zu_qt(masstab(this, sp_.form2).rechteck(e)).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void Form2Ansicht::zustand_anwenden(oberflaeche::Fensterzustand z) {
  using Z = oberflaeche::Fensterzustand;
  const bool neu = !isVisible();
  angewandt_ = z;
  if (z == Z::vollbild)
    showFullScreen();
  else if (z == Z::maximiert)
    showMaximized();
  else if (neu)
    show();
  else
    showNormal();
}

void Form2Ansicht::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The clock may sleep to the bar's next pixel row at the old size.
  sp_.ablauf.zeitplan.wecken();
  zug_->groesse_geaendert();
  eingabe_einpassen();
}

void Form2Ansicht::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const Form2& f = sp_.form2;
  Masstab m = masstab(this, f);
  const QRegion& teil = e->region();
  // The clock's bar, seconds and hint line each on their own; none of them
  // is tall enough to need bands.
  je_rechteck(p, teil, 0, [&](const QRect& r) {
    // Only what lies in this rectangle: the clip hides the rest anyway.
    auto darin = [&](const Element& el) { return r.intersects(bereich(el)); };
    // The picture fills the whole window, as a maximised window's background.
    grund_zeichnen(p, r, farbe(f.hintergrundfarbe, palette()), f.hintergrundbild, rect(), devicePixelRatioF(),
                   zug_->eilig());
    if (!f.geladen) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& b : f.bild1)
      if (darin(b)) kachel_zeichnen(p, b, m, palette(), devicePixelRatioF(), zug_->eilig());
    p.setRenderHint(QPainter::Antialiasing);
    for (int n : oberflaeche::form2_beschriftungsfolge)
      if (const Beschriftung& b = f.bezeichnung[std::size_t(n)]; darin(b)) beschriftung_zeichnen(p, b, m, palette());
    if (darin(f.hinweis)) beschriftung_zeichnen(p, f.hinweis, m, palette());
    if (auto balken = balkenbereich()) p.fillRect(*balken, farbe(f.balken.farbe, palette()));
    for (int i = 0; i < oberflaeche::form2_knoepfe; ++i)
      if (darin(*knopf(i))) knopf_zeichnen(p, this, *knopf(i), m, gedrueckt_ == i);
    if (hasFocus() && verfuegbar(fokus_)) fokusrahmen_zeichnen(p, *knopf(fokus_), m);
  });
}

QLineEdit* Form2Ansicht::eingabe() const { return text1_; }

const Knopf* Form2Ansicht::knopf(int i) const { return form2_knopf(sp_.form2, i); }

bool Form2Ansicht::verfuegbar(int i) const { return oberflaeche::form2_verfuegbar(sp_.form2, i); }

void Form2Ansicht::klicken(int i) {
  if (!verfuegbar(i)) return;
  sp_.ablauf.ereignis([this, i] { oberflaeche::form2_klicken(sp_, i); });
}

void Form2Ansicht::fokus_setzen(int i) {
  if (i == fokus_) return;
  fokus_ = i;
  update();
  fokus_melden(this);
}

void Form2Ansicht::keyPressEvent(QKeyEvent* e) {
  using Art = oberflaeche::Tastenwirkung::Art;
  const auto w = oberflaeche::form2_taste(sp_.form2, fokus_, tastendruck(e));
  if (w.art == Art::klicken) {
    klicken(fokus_);
  } else if (w.art == Art::zeichen) {
    sp_.ablauf.ereignis([this, z = w.zeichen] { form2_zeichen(sp_, z); });
  } else if (w.art != Art::nichts) {
    QWidget::keyPressEvent(e);
  }
}

bool Form2Ansicht::focusNextPrevChild(bool vor) {
  // Tab walks the letter buttons while they can be clicked; in the timed
  // phase the entry keeps the focus.
  int n = oberflaeche::form2_naechster(sp_.form2, fokus_, vor);
  if (verfuegbar(n)) {
    if (!hasFocus()) setFocus(vor ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    fokus_setzen(n);
  } else if (text1_->isEnabled() && text1_->isVisible()) {
    text1_->setFocus();
  }
  return true;
}

void Form2Ansicht::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
  fokus_melden(this);
}

void Form2Ansicht::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void Form2Ansicht::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  gedrueckt_ = oberflaeche::form2_knopf_bei(sp_.form2, masstab(this, sp_.form2), punkt(e->position()));
  update();
}

void Form2Ansicht::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const int t = std::exchange(gedrueckt_, -1);
  update();
  using Art = oberflaeche::Loslassen::Art;
  const auto l = oberflaeche::form2_loslassen(sp_.form2, masstab(this, sp_.form2), t, punkt(e->position()));
  if (l.art == Art::knopf) klicken(t);
  if (l.art == Art::flaeche) sp_.ablauf.ereignis([this] { form2_flaeche_klick(sp_); });
}

void Form2Ansicht::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!sp_.ablauf.beendet()) sp_.ablauf.ereignis([this] { form2_schliessen(sp_); });
}

}  // namespace zauber::qt
