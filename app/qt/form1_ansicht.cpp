#include "qt/form1_ansicht.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <algorithm>
#include <utility>

#include "board/hauptfenster.h"
#include "board/rad.h"
#include "spiel.h"
#include "oberflaeche/eingaben.h"
#include "qt/tasten.h"
#include "qt/zeichnen.h"
#include "zugang/fensternamen.h"

namespace zauber::qt {
namespace {

using oberflaeche::flaechenmass;

Masstab masstab(const QWidget* w, const Spiel& sp) {
  return oberflaeche::masstab(w->width(), w->height(), flaechenmass(sp));
}


}  // namespace

Form1Flaeche::Form1Flaeche(Spiel& sp, QWidget* eltern) : QWidget(eltern), sp_(sp), zug_(new Groessenzug(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(400, 290);
  // Before anything asks for the surface's accessible interface.
  flaechenzugang_einrichten();
  setAccessibleName(text(form1_flaechenname));
}

QColor Form1Flaeche::hintergrund_bei(double x, double y) {
  const Form1& f = sp_.form1;
  if (!f.hintergrundbild.empty()) {
    const QPixmap& pm = bild(f.hintergrundbild);
    if (!pm.isNull()) {
      static QImage bild_cache;
      static qint64 cache_schluessel = 0;
      if (cache_schluessel != pm.cacheKey()) {
        bild_cache = pm.toImage();
        cache_schluessel = pm.cacheKey();
      }
      const auto punkt = oberflaeche::bildpunkt({x, y}, flaechenmass(sp_), bild_cache.width(), bild_cache.height());
      return bild_cache.pixelColor(punkt.x, punkt.y);
    }
  }
  return farbe(f.hintergrundfarbe, palette());
}

void Form1Flaeche::rad_malen(QPainter& p) {
  const Form1& f = sp_.form1;
  const Spielstand& s = sp_.s;
  const int k = s.kleinbild;
  Masstab m = masstab(this, sp_);
  QRectF kreis = zu_qt(oberflaeche::rad_kreis(sp_, m));
  p.setRenderHint(QPainter::Antialiasing);
  for (int sektor = 0; sektor < 24; ++sektor) {
    QColor col = farbe(s.radfarbe[sektor], palette());
    p.setPen(QPen(col, 1));
    p.setBrush(col);
    torte_zeichnen(p, kreis, oberflaeche::radsektor(sektor));
  }
  p.setFont(schrift(f.schrift, m));
  QFontMetricsF fm(p.font());
  for (int sektor = 0; sektor < 24; ++sektor) {
    p.setPen(farbe(sektor_textfarbe(sektor), palette()));
    for (const auto& z : sektor_zeichen(s, sektor, k)) {
      QPointF o = zu_qt(m.punkt(z.oben_links.x, z.oben_links.y));
      p.drawText(QPointF(o.x(), o.y() + fm.ascent()), text(std::string(1, z.zeichen)));
    }
  }
  p.setBrush(Qt::NoBrush);
  for (const auto& ring : oberflaeche::radringe(sp_, m)) {
    p.setPen(QPen(hintergrund_bei(ring.farbe_bei.x, ring.farbe_bei.y), ring.breite));
    p.drawEllipse(zu_qt(ring.kreis));
  }
  p.setRenderHint(QPainter::Antialiasing, false);
}

QRect Form1Flaeche::zeiger_bereich() const {
  return zu_qt(oberflaeche::zeiger_bereich(sp_, masstab(this, sp_))).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect Form1Flaeche::scheibe_bereich() const {
  return zu_qt(oberflaeche::scheibe(sp_.form1, masstab(this, sp_))).toAlignedRect().adjusted(-3, -3, 3, 3);
}

QRegion Form1Flaeche::zeiger_streifen() const {
  QRegion r;
  const auto z = oberflaeche::zeiger(sp_, masstab(this, sp_));
  if (!z) return r;
  // Strips a few pen widths long: the area repainted grows with the
  // pointer's length, not with its square, and the rectangles stay few.
  const double rand = z->breite / 2 + 2;
  const QPointF von = zu_qt(z->von), weg = zu_qt(z->bis) - von;
  const int teile = std::max(8, int(std::ceil(std::hypot(weg.x(), weg.y()) / (4 * rand))));
  for (int i = 0; i < teile; ++i)
    r += QRectF(von + weg * i / teile, von + weg * (i + 1) / teile)
             .normalized()
             .adjusted(-rand, -rand, rand, rand)
             .toAlignedRect();
  return r;
}

void Form1Flaeche::zeiger_neu_malen() { update(zeiger_gemalt_ + zeiger_streifen()); }

void Form1Flaeche::rad_aus_puffer(QPainter& p) {
  QRect ziel = zu_qt(oberflaeche::rad_bereich(sp_, masstab(this, sp_))).toAlignedRect();
  const qreal dpr = devicePixelRatioF();
  Fingerabdruck fa = oberflaeche::stand_rad(sp_);
  const std::size_t inhalt = fa.wert();
  fa << ziel.x() << ziel.y() << ziel.width() << ziel.height() << static_cast<long long>(dpr * 1000);
  if (fa.wert() != rad_schluessel_ && inhalt == rad_inhalt_ && zug_->eilig() && !rad_puffer_.isNull()) {
    // The same wheel at another size, while the window is dragged: stretched.
    p.drawPixmap(ziel, rad_puffer_);
    return;
  }
  if (fa.wert() != rad_schluessel_ || rad_puffer_.isNull()) {
    rad_schluessel_ = fa.wert();
    rad_inhalt_ = inhalt;
    rad_puffer_ = QPixmap(ziel.size() * dpr);
    rad_puffer_.setDevicePixelRatio(dpr);
    rad_puffer_.fill(Qt::transparent);
    QPainter q(&rad_puffer_);
    q.translate(-ziel.topLeft());
    rad_malen(q);
  }
  p.drawPixmap(ziel.topLeft(), rad_puffer_);
}

void Form1Flaeche::zeiger_und_scheibe_malen(QPainter& p, const QRect& teil) {
  const Form1& f = sp_.form1;
  Masstab m = masstab(this, sp_);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QRectF scheibe = zu_qt(oberflaeche::scheibe(f, m));
  // In bands: the disc fills while a player thinks, and its smoothed slices
  // are many spans a line.
  je_rechteck(p, teil & scheibe_bereich(), 16, [&](const QRect&) {
    for (const auto& t : f.uhrscheibe.stuecke) {
      p.setPen(QPen(farbe(oberflaeche::scheibenrand), 1));
      p.setBrush(farbe(t.farbe, palette()));
      torte_zeichnen(p, scheibe, oberflaeche::scheibenstueck(t));
    }
  });
  // Exactly one pointer, drawn from its end point: a repaint keeps it, and
  // no line of an earlier spin can be left behind.
  const auto z = oberflaeche::zeiger(sp_, m);
  const double rand = z ? z->breite : 0;
  if (z && teil.intersects(QRectF(zu_qt(z->von), zu_qt(z->bis)).normalized().adjusted(-rand, -rand, rand, rand).toAlignedRect())) {
    // Dark blue in the not-XOR mode: every pixel turns into a colour far
    // from the one beneath, so the pointer shows on the dark sectors too.
    // Without smoothing, as a half-covered edge pixel would mix the modes.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(farbe(oberflaeche::fokusfarbe), z->breite, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(zu_qt(z->von), zu_qt(z->bis));
  }
  p.restore();
}

void Form1Flaeche::paintEvent(QPaintEvent* e) {
  const QRegion& bereich = e->region();
  QPainter p(this);
  const Form1& f = sp_.form1;
  Masstab m = masstab(this, sp_);
  auto [breite, hoehe] = flaechenmass(sp_);
  QRectF flaeche = zu_qt(m.rechteck(0, 0, breite, hoehe));
  const QRect ziel = flaeche.toAlignedRect();
  const bool mit_rad = f.geladen && bereich.intersects(zeiger_bereich());
  const QRect rad = zu_qt(oberflaeche::rad_bereich(sp_, m)).toAlignedRect();
  // The pictures and the wheel beneath the pointer's strips, each strip on
  // its own; the strips are short, and a whole paint is seldom.
  je_rechteck(p, bereich, 0, [&](const QRect& r) {
    grund_zeichnen(p, r, farbe(f.hintergrundfarbe, palette()), f.hintergrundbild, ziel, devicePixelRatioF(),
                   zug_->eilig());
    if (!f.geladen) return;
    if (mit_rad && r.intersects(rad)) rad_aus_puffer(p);
    zeiger_und_scheibe_malen(p, r);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (const auto& b : f.bild1) {
      QRectF k = zu_qt(m.rechteck(b));
      if (!r.intersects(k.toAlignedRect())) continue;
      kachel_zeichnen(p, b, m, palette(), devicePixelRatioF(), zug_->eilig());
      if (b.markiert) {
        // The solving cursor: a dark green frame on the tile that takes the next key.
        p.save();
        p.setClipRect(k, Qt::IntersectClip);
        rahmenlinie_zeichnen(p, oberflaeche::loesungsmarke(b, m), farbe(oberflaeche::loesungsgruen));
        p.restore();
      }
    }
  });
  if (!f.geladen) return;
  zeiger_gemalt_ = zeiger_streifen();

  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Only what lies in the part being painted: a running pointer repaints
  // the wheel, not the buttons and labels.
  auto darin = [&](const Element& el) {
    return bereich.intersects(zu_qt(m.rechteck(el)).toAlignedRect().adjusted(-2, -2, 2, 2));
  };
  for (const auto& a : f.anzeige1) {
    if (!a.sichtbar || a.bild.empty() || !darin(a)) continue;
    const QPixmap& pm = bild(a.bild);
    if (!pm.isNull()) p.drawPixmap(zu_qt(m.rechteck(a)), pm, pm.rect());
  }
  p.setRenderHint(QPainter::Antialiasing);
  auto beschriftung = [&](const Beschriftung& b) {
    if (darin(b)) beschriftung_zeichnen(p, b, m, palette());
  };
  for (int k = 0; k < 6; ++k) beschriftung(f.name_anzeige[k]);
  for (const auto& b : f.punkte_anzeige) beschriftung(b);
  for (const auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht, &f.hinweis}) beschriftung(*b);

  auto knopf = [&](const Knopf& k, Form1Knopf art, int i) {
    if (darin(k)) knopf_zeichnen(p, this, k, m, gedrueckt_.art == int(art) && gedrueckt_.index == i);
  };
  for (int i = 0; i < 24; ++i) knopf(f.buchst[i], Form1Knopf::buchst, i);
  for (int i = 0; i < 5; ++i) knopf(f.vokalfeld[i], Form1Knopf::vokalfeld, i);
  knopf(f.drehen, Form1Knopf::drehen, 0);
  knopf(f.kaufen, Form1Knopf::kaufen, 0);
  knopf(f.loesen, Form1Knopf::loesen, 0);

  // The keyboard focus: a frame round the button, drawn only while the
  // surface has the focus and no solution is being typed (the green mark
  // shows the focus then).
  if (hasFocus() && !f.loesung_eingabe && oberflaeche::verfuegbar(sp_, fokus_))
    fokusrahmen_zeichnen(p, oberflaeche::knopf(sp_, fokus_), m);
}

void Form1Flaeche::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  zug_->groesse_geaendert();
}

QRect Form1Flaeche::bereich(const Element& e) const { return zu_qt(masstab(this, sp_).rechteck(e)).toAlignedRect(); }

void Form1Flaeche::fokus_setzen(Treffer t) {
  if (t == fokus_) return;
  fokus_ = t;
  update();
  if (hasFocus()) fokus_melden(this);
}

void Form1Flaeche::fokus_nachfuehren() { fokus_setzen(oberflaeche::fokus_nachgefuehrt(sp_, fokus_)); }

void Form1Flaeche::klicken(Treffer t) { oberflaeche::tastenklick(sp_, t); }

bool Form1Flaeche::focusNextPrevChild(bool vor) {
  fokus_setzen(oberflaeche::fokus_tab(sp_, fokus_, vor));
  return true;
}

void Form1Flaeche::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
  fokus_melden(this);
}

void Form1Flaeche::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void Form1Flaeche::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const oberflaeche::Form1Druck d = oberflaeche::form1_druecken(sp_, masstab(this, sp_), punkt(e->position()));
  gedrueckt_ = d.knopf;
  if (d.drehen_runter) sp_.ablauf.ereignis([this] { form1_drehen_maus_runter(sp_); });
  if (oberflaeche::form1_druck_fokus(sp_, d)) fokus_setzen(gedrueckt_);
  update();
}

void Form1Flaeche::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Treffer t = std::exchange(gedrueckt_, {});
  update();
  using Art = oberflaeche::Loslassen::Art;
  const auto l = oberflaeche::form1_loslassen(sp_, masstab(this, sp_), t, punkt(e->position()));
  if (l.art == Art::knopf) sp_.ablauf.ereignis([this, t] { form1_knopf_klick(sp_, Form1Knopf(t.art), t.index); });
  if (l.art == Art::flaeche) sp_.ablauf.ereignis([this] { form1_flaeche_klick(sp_); });
}

void Form1Flaeche::keyPressEvent(QKeyEvent* e) {
  using Art = oberflaeche::Tastenwirkung::Art;
  const auto w = oberflaeche::form1_taste(sp_, fokus_, tastendruck(e));
  switch (w.art) {
    case Art::klicken: klicken(fokus_); return;
    case Art::zeichen: sp_.ablauf.ereignis([this, z = w.zeichen] { form1_zeichen(sp_, z); }); return;
    case Art::zugangstaste: {
      bool getroffen = false;
      sp_.ablauf.ereignis([&] { getroffen = form1_zugangstaste(sp_, w.zeichen); });
      if (getroffen) return;
      break;
    }
    case Art::nichts: return;
    case Art::toolkit: break;
  }
  QWidget::keyPressEvent(e);
}

Form1Ansicht::Form1Ansicht(Spiel& sp) : sp_(sp), ansager_(sp) {
  flaeche_ = new Form1Flaeche(sp, this);
  setCentralWidget(flaeche_);
  for (const Menue& m : form1_menues()) {
    QMenu* menue = menuBar()->addMenu(text(m.titel));
    for (const Menuepunkt& p : m.punkte) {
      QAction* a = menue->addAction(text((sp_.form1.*p.eintrag).text));
      a->setCheckable(p.abhakbar);
      if (p.kurztaste) {
        // Shown beside the entry and told to screen readers; the key itself
        // is taken for every game window before Qt's shortcuts see it, so
        // it fires here only in the open menu.
        a->setShortcut(QKeySequence(QString::fromLatin1(p.kurztaste)));
        a->setShortcutContext(Qt::WidgetShortcut);
      }
      connect(a, &QAction::triggered, this,
              [this, h = p.handler] { sp_.ablauf.ereignis([this, h] { h(sp_); }); });
      menuepunkte_.push_back({a, &p});
    }
  }
  resize(1024, 740);
}

Form1Ansicht::~Form1Ansicht() = default;

void Form1Ansicht::abgleichen() {
  const Form1& f = sp_.form1;
  bool zeigen = f.geladen && f.sichtbar;
  // A hidden window is painted whole when it shows again: neither its menus
  // nor its hundred and fifty controls need be looked at meanwhile (the
  // super game ticks twenty times a second).
  if (!zeigen) {
    if (isVisible()) hide();
    blick_melden(flaeche_, ansager_.abgleichen());
    stand_ = 0;
    return;
  }
  setWindowTitle(text(f.titel));
  for (auto [aktion, punkt] : menuepunkte_) {
    const Menueeintrag& e = f.*(punkt->eintrag);
    if (QString t = text(e.text); aktion->text() != t) aktion->setText(t);
    aktion->setEnabled(e.aktiv);
    // Triggered, Qt turns the mark itself; the record says what it is.
    if (punkt->abhakbar) aktion->setChecked(e.markiert);
  }
  // The window manager answers a state request later and in steps of its own:
  // a state is requested when the game's record changes, never because the
  // window differs from the record for a moment, or the two chase each other.
  const auto wunsch = oberflaeche::fensterzustand(f.minimiert, f.maximiert, sp_.anzeige.vollbild);
  if (zeigen && !isVisible()) {
    if (QScreen* bs = screen(); bs && f.maximiert) setGeometry(bs->availableGeometry());
    zustand_anwenden(wunsch);
    // Hidden while minimised (the third round's end), the window may still be
    // an icon to the window manager when it comes back; being activated
    // brings it up.
    if (!f.minimiert) {
      raise();
      activateWindow();
    }
    flaeche_->setFocus();
  } else if (wunsch != angewandt_) {
    // The round end minimises the window behind the results and restores
    // it; F11 switches full screen.
    zustand_anwenden(wunsch);
  }
  flaeche_->fokus_nachfuehren();
  blick_melden(flaeche_, ansager_.abgleichen());
  const std::size_t stand = oberflaeche::stand_form1(sp_), zeiger = oberflaeche::stand_zeiger(sp_),
                    scheibe = oberflaeche::stand_scheibe(f);
  if (stand != stand_) {
    stand_ = stand;
    zeiger_stand_ = zeiger;
    scheibe_stand_ = scheibe;
    flaeche_->update();
    return;
  }
  // While the pointer runs or the disc fills, only their parts are painted.
  if (zeiger != zeiger_stand_) {
    zeiger_stand_ = zeiger;
    flaeche_->zeiger_neu_malen();
  }
  if (scheibe != scheibe_stand_) {
    scheibe_stand_ = scheibe;
    flaeche_->update(flaeche_->scheibe_bereich());
  }
}

void Form1Ansicht::zustand_anwenden(oberflaeche::Fensterzustand z) {
  using Z = oberflaeche::Fensterzustand;
  const bool neu = !isVisible();
  angewandt_ = z;
  switch (z) {
    case Z::minimiert: minimieren(); break;
    case Z::vollbild: showFullScreen(); break;
    case Z::maximiert: showMaximized(); break;
    case Z::normal:
      if (neu)
        show();
      else
        showNormal();
      break;
  }
}

void Form1Ansicht::minimieren() {
  // Minimised alone, not "maximised and minimised": a window manager may
  // take the maximise that Qt then sends as a restore.
  setWindowState(Qt::WindowMinimized);
  if (!isVisible()) setVisible(true);
}

void Form1Ansicht::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange) return;
  auto* w = static_cast<QWindowStateChangeEvent*>(e);
  if ((w->oldState() & Qt::WindowMinimized) && !isMinimized()) wiederhergestellt_ = true;
  zustand_melden();
}

void Form1Ansicht::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The game decides what a size means.
  zustand_melden();
}

void Form1Ansicht::zustand_melden() {
  // Taken later, from the event loop, and at most once at a time: the game's
  // repaint lets events run, and a state change arriving meanwhile must not
  // start another repaint inside it.
  if (zustand_geplant_) return;
  zustand_geplant_ = true;
  QTimer::singleShot(0, this, [this] { zustand_uebernehmen(); });
}

void Form1Ansicht::zustand_uebernehmen() {
  zustand_.laufen(
      [this] {
        zustand_geplant_ = false;
        const int breite = width() * oberflaeche::twips_je_pixel;
        const bool minimiert = isMinimized();
        const bool neu_zeichnen = std::exchange(wiederhergestellt_, false) && !minimiert;
        sp_.ablauf.ereignis([this, breite, minimiert] { hauptfenster_groesse(sp_, breite, minimiert); });
        // Restored from the taskbar: the window repaints, and so does the game.
        if (neu_zeichnen) sp_.ablauf.ereignis([this] { hauptfenster_neu_zeichnen(sp_); });
      },
      [this] { return sp_.ablauf.beendet(); });
}

void Form1Ansicht::closeEvent(QCloseEvent* e) {
  // Closing the window is the menu entry "Ende".
  e->ignore();
  if (!sp_.ablauf.beendet()) sp_.ablauf.ereignis([this] { menue_ende(sp_); });
}

}  // namespace zauber::qt
