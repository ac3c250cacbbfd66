/*
 * Shows the record sp_.form4 as a window with painted panels and labels and one real button.
 * abgleichen brings title, size and visibility into line with the record, and both the button and
 * a close request end in info_befehl1_klick. Window, button and painting all scale by faktor.
 */
#include "qt/form4_ansicht.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "spiel.h"
#include "qt/tastenschutz.h"
#include "qt/zeichnen.h"
#include "zugang/fensternamen.h"

namespace zauber::qt {

Form4Ansicht::Form4Ansicht(Spiel& sp)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sp_(sp) {
  Tastenschutz::schuetzen(this);
  befehl1_ = new QPushButton(this);
  befehl1_->setDefault(true);
  connect(befehl1_, &QPushButton::clicked, this,
          [this] { sp_.ablauf.ereignis([this] { info_befehl1_klick(sp_); }); });
  grau_einfaerben(this);
}

double Form4Ansicht::faktor() const { return entwurfsfaktor(); }

void Form4Ansicht::abgleichen() {
  const Form4& f = sp_.form4;
  bool zeigen = f.geladen && f.sichtbar;
  if (zeigen) {
    setWindowTitle(text(f.titel));
    befehl1_->setText(text(f.befehl1.beschriftung));
    double k = faktor();
    const auto platz = oberflaeche::entwurfsrechteck(Element{f.links, f.oben, f.breite, f.hoehe}, k);
    // The size follows the record on each call, even while the window is open; a changed size
    // leads to resizeEvent, which places the button anew.
    setFixedSize(platz.breite, platz.hoehe);
    if (!isVisible()) {
      QScreen* s = QGuiApplication::primaryScreen();
      QPoint ecke = s ? s->availableGeometry().topLeft() : QPoint();
      move(ecke + QPoint(platz.x, platz.y));
      // This stands before show() because Qt ignores a new modality on a visible window.
      setWindowModality(f.modal ? Qt::ApplicationModal : Qt::NonModal);
      show();
      raise();
      activateWindow();
      befehl1_->setFocus();
    }
    // Repainting and the spoken description hang on the same number, so a screen reader is told of
    // new contents just when they are drawn.
    if (std::size_t stand = oberflaeche::stand_form4(f); stand != stand_) {
      stand_ = stand;
      update();
      setAccessibleDescription(text(info_beschreibung(f)));
    }
  } else if (isVisible()) {
    hide();
  }
}

void Form4Ansicht::resizeEvent(QResizeEvent*) {
  const Knopf& b = sp_.form4.befehl1;
  // The factor that sized the window is used here too, not the actual width, so the button keeps
  // its place among the painted panels.
  double k = faktor();
  const auto r = oberflaeche::entwurfsrechteck(b, k);
  befehl1_->setGeometry(r.x, r.y, r.breite, r.hoehe);
  befehl1_->setFont(schrift(b.schrift, oberflaeche::masstab(k)));
}

void Form4Ansicht::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const Masstab m = oberflaeche::masstab(faktor());
  const Form4& f = sp_.form4;
  // Panels count from 1 here; index 0 is not drawn.
  for (int i = 1; i <= 7; ++i) tafel_zeichnen(p, f.sspanel[i], m, palette());
  for (const auto* b : {&f.bezeichnung8, &f.bezeichnung9, &f.bezeichnung10, &f.bezeichnung11})
    beschriftung_zeichnen(p, *b, m, palette());
}

void Form4Ansicht::closeEvent(QCloseEvent* e) {
  // There is no close button; a window manager's own close (Alt+F4) does
  // what "Hier gehts los !" does.
  e->ignore();
  sp_.ablauf.ereignis([this] { info_befehl1_klick(sp_); });
}

}  // namespace zauber::qt
