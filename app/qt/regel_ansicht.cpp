/*
 * Shows the rules record as a scrolling dialog that never closes itself. The button, Escape and
 * the title bar all lead to schliessen_lassen, which has the game close the record; a later
 * abgleichen then hides the window. abgleichen is also what fills, places and shows it, and stand_
 * tells it whether the content has changed.
 */
#include "qt/regel_ansicht.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "hilfe/regeln.h"
#include "oberflaeche/hilfe.h"
#include "spiel.h"
#include "qt/tastenschutz.h"
#include "qt/zeichnen.h"

namespace zauber::qt {
namespace {

QString als_html(const Regelfenster& r) {
  QString h;
  for (const Regelabschnitt& a : r.abschnitte) {
    // Escaped so that a "<" in the rules shows as a character and does not start a tag.
    h += "<h3>" + text(a.ueberschrift).toHtmlEscaped() + "</h3>";
    for (const std::string& absatz : a.absaetze) h += "<p>" + text(absatz).toHtmlEscaped() + "</p>";
  }
  return h;
}

}  // namespace

RegelAnsicht::RegelAnsicht(Spiel& sp)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMaximizeButtonHint),
      sp_(sp) {
  // A Return typed ahead or held at the window below must not close it unseen.
  Tastenschutz::schuetzen(this);
  text_ = new QTextBrowser(this);
  text_->setOpenLinks(false);
  text_->setAccessibleName(QString::fromUtf8("Spielregeln"));
  schliessen_ = new QPushButton(this);
  schliessen_->setDefault(true);
  schliessen_->setAutoDefault(true);
  connect(schliessen_, &QPushButton::clicked, this, [this] { schliessen_lassen(); });
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(text_, 1);
  spalte->addWidget(schliessen_, 0, Qt::AlignHCenter);
  grau_einfaerben(this);
  setSizeGripEnabled(true);
}

void RegelAnsicht::schliessen_lassen() {
  // A second click before the window is hidden finds the record closed and does nothing.
  if (!sp_.regeln.sichtbar) return;
  sp_.ablauf.ereignis([this] { regeln_schliessen(sp_); });
}

void RegelAnsicht::abgleichen() {
  const Regelfenster& r = sp_.regeln;
  if (!(r.geladen && r.sichtbar)) {
    if (isVisible()) hide();
    return;
  }
  // Unchanged text is left alone while visible, as setHtml would throw the reader back to the top.
  if (std::size_t stand = oberflaeche::stand_regeln(r); stand != stand_ || !isVisible()) {
    stand_ = stand;
    setWindowTitle(text(r.titel));
    schliessen_->setText(text(r.schliessen.beschriftung));
    const Masstab m = oberflaeche::masstab(entwurfsfaktor());
    text_->setFont(schrift(r.schrift, m));
    schliessen_->setFont(schrift(r.schliessen.schrift, m));
    schliessen_->setMinimumWidth(int(1215 * m.faktor));
    text_->setHtml(als_html(r));
  }
  // An open window keeps the place and size the player gave it.
  if (isVisible()) return;
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
  // The frame as this window had it last time, or as the window below has it.
  QSize rahmen = frameGeometry().size() - size();
  if (const QWidget* unten = QApplication::activeWindow(); rahmen.isEmpty() && unten && unten != this)
    rahmen = unten->frameGeometry().size() - unten->size();
  const auto platz = oberflaeche::regelfenster_platz(r, entwurfsfaktor(), {frei.x(), frei.y(), frei.width(), frei.height()},
                                                     std::max(0, rahmen.width()), std::max(0, rahmen.height()));
  // On a small screen the minimum must not exceed the place found, or resize would be overruled.
  setMinimumSize(std::min(oberflaeche::regelfenster_min_breite, platz.breite),
                 std::min(oberflaeche::regelfenster_min_hoehe, platz.hoehe));
  setWindowState(Qt::WindowNoState);
  resize(platz.breite, platz.hoehe);
  move(platz.x, platz.y);
  // Qt applies a change of modality only when a window is shown, so this precedes show.
  setWindowModality(r.modal ? Qt::ApplicationModal : Qt::NonModal);
  show();
  raise();
  activateWindow();
  // The text takes the keys, so the arrows and the page keys scroll; Return
  // still reaches the button.
  text_->setFocus();
}

// Escape arrives here; QDialog's own version would hide the window while the record still calls it
// visible.
void RegelAnsicht::reject() { schliessen_lassen(); }

void RegelAnsicht::closeEvent(QCloseEvent* e) {
  e->ignore();
  schliessen_lassen();
}

}  // namespace zauber::qt
