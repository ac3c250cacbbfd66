/*
 * Shows the record sp_.form3 as a window of Qt controls with panels painted between them. The
 * constructor builds the controls and turns each player action into an event for sp_.ablauf;
 * nothing here writes the record itself. In the other direction abgleichen copies the record into
 * the controls and shows or hides the window. Signals that this copying could raise are blocked,
 * compared with the record or not listened to, so they do not come back as player input. anordnen
 * and paintEvent share one scale from masstab, which keeps controls and painted panels aligned.
 */
#include "qt/form3_ansicht.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include "game/text.h"
#include "oberflaeche/reihenfolge.h"
#include "qt/streifenstil.h"
#include "qt/zeichnen.h"
#include "spiel.h"
#include "zugang/fensternamen.h"

namespace zauber::qt {
namespace {

// Works in window pixels, so the scale passed in must belong to the window's present size;
// anordnen fetches a fresh one for each layout.
void setzen(QWidget* w, const Element& e, const Masstab& m) {
  w->setGeometry(zu_qt(m.rechteck(e)).toAlignedRect());
  w->setVisible(e.sichtbar);
  w->setEnabled(e.aktiv);
}

// A frame whose caption stands at its top, above the controls inside it.
void rahmen_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  // A copy without text makes tafel_zeichnen paint the bare panel; the caption follows separately
  // because it belongs at the top edge.
  Beschriftung leer = b;
  leer.text.clear();
  tafel_zeichnen(p, leer, m, pal);
  if (b.text.empty()) return;
  p.setFont(schrift(b.schrift, m));
  p.setPen(pal.color(QPalette::ButtonText));
  p.drawText(zu_qt(oberflaeche::rahmentitel(b, m)), Qt::AlignHCenter | Qt::AlignTop, text(b.text));
}

// A file panel: its text from the left, a long path shortened in the middle.
void dateitafel_zeichnen(QPainter& p, const Beschriftung& b, const Masstab& m, const QPalette& pal) {
  Beschriftung leer = b;
  leer.text.clear();
  tafel_zeichnen(p, leer, m, pal);
  p.setFont(schrift(b.schrift, m));
  p.setPen(pal.color(QPalette::ButtonText));
  QRectF r = zu_qt(oberflaeche::dateitext(b, m));
  // The font has to be set on the painter before this, since the shortening measures with the
  // painter's current font.
  QString t = p.fontMetrics().elidedText(text(b.text), Qt::ElideMiddle, int(r.width()));
  p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, t);
}

// The colour swatch: a button of its own, so the keyboard reaches it too.
class Farbfeld : public QAbstractButton {
 public:
  Farbfeld(const Spiel& sp, QWidget* eltern) : QAbstractButton(eltern), sp_(sp) {
    // A plain QAbstractButton takes no focus by Tab on its own.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(qt::text(form3_namen(sp.form3).farbfeld));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The colour is read from the record at each paint and not kept here, so a new colour shows
    // only after an update() of this widget, which abgleichen asks for.
    p.fillRect(rect(), farbe(sp_.form3.bild1.hintergrund, palette()));
  }

 private:
  const Spiel& sp_;
};

}  // namespace

Form3Ansicht::Form3Ansicht(Spiel& sp)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sp_(sp) {
  grau_einfaerben(this);

  for (int i = 0; i < 3; ++i) {
    text_[i] = new QLineEdit(this);
    text_[i]->setStyle(streifenstil());
    // textEdited fires for typing but not for setText, so abgleichen can write into the field
    // without starting another event.
    connect(text_[i], &QLineEdit::textEdited, this, [this, i](const QString& t) {
      // The record holds its text in code page 1252, not in Qt's Unicode. The converted string is
      // captured by value, so the event does not depend on the signal's argument.
      std::string cp = cp1252(t.toStdString());
      sp_.ablauf.ereignis([this, i, cp] { form3_text_geaendert(sp_, i, cp); });
    });
  }
  for (int i = 0; i < 6; ++i) {
    kontroll_[i] = new QCheckBox(this);
    // clicked comes from the player only; setChecked in abgleichen does not raise it.
    connect(kontroll_[i], &QCheckBox::clicked, this,
            [this, i] { sp_.ablauf.ereignis([this, i] { form3_kontroll_klick(sp_, i); }); });
  }
  befehl6_ = knopf([this] { form3_weiter_klick(sp_); });
  befehl15_ = knopf([this] { form3_abbruch_klick(sp_); });
  for (int i = 0; i < zahlzeilen; ++i) {
    auto z = Zahlzeile(i);
    standard_[i] = knopf([this, z] { form3_standard_klick(sp_, z); });
    leiste_[i] = new QScrollBar(Qt::Horizontal, this);
    // Like the designed scroll bars: a change is reported when the thumb is let go.
    leiste_[i]->setTracking(false);
    connect(leiste_[i], &QScrollBar::valueChanged, this, [this, z](int v) {
      // valueChanged also fires when code moves the bar. A value the record already holds is no
      // change by the player and is dropped.
      if (v != sp_.form3.zahl[z].leiste.wert) sp_.ablauf.ereignis([this, z, v] { form3_leiste_geaendert(sp_, z, v); });
    });
  }
  liste1_ = new QListWidget(this);
  connect(liste1_, &QListWidget::currentRowChanged, this, [this](int zeile) {
    // Row -1 means that no row is current, as after the list is emptied, and a row equal to the
    // record's selection is no news. Neither may reach the handler.
    if (zeile >= 0 && zeile != sp_.form3.liste1.auswahl)
      sp_.ablauf.ereignis([this, zeile] { form3_liste_klick(sp_, zeile); });
  });
  for (int i = 0; i < dateizeilen; ++i) {
    auto z = Dateizeile(i);
    aendern_[i] = knopf([this, z] { form3_aendern_klick(sp_, z); });
  }
  farbfeld_ = new Farbfeld(sp, this);
  connect(farbfeld_, &QAbstractButton::clicked, this,
          [this] { sp_.ablauf.ereignis([this] { form3_farbfeld_klick(sp_); }); });

  // Names for screen readers where the caption alone does not say it.
  const Form3Namen namen = form3_namen(sp_.form3);
  for (int i = 0; i < 3; ++i) text_[i]->setAccessibleName(text(namen.name[std::size_t(i)]));
  liste1_->setAccessibleName(text(namen.farbliste));
  for (int i = 0; i < zahlzeilen; ++i) {
    // Arrows move a scroll bar that has the focus: right and up to more.
    leiste_[i]->setFocusPolicy(Qt::StrongFocus);
    leiste_[i]->setInvertedControls(false);
  }

  std::vector<QWidget*> reihe;
  // The keyboard order comes from optionsreihe as pairs of kind and index. The index counts within
  // its kind, so it picks the array element for the kinds that come in several, and is ignored for
  // the single controls.
  for (const auto& t : oberflaeche::optionsreihe()) {
    using A = oberflaeche::Optionsteil::Art;
    const auto i = static_cast<std::size_t>(t.index);
    switch (t.art) {
      case A::text: reihe.push_back(text_[i]); break;
      case A::kontroll: reihe.push_back(kontroll_[i]); break;
      case A::befehl6: reihe.push_back(befehl6_); break;
      case A::befehl15: reihe.push_back(befehl15_); break;
      case A::standard: reihe.push_back(standard_[i]); break;
      case A::leiste: reihe.push_back(leiste_[i]); break;
      case A::liste1: reihe.push_back(liste1_); break;
      case A::farbfeld: reihe.push_back(farbfeld_); break;
      case A::aendern: reihe.push_back(aendern_[i]); break;
    }
  }
  // setTabOrder links just two widgets at a time, so the chain is built pair by pair from front to
  // back: for A, B, C first A to B, then B to C.
  for (std::size_t i = 1; i < reihe.size(); ++i) setTabOrder(reihe[i - 1], reihe[i]);
  // The focus frame is drawn by the window round whichever control has it.
  connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

// The handler is stored by value in the connection, so a temporary lambda may be passed. It runs
// inside sp_.ablauf.ereignis like the other player actions.
QPushButton* Form3Ansicht::knopf(const std::function<void()>& handler) {
  auto* k = new QPushButton(this);
  k->setAutoDefault(false);
  connect(k, &QPushButton::clicked, this, [this, handler] { sp_.ablauf.ereignis(handler); });
  return k;
}

Masstab Form3Ansicht::masstab() const {
  return oberflaeche::masstab(width(), height(), oberflaeche::flaechenmass_optionen());
}

// Places, shows and enables the controls by the record and scales their fonts. It runs on each
// resize and once more when the window opens, because reopening at an unchanged size need not
// bring a resize.
void Form3Ansicht::anordnen() {
  const Form3& f = sp_.form3;
  Masstab m = masstab();
  for (int i = 0; i < 3; ++i) {
    setzen(text_[i], f.text[i], m);
    text_[i]->setFont(schrift(f.text[i].schrift, m));
  }
  for (int i = 0; i < 6; ++i) {
    setzen(kontroll_[i], f.kontroll[i], m);
    kontroll_[i]->setFont(schrift(f.kontroll[i].schrift, m));
  }
  auto knopf_setzen = [&](QPushButton* w, const Knopf& k) {
    setzen(w, k, m);
    w->setFont(schrift(k.schrift, m));
  };
  knopf_setzen(befehl6_, f.befehl6);
  knopf_setzen(befehl15_, f.befehl15);
  for (int i = 0; i < zahlzeilen; ++i) {
    knopf_setzen(standard_[i], f.zahl[i].standard);
    setzen(leiste_[i], f.zahl[i].leiste, m);
  }
  setzen(liste1_, f.liste1, m);
  setzen(farbfeld_, f.bild1, m);
  liste1_->setFont(schrift(f.liste1.schrift, m));
  for (int i = 0; i < dateizeilen; ++i) knopf_setzen(aendern_[i], f.aendern[i]);
}

void Form3Ansicht::abgleichen() {
  const Form3& f = sp_.form3;
  // A record that is not loaded or not visible hides the window, and the controls keep their old
  // contents until the next showing brings them up to date.
  if (!(f.geladen && f.sichtbar)) {
    if (isVisible()) hide();
    return;
  }
  setWindowTitle(text(f.titel));
  const Form3Namen namen = form3_namen(f);
  // The limit is capped at 32767 before it is narrowed to int, so even a huge size_t cannot turn
  // negative. Text is written only where it differs, which leaves the cursor alone while the
  // player types what the record already holds.
  for (int i = 0; i < 3; ++i) {
    // Setting it sets the text anew, and the cursor to its end.
    if (const int grenze = int(std::min<std::size_t>(eingabegrenze(f.text[i]), 32767)); text_[i]->maxLength() != grenze)
      text_[i]->setMaxLength(grenze);
    if (QString t = text(f.text[i].text); text_[i]->text() != t) text_[i]->setText(t);
  }
  for (int i = 0; i < 6; ++i) {
    QSignalBlocker sperre(kontroll_[i]);
    kontroll_[i]->setText(text(f.kontroll[i].beschriftung));
    kontroll_[i]->setChecked(f.kontroll[i].wert);
  }
  befehl6_->setText(text(f.befehl6.beschriftung));
  befehl15_->setText(text(f.befehl15.beschriftung));
  for (int i = 0; i < zahlzeilen; ++i) {
    const Bildlauf& l = f.zahl[i].leiste;
    // setRange pulls the old value into the new limits and would report that as a move: a bar at
    // 50 given the range 0 to 10 jumps to 10. The signal stays blocked until the record's value is
    // in.
    QSignalBlocker sperre(leiste_[i]);
    // The range goes in before the value, because setValue clamps to the limits in force at that
    // moment.
    leiste_[i]->setRange(l.min, l.max);
    leiste_[i]->setSingleStep(l.kleiner_schritt);
    leiste_[i]->setPageStep(l.grosser_schritt);
    leiste_[i]->setValue(l.wert);
    standard_[i]->setText(text(f.zahl[i].standard.beschriftung));
    leiste_[i]->setAccessibleName(text(namen.leiste[std::size_t(i)]));
    standard_[i]->setAccessibleName(text(namen.standard[std::size_t(i)]));
  }
  {
    // Emptying and filling the list moves its current row, which must not look like a click.
    QSignalBlocker sperre(liste1_);
    QStringList eintraege;
    for (const auto& e : f.liste1.eintraege) eintraege << text(e);
    QStringList jetzt;
    for (int i = 0; i < liste1_->count(); ++i) jetzt << liste1_->item(i)->text();
    // The list is rebuilt only when its entries differ, so an unchanged one keeps its items and
    // scroll position. The selection is set afterwards in either case, since clear() loses it.
    if (jetzt != eintraege) {
      liste1_->clear();
      liste1_->addItems(eintraege);
    }
    liste1_->setCurrentRow(f.liste1.auswahl);
  }
  for (int i = 0; i < dateizeilen; ++i) {
    aendern_[i]->setText(text(f.aendern[i].beschriftung));
    aendern_[i]->setAccessibleName(text(namen.aendern[std::size_t(i)]));
  }

  // Only the step from hidden to shown comes in here, so a window already open is neither moved
  // nor robbed of its focus by a later call.
  if (!isVisible()) {
    QScreen* s = QGuiApplication::primaryScreen();
    QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Qt applies a change of modality only while the window is hidden, so this must come before
    // show().
    setWindowModality(f.modal ? Qt::ApplicationModal : Qt::NonModal);
    if (f.maximiert) {
      // An earlier showing may have left a fixed size, which is a minimum and a maximum at once.
      // Both limits must go before the window can fill the screen.
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      setGeometry(frei);
      showMaximized();
    } else {
      double k = entwurfsfaktor();
      const auto platz = oberflaeche::entwurfsrechteck(Element{f.links, f.oben, form3_breite, form3_hoehe}, k);
      setFixedSize(platz.breite, platz.hoehe);
      // The place in the record counts from the corner of the free screen area, so a task bar at
      // the top or left shifts the window along with it.
      move(frei.topLeft() + QPoint(platz.x, platz.y));
      show();
    }
    raise();
    activateWindow();
    text_[0]->setFocus();
    anordnen();
  }
  // stand_form3 sums up the record in one number; while it stays the same, the painted panels are
  // not drawn again.
  if (std::size_t stand = oberflaeche::stand_form3(f); stand != stand_) {
    stand_ = stand;
    update();
    farbfeld_->update();
  }
}

void Form3Ansicht::resizeEvent(QResizeEvent*) { anordnen(); }

void Form3Ansicht::paintEvent(QPaintEvent* e) {
  const Form3& f = sp_.form3;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  Masstab m = masstab();
  // A blinking text cursor repaints its field: only the panels beneath it.
  const QRegion& teil = e->region();
  auto darin = [&](const Element& el) {
    // The area is widened by three pixels on each side, so a panel that only borders on the
    // damaged region is painted as well.
    return teil.intersects(zu_qt(m.rechteck(el)).toAlignedRect().adjusted(-3, -3, 3, 3));
  };
  // The frames come first, so the number and file panels painted after them are not covered.
  for (const auto* r : {&f.sspanel6, &f.sspanel7, &f.sspanel13, &f.sspanel8})
    if (darin(*r)) rahmen_zeichnen(p, *r, m, palette());
  for (const auto& z : f.zahl)
    if (darin(z.panel)) tafel_zeichnen(p, z.panel, m, palette());
  for (const auto& d : f.datei)
    if (darin(d)) dateitafel_zeichnen(p, d, m, palette());

  QRect vorschau = zu_qt(m.rechteck(f.anzeige1)).toAlignedRect();
  if (!f.anzeige1.bild.empty() && teil.intersects(vorschau)) {
    // The picture is requested at the size of its place and with the screen's pixel ratio, so it
    // can be drawn at the corner without scaling here.
    const QPixmap& pm = bild(f.anzeige1.bild, vorschau.size(), devicePixelRatioF());
    if (!pm.isNull()) p.drawPixmap(vorschau.topLeft(), pm);
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  // A one pixel pen draws one pixel beyond a rectangle's width and height. For a place 100 wide
  // the rectangle is cut to 99, so the line still ends on the 100th pixel.
  p.drawRect(vorschau.adjusted(0, 0, -1, -1));

  // A dark blue frame round the control with the keyboard focus, whatever
  // the style draws of its own.
  QWidget* fokus = QApplication::focusWidget();
  // Only a direct child has its geometry in this window's coordinates; focus in another window or
  // deeper down gets no frame here.
  if (fokus && fokus->parentWidget() == this && fokus->isVisible()) {
    const QRectF g(fokus->geometry());
    rahmenlinie_zeichnen(p, oberflaeche::fokusrahmen(oberflaeche::Rechteck{g.x(), g.y(), g.width(), g.height()}, m),
                         farbe(oberflaeche::fokusfarbe));
  }
}

void Form3Ansicht::closeEvent(QCloseEvent* e) {
  // Closed by the window manager: as "Abbruch ohne Sichern".
  e->ignore();
  // The window stays open for now; it disappears when abgleichen finds the record unloaded or
  // invisible.
  if (sp_.form3.geladen) sp_.ablauf.ereignis([this] { form3_abbruch_klick(sp_); });
}

}  // namespace zauber::qt
