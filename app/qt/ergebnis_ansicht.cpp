#include "qt/ergebnis_ansicht.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include "spiel.h"
#include "qt/tastenschutz.h"
#include "qt/zeichnen.h"
#include "zugang/fensternamen.h"

namespace zauber::qt {

ErgebnisAnsicht::ErgebnisAnsicht(Spiel& sp)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), sp_(sp) {
  tabelle_ = new QTableWidget(this);
  tabelle_->horizontalHeader()->hide();
  tabelle_->verticalHeader()->hide();
  // Only shown, never touched: no selection, no editing, no scrolling.
  tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabelle_->setSelectionMode(QAbstractItemView::NoSelection);
  tabelle_->setFocusPolicy(Qt::NoFocus);
  tabelle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabelle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tabelle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tabelle_->setObjectName("Gitter1");
  gewinner_ = new QLabel(this);
  gewinner_->setObjectName("gewinner");
  gewinner_->setWordWrap(true);
  befehl1_ = new QPushButton(this);
  befehl1_->setObjectName("Befehl1");
  befehl1_->setDefault(true);
  befehl1_->setAutoDefault(true);
  connect(befehl1_, &QPushButton::clicked, this,
          [this] { sp_.ablauf.ereignis([this] { ergebnis_befehl1_klick(sp_); }); });
  grau_einfaerben(this);
  // A Return held or typed twice at the game's end would otherwise go
  // through the next results window unseen.
  Tastenschutz::schuetzen(this);
}

double ErgebnisAnsicht::faktor() const { return entwurfsfaktor(); }

void ErgebnisAnsicht::tabelle_fuellen() {
  const Gitter& g = sp_.ergebnis.gitter1;
  double k = faktor();
  const Masstab m = oberflaeche::masstab(k);
  tabelle_->setRowCount(g.zeilen);
  tabelle_->setColumnCount(g.spalten);
  QFont normal = schrift(sp_.ergebnis.schrift, m);
  normal.setBold(false);
  QFont kopf = schrift(sp_.ergebnis.schrift, m);
  QColor kopf_farbe = farbe(oberflaeche::dialoggrau);
  for (int c = 0; c < g.spalten; ++c) tabelle_->setColumnWidth(c, oberflaeche::spaltenbreite(g, c, k));
  const int zeilenhoehe = oberflaeche::zeilenhoehe(g, k);
  for (int r = 0; r < g.zeilen; ++r) {
    tabelle_->setRowHeight(r, zeilenhoehe);
    for (int c = 0; c < g.spalten; ++c) {
      auto* zelle = tabelle_->item(r, c);
      if (!zelle) {
        zelle = new QTableWidgetItem;
        tabelle_->setItem(r, c, zelle);
      }
      zelle->setFlags(Qt::ItemIsEnabled);
      zelle->setText(text(g.zelle(r, c)));
      const bool fest = oberflaeche::feste_zelle(g, r, c);
      zelle->setFont(fest ? kopf : normal);
      zelle->setBackground(fest ? QBrush(kopf_farbe) : QBrush(Qt::white));
      zelle->setForeground(QBrush(Qt::black));
      zelle->setTextAlignment((oberflaeche::linksbuendig(g, r, c) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
  }
}

void ErgebnisAnsicht::anordnen() {
  const Ergebnis& e = sp_.ergebnis;
  double k = faktor();
  // On a maximised window the controls keep their designed places.
  const Gitter& g = e.gitter1;
  const auto t = oberflaeche::entwurfsrechteck(g, k);
  // Two pixels more, so the grid's last line shows.
  tabelle_->setGeometry(t.x, t.y, t.breite, t.hoehe + 2);
  const Knopf& b = e.befehl1;
  const auto r = oberflaeche::entwurfsrechteck(b, k);
  befehl1_->setGeometry(r.x, r.y, r.breite, r.hoehe);
  befehl1_->setFont(schrift(b.schrift, oberflaeche::masstab(k)));
  const Beschriftung& gw = e.gewinner;
  const auto w = oberflaeche::entwurfsrechteck(gw, k);
  gewinner_->setGeometry(w.x, w.y, w.breite, w.hoehe);
  gewinner_->setFont(schrift(gw.schrift, oberflaeche::masstab(k)));
  gewinner_->setAlignment((gw.ausrichtung == Ausrichtung::mitte    ? Qt::AlignHCenter
                           : gw.ausrichtung == Ausrichtung::rechts ? Qt::AlignRight
                                                                  : Qt::AlignLeft) |
                          Qt::AlignVCenter);
  QPalette pal = gewinner_->palette();
  pal.setColor(QPalette::WindowText, farbe(gw.farbe, palette()));
  gewinner_->setPalette(pal);
  gewinner_->setText(text(gw.text));
  gewinner_->setVisible(gw.sichtbar && !gw.text.empty());
}

void ErgebnisAnsicht::abgleichen() {
  const Ergebnis& e = sp_.ergebnis;
  bool zeigen = e.geladen && e.sichtbar;
  if (!zeigen) {
    if (isVisible()) {
      hide();
      // A window manager lets a hidden window go in its own time, and one
      // mapped again before that may stay withdrawn for good (IceWM drops
      // the map request of a window it is just releasing): the next showing,
      // often the very next step, gets a native window of its own.
      destroy();
    }
    return;
  }
  setWindowTitle(text(e.titel));
  befehl1_->setText(text(e.befehl1.beschriftung));
  if (std::size_t stand = oberflaeche::stand_ergebnis(e); stand != stand_ || !isVisible()) {
    stand_ = stand;
    tabelle_fuellen();
    anordnen();
    setAccessibleDescription(text(ergebnis_beschreibung(e)));
  }
  if (!isVisible()) {
    double k = faktor();
    setWindowModality(e.modal ? Qt::ApplicationModal : Qt::NonModal);
    if (e.maximiert) {
      showMaximized();
    } else {
      // Each showing starts as designed, also when a window manager
      // maximised the window the last time it was up.
      setWindowState(Qt::WindowNoState);
      const auto platz = oberflaeche::entwurfsrechteck(Element{e.links, e.oben, e.breite, e.hoehe}, k);
      setFixedSize(platz.breite, platz.hoehe);
      QScreen* s = QGuiApplication::primaryScreen();
      QPoint ecke = s ? s->availableGeometry().topLeft() : QPoint();
      move(ecke + QPoint(platz.x, platz.y));
      show();
    }
    raise();
    activateWindow();
    befehl1_->setFocus();
  }
}

void ErgebnisAnsicht::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  anordnen();
}

void ErgebnisAnsicht::reject() {
  // Escape does not close the window: only "Weiter !" goes on.
}

void ErgebnisAnsicht::closeEvent(QCloseEvent* e) {
  // The window has no system menu; a close from the window manager counts
  // as "Weiter !" so the game never waits for a window nobody sees.
  e->ignore();
  sp_.ablauf.ereignis([this] { ergebnis_befehl1_klick(sp_); });
}

}  // namespace zauber::qt
