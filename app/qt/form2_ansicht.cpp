#include "qt/form2_ansicht.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "game/text.h"
#include "spiel.h"
#include "supergame/superspiel.h"
#include "qt/zeichnen.h"
#include "zugang/fensternamen.h"
#include "zugang/form2_teile.h"

namespace zauber::qt {
namespace {

Masstab masstab(const QWidget* w, const Form2& f) {
  double b = f.kompakt ? form2_breite_klein : form2_breite;
  double h = f.kompakt ? form2_hoehe_klein : form2_hoehe;
  Masstab m;
  m.faktor = std::min(w->width() / b, w->height() / h);
  m.versatz = QPointF((w->width() - b * m.faktor) / 2, (w->height() - h * m.faktor) / 2);
  return m;
}

}  // namespace

Form2Eingabe::Form2Eingabe(Spiel& sp, QWidget* eltern) : QLineEdit(eltern), sp_(sp) {
  // Pasted text is upper-cased like typed text, so it can match.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    sp_.form2.text1.text = gross(cp1252(t.toStdString()));
    QString gleich = zauber::qt::text(sp_.form2.text1.text);
    if (gleich != t) {
      int pos = cursorPosition();
      setText(gleich);
      setCursorPosition(pos);
    }
  });
}

void Form2Eingabe::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  QString t = e->text();
  int zeichen = enter ? 13 : 0;
  const bool kuerzel = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!enter && !kuerzel && t.size() == 1 && t.at(0).isPrint()) {
    std::string cp = cp1252(t.toStdString());
    // A character the game's code page lacks does not reach the entry.
    if (cp.size() != 1 || (cp[0] == '?' && t != "?")) return;
    zeichen = static_cast<unsigned char>(cp[0]);
  }
  if (!zeichen) {
    // Editing keys work as in any text box.
    QLineEdit::keyPressEvent(e);
    sp_.form2.text1.text = cp1252(text().toStdString());
    return;
  }
  sp_.form2.text1.text = cp1252(text().toStdString());
  int ergebnis = 0;
  sp_.ablauf.ereignis([this, zeichen, &ergebnis] { ergebnis = form2_text1_taste(sp_, zeichen); });
  if (ergebnis) {
    insert(QString::fromStdString(utf8(std::string(1, static_cast<char>(ergebnis)))));
    sp_.form2.text1.text = cp1252(text().toStdString());
  }
}

Form2Ansicht::Form2Ansicht(Spiel& sp) : QWidget(nullptr), sp_(sp), ansager_(sp) {
  flaechenzugang_einrichten();
  // The letter buttons are painted: the surface takes the keys for them.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(text(form2_flaechenname));
  setMinimumSize(400, 300);
  text1_ = new Form2Eingabe(sp, this);
  text1_->setFrame(true);
  text1_->setAccessibleName(text(form2_eingabename()));
  setWindowIcon(QIcon("zauber.png"));
}

void Form2Ansicht::eingabe_einpassen() {
  const Eingabefeld& e = sp_.form2.text1;
  Masstab m = masstab(this, sp_.form2);
  text1_->setGeometry(m.rechteck(e).toAlignedRect());
  text1_->setFont(schrift(e.schrift, m));
}

void Form2Ansicht::abgleichen() {
  const Form2& f = sp_.form2;
  bool zeigen = f.geladen && f.sichtbar;
  if (!zeigen) {
    if (isVisible()) hide();
    return;
  }
  setWindowTitle(text(f.titel));
  if (!isVisible()) {
    if (QScreen* bs = screen(); bs && f.maximiert) setGeometry(bs->availableGeometry());
    if (f.maximiert)
      showMaximized();
    else
      show();
    raise();
    activateWindow();
    setFocus();
  }
  QString t = text(f.text1.text);
  if (text1_->text() != t) text1_->setText(t);
  text1_->setEnabled(f.text1.aktiv);
  text1_->setVisible(f.text1.sichtbar);
  if (f.text1.aktiv && f.text1.fokus && !text1_->hasFocus()) text1_->setFocus();
  if (!verfuegbar(fokus_)) {
    int n = naechster_knopf(29, fokus_, true, [this](int i) { return verfuegbar(i); });
    if (verfuegbar(n)) fokus_setzen(n);
  }
  blick_melden(this, ansager_.abgleichen());
  Fingerabdruck fa;
  fa << f.hintergrundbild << f.hintergrundfarbe << f.kompakt << f.titel;
  for (const auto& b : f.bild1) fa << b;
  for (const auto& k : f.buchst) fa << k;
  for (const auto& k : f.vokalfeld) fa << k;
  for (const auto& b : f.bezeichnung) fa << b;
  fa << f.balken.sichtbar << f.balken.x1 << f.balken.x2 << static_cast<long long>(f.balken.unten * 16)
     << static_cast<long long>(f.balken.oben * 16) << f.balken.farbe;
  if (fa.wert() != stand_) {
    stand_ = fa.wert();
    eingabe_einpassen();
    update();
  }
}

void Form2Ansicht::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  eingabe_einpassen();
}

void Form2Ansicht::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Form2& f = sp_.form2;
  Masstab m = masstab(this, f);
  p.fillRect(rect(), farbe(f.hintergrundfarbe, palette()));
  if (!f.hintergrundbild.empty()) {
    // The picture fills the whole window, as a maximised window's background.
    const QPixmap& pm = bild(f.hintergrundbild, size(), devicePixelRatioF());
    if (!pm.isNull()) p.drawPixmap(0, 0, pm);
  }
  if (!f.geladen) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (const auto& b : f.bild1) kachel_zeichnen(p, b, m, palette(), devicePixelRatioF());
  p.setRenderHint(QPainter::Antialiasing);
  // The clue in the window-text colour is the shadow; the yellow copy lies on top.
  for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 5, 10, 11}) beschriftung_zeichnen(p, f.bezeichnung[n], m, palette());
  if (f.balken.sichtbar) {
    // Lines two pixels wide, stacked from the base: drawn as the span they cover.
    double linie = 2.0 / m.faktor;
    QRectF r = m.rechteck(f.balken.x1, f.balken.oben - linie / 2, f.balken.x2 - f.balken.x1,
                          f.balken.unten - f.balken.oben + linie);
    p.fillRect(r, farbe(f.balken.farbe, palette()));
  }
  auto ist = [&](int reihe, int i) { return gedrueckt_.reihe == reihe && gedrueckt_.index == i; };
  for (int i = 0; i < 24; ++i) knopf_zeichnen(p, this, f.buchst[i], m, ist(0, i));
  for (int i = 0; i < 5; ++i) knopf_zeichnen(p, this, f.vokalfeld[i], m, ist(1, i));
  if (hasFocus() && verfuegbar(fokus_)) fokusrahmen_zeichnen(p, *knopf(fokus_), m);
}

QLineEdit* Form2Ansicht::eingabe() const { return text1_; }

const Knopf* Form2Ansicht::knopf(int i) const { return form2_knopf(sp_.form2, i); }

bool Form2Ansicht::verfuegbar(int i) const {
  const Knopf* k = knopf(i);
  return sp_.form2.geladen && k && k->aktiv && k->sichtbar;
}

void Form2Ansicht::klicken(int i) {
  if (!verfuegbar(i)) return;
  sp_.ablauf.ereignis([this, i] {
    if (i < 24)
      form2_buchst_klick(sp_, i);
    else
      form2_vokal_klick(sp_, i - 24);
  });
}

void Form2Ansicht::fokus_setzen(int i) {
  if (i == fokus_) return;
  fokus_ = i;
  update();
  fokus_melden(this);
}

void Form2Ansicht::keyPressEvent(QKeyEvent* e) {
  const auto mod = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mod != Qt::NoModifier) {
    QWidget::keyPressEvent(e);
    return;
  }
  const bool klickt = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (klickt && verfuegbar(fokus_) && !e->isAutoRepeat()) {
    klicken(fokus_);
    return;
  }
  QString t = e->text();
  if (t.size() == 1 && t.at(0).unicode() > 0 && t.at(0).unicode() <= 0xFF) {
    int zeichen = static_cast<unsigned char>(t.toLatin1().at(0));
    sp_.ablauf.ereignis([this, zeichen] { form2_zeichen(sp_, zeichen); });
    return;
  }
  QWidget::keyPressEvent(e);
}

bool Form2Ansicht::focusNextPrevChild(bool vor) {
  // Tab walks the letter buttons while they can be clicked; in the timed
  // phase the entry keeps the focus.
  int n = naechster_knopf(29, fokus_, vor, [this](int i) { return verfuegbar(i); });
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

Form2Ansicht::Treffer Form2Ansicht::knopf_bei(QPointF pos) const {
  const Form2& f = sp_.form2;
  Masstab m = masstab(this, f);
  auto trifft = [&](const Knopf& k) { return k.sichtbar && k.aktiv && m.rechteck(k).contains(pos); };
  for (int i = 0; i < 24; ++i)
    if (trifft(f.buchst[i])) return {0, i};
  for (int i = 0; i < 5; ++i)
    if (trifft(f.vokalfeld[i])) return {1, i};
  return {};
}

void Form2Ansicht::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  gedrueckt_ = knopf_bei(e->position());
  update();
}

void Form2Ansicht::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Treffer t = gedrueckt_;
  gedrueckt_ = {};
  update();
  Treffer jetzt = knopf_bei(e->position());
  if (t.reihe >= 0 && jetzt.reihe == t.reihe && jetzt.index == t.index) {
    sp_.ablauf.ereignis([this, t] {
      if (t.reihe == 0)
        form2_buchst_klick(sp_, t.index);
      else
        form2_vokal_klick(sp_, t.index);
    });
    return;
  }
  if (t.reihe < 0) {
    // Tiles, labels and the entry (also while it is disabled) are controls of
    // their own; only the window's free surface ends a solution pause.
    const Form2& f = sp_.form2;
    Masstab m = masstab(this, f);
    auto auf = [&](const Element& el) { return el.sichtbar && m.rechteck(el).contains(e->position()); };
    for (const auto& b : f.bild1)
      if (auf(b)) return;
    for (const auto& b : f.bezeichnung)
      if (!b.text.empty() && auf(b)) return;
    if (auf(f.text1)) return;
    sp_.ablauf.ereignis([this] { form2_flaeche_klick(sp_); });
  }
}

void Form2Ansicht::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!sp_.ablauf.beendet()) sp_.ablauf.ereignis([this] { form2_schliessen(sp_); });
}

}  // namespace zauber::qt
