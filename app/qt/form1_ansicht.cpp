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
#include <utility>

#include "board/hauptfenster.h"
#include "board/rad.h"
#include "spiel.h"
#include "qt/form1_zugang.h"
#include "qt/zeichnen.h"

namespace zauber::qt {
namespace {

struct Flaechenmass {
  double breite, hoehe;
};

Flaechenmass flaechenmass(const Spiel& sp) {
  if (sp.s.kleinbild) return {form1_breite_klein, form1_hoehe_klein};
  return {form1_breite, form1_hoehe};
}

Masstab masstab(const QWidget* w, const Spiel& sp) {
  auto [b, h] = flaechenmass(sp);
  Masstab m;
  m.faktor = std::min(w->width() / b, w->height() / h);
  m.versatz = QPointF((w->width() - b * m.faktor) / 2, (w->height() - h * m.faktor) / 2);
  return m;
}

}  // namespace

Form1Flaeche::Form1Flaeche(Spiel& sp, QWidget* eltern) : QWidget(eltern), sp_(sp) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(400, 290);
  // Before anything asks for the surface's accessible interface.
  flaechenzugang_einrichten();
  setAccessibleName("Zaubertafel");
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
      auto [b, h] = flaechenmass(sp_);
      int px = std::clamp(int(x / b * bild_cache.width()), 0, bild_cache.width() - 1);
      int py = std::clamp(int(y / h * bild_cache.height()), 0, bild_cache.height() - 1);
      return bild_cache.pixelColor(px, py);
    }
  }
  return farbe(f.hintergrundfarbe, palette());
}

void Form1Flaeche::rad_malen(QPainter& p) {
  const Form1& f = sp_.form1;
  const Spielstand& s = sp_.s;
  const int k = s.kleinbild;
  Masstab m = masstab(this, sp_);
  Punkt c = rad_mitte(k);
  QRectF kreis = m.rechteck(c.x - rad_radius, c.y - rad_radius, 2 * rad_radius, 2 * rad_radius);
  constexpr double grad = 180.0 / 3.14159;
  p.setRenderHint(QPainter::Antialiasing);
  for (int sektor = 0; sektor < 24; ++sektor) {
    QColor col = farbe(s.radfarbe[sektor], palette());
    p.setPen(QPen(col, 1));
    p.setBrush(col);
    double a = sektor_anfang(sektor) * grad, e = sektor_ende(sektor) * grad;
    p.drawPie(kreis, int(std::lround(a * 16)), int(std::lround((e - a) * 16)));
  }
  p.setFont(schrift(f.schrift, m));
  QFontMetricsF fm(p.font());
  for (int sektor = 0; sektor < 24; ++sektor) {
    p.setPen(farbe(sektor_textfarbe(sektor), palette()));
    for (const auto& z : sektor_zeichen(s, sektor, k)) {
      QPointF o = m.punkt(z.oben_links.x, z.oben_links.y);
      p.drawText(QPointF(o.x(), o.y() + fm.ascent()), text(std::string(1, z.zeichen)));
    }
  }
  if (f.ring_x != 0) {
    p.setBrush(Qt::NoBrush);
    for (int q = 1; q <= 4; ++q) {
      double r = 1910 + 15 * q;
      p.setPen(QPen(hintergrund_bei(f.ring_x, 4090 - 30 * q), std::max(1.0, m.laenge(18))));
      p.drawEllipse(m.rechteck(c.x - r, c.y - r, 2 * r, 2 * r));
    }
  }
  p.setRenderHint(QPainter::Antialiasing, false);
}

QRect Form1Flaeche::zeiger_bereich() const {
  Masstab m = masstab(this, sp_);
  Punkt c = zeiger_ursprung(sp_.s.kleinbild);
  return m.rechteck(c.x - 2100, c.y - 2100, 4200, 4200).toAlignedRect().adjusted(-2, -2, 2, 2);
}

QRect Form1Flaeche::scheibe_bereich() const {
  Masstab m = masstab(this, sp_);
  const Uhrscheibe& u = sp_.form1.uhrscheibe;
  return m.rechteck(u.x - u.radius, u.y - u.radius, 2 * u.radius, 2 * u.radius).toAlignedRect().adjusted(-3, -3, 3, 3);
}

void Form1Flaeche::rad_aus_puffer(QPainter& p) {
  const Form1& f = sp_.form1;
  const Spielstand& s = sp_.s;
  Masstab m = masstab(this, sp_);
  Punkt c = rad_mitte(s.kleinbild);
  // The rings reach 1970 twips from the centre.
  QRect ziel = m.rechteck(c.x - 2000, c.y - 2000, 4000, 4000).toAlignedRect();
  const qreal dpr = devicePixelRatioF();
  Fingerabdruck fa;
  fa << ziel.x() << ziel.y() << ziel.width() << ziel.height() << static_cast<long long>(dpr * 1000) << s.kleinbild
     << f.ring_x << f.hintergrundbild << f.schrift;
  for (const auto& t : s.radfeld) fa << t;
  for (auto col : s.radfarbe) fa << col;
  if (fa.wert() != rad_schluessel_ || rad_puffer_.isNull()) {
    rad_schluessel_ = fa.wert();
    rad_puffer_ = QPixmap(ziel.size() * dpr);
    rad_puffer_.setDevicePixelRatio(dpr);
    rad_puffer_.fill(Qt::transparent);
    QPainter q(&rad_puffer_);
    q.translate(-ziel.topLeft());
    rad_malen(q);
  }
  p.drawPixmap(ziel.topLeft(), rad_puffer_);
}

void Form1Flaeche::zeiger_und_scheibe_malen(QPainter& p) {
  const Form1& f = sp_.form1;
  const Form1Lokal& z = sp_.form1_lokal;
  Masstab m = masstab(this, sp_);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const Uhrscheibe& u = f.uhrscheibe;
  constexpr double grad = 180.0 / 3.14159265358979;
  QRectF scheibe = m.rechteck(u.x - u.radius, u.y - u.radius, 2 * u.radius, 2 * u.radius);
  for (const auto& t : u.stuecke) {
    p.setPen(QPen(QColor(25, 25, 25), 1));
    p.setBrush(farbe(t.farbe, palette()));
    p.drawPie(scheibe, int(std::lround(t.anfang * grad * 16)), int(std::lround((t.ende - t.anfang) * grad * 16)));
  }
  // Exactly one pointer, drawn from its end point: a repaint keeps it, and
  // no line of an earlier spin can be left behind.
  if (sp_.s.runde > 0 && z.zeiger_x != 0) {
    // Dark blue in the not-XOR mode: every pixel turns into a colour far
    // from the one beneath, so the pointer shows on the dark sectors too.
    // Without smoothing, as a half-covered edge pixel would mix the modes.
    Punkt c = zeiger_ursprung(sp_.s.kleinbild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.setPen(QPen(QColor(0, 0, 128), std::max(2.0, m.laenge(zeiger_breite)), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(m.punkt(c.x, c.y), m.punkt(z.zeiger_x, z.zeiger_y));
  }
  p.restore();
}

void Form1Flaeche::paintEvent(QPaintEvent* e) {
  const QRect bereich = e->rect();
  QPainter p(this);
  const Form1& f = sp_.form1;
  Masstab m = masstab(this, sp_);
  p.fillRect(rect(), farbe(f.hintergrundfarbe, palette()));
  auto [breite, hoehe] = flaechenmass(sp_);
  QRectF flaeche = m.rechteck(0, 0, breite, hoehe);
  if (!f.hintergrundbild.empty()) {
    QRect ziel = flaeche.toAlignedRect();
    const QPixmap& pm = bild(f.hintergrundbild, ziel.size(), devicePixelRatioF());
    if (!pm.isNull()) p.drawPixmap(ziel.topLeft(), pm);
  }
  if (!f.geladen) return;

  if (zeiger_bereich().intersects(bereich)) rad_aus_puffer(p);
  zeiger_und_scheibe_malen(p);

  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (const auto& b : f.bild1) {
    QRectF r = m.rechteck(b);
    if (!r.intersects(bereich)) continue;
    kachel_zeichnen(p, b, m, palette(), devicePixelRatioF());
    if (b.markiert) {
      // The solving cursor: a dark green frame on the tile that takes the next key.
      double d = std::max(2.0, m.laenge(45));
      p.save();
      p.setClipRect(r);
      p.setPen(QPen(QColor(0, 128, 0), d, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      p.setBrush(Qt::NoBrush);
      p.drawRect(r.adjusted(d / 2, d / 2, -d / 2, -d / 2));
      p.restore();
    }
  }
  // Only what lies in the part being painted: a running pointer repaints
  // the wheel, not the buttons and labels.
  auto darin = [&](const Element& el) { return m.rechteck(el).toAlignedRect().adjusted(-2, -2, 2, 2).intersects(bereich); };
  for (const auto& a : f.anzeige1) {
    if (!a.sichtbar || a.bild.empty() || !darin(a)) continue;
    const QPixmap& pm = bild(a.bild);
    if (!pm.isNull()) p.drawPixmap(m.rechteck(a), pm, pm.rect());
  }
  p.setRenderHint(QPainter::Antialiasing);
  auto beschriftung = [&](const Beschriftung& b) {
    if (darin(b)) beschriftung_zeichnen(p, b, m, palette());
  };
  for (int k = 0; k < 6; ++k) beschriftung(f.name_anzeige[k]);
  for (const auto& b : f.punkte_anzeige) beschriftung(b);
  for (const auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht}) beschriftung(*b);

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
  if (hasFocus() && !f.loesung_eingabe && verfuegbar(sp_, fokus_))
    fokusrahmen_zeichnen(p, Form1Flaeche::knopf(sp_, fokus_), m);
}

QRect Form1Flaeche::bereich(const Element& e) const { return masstab(this, sp_).rechteck(e).toAlignedRect(); }

const Knopf& Form1Flaeche::knopf(const Spiel& sp, Treffer t) {
  const Form1& f = sp.form1;
  switch (Form1Knopf(t.art)) {
    case Form1Knopf::buchst: return f.buchst[static_cast<std::size_t>(t.index)];
    case Form1Knopf::vokalfeld: return f.vokalfeld[static_cast<std::size_t>(t.index)];
    case Form1Knopf::drehen: return f.drehen;
    case Form1Knopf::kaufen: return f.kaufen;
    case Form1Knopf::loesen: break;
  }
  return f.loesen;
}

bool Form1Flaeche::verfuegbar(const Spiel& sp, Treffer t) {
  if (t.art < 0 || !sp.form1.geladen) return false;
  const Knopf& k = knopf(sp, t);
  return k.aktiv && k.sichtbar;
}

namespace {

// The buttons in reading order: the letters row by row, then the actions.
const std::vector<Form1Flaeche::Treffer>& fokusreihe() {
  static const auto reihe = [] {
    std::vector<Form1Flaeche::Treffer> r;
    for (int i = 0; i < 24; ++i) r.push_back({int(Form1Knopf::buchst), i});
    for (int i = 0; i < 5; ++i) r.push_back({int(Form1Knopf::vokalfeld), i});
    for (auto a : {Form1Knopf::drehen, Form1Knopf::kaufen, Form1Knopf::loesen}) r.push_back({int(a), 0});
    return r;
  }();
  return reihe;
}

Form1Flaeche::Treffer naechster(const Spiel& sp, Form1Flaeche::Treffer von, bool vor) {
  const auto& reihe = fokusreihe();
  int i = int(std::find(reihe.begin(), reihe.end(), von) - reihe.begin());
  int j = naechster_knopf(int(reihe.size()), i, vor,
                          [&](int k) { return Form1Flaeche::verfuegbar(sp, reihe[std::size_t(k)]); });
  return j >= 0 && j < int(reihe.size()) ? reihe[std::size_t(j)] : von;
}

}  // namespace

void Form1Flaeche::fokus_setzen(Treffer t) {
  if (t == fokus_) return;
  fokus_ = t;
  update();
  if (hasFocus()) fokus_melden(this);
}

void Form1Flaeche::fokus_nachfuehren() {
  if (!verfuegbar(sp_, fokus_) && !sp_.form1.loesung_eingabe) {
    Treffer n = naechster(sp_, fokus_, true);
    if (verfuegbar(sp_, n)) fokus_setzen(n);
  }
}

void Form1Flaeche::klicken(Treffer t) {
  if (!verfuegbar(sp_, t)) return;
  sp_.form1.fokus_kachel = -1;
  sp_.ablauf.ereignis([this, t] { form1_knopf_klick(sp_, Form1Knopf(t.art), t.index); });
}

bool Form1Flaeche::focusNextPrevChild(bool vor) {
  // Tab walks the buttons of the surface; while a solution is typed the
  // focus stays on the board.
  if (!sp_.form1.loesung_eingabe) {
    sp_.form1.fokus_kachel = -1;
    fokus_setzen(naechster(sp_, fokus_, vor));
  }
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

Form1Flaeche::Treffer Form1Flaeche::knopf_bei(QPointF pos) const {
  const Form1& f = sp_.form1;
  Masstab m = masstab(this, sp_);
  auto trifft = [&](const Knopf& k) { return k.sichtbar && k.aktiv && m.rechteck(k).contains(pos); };
  for (int i = 0; i < 24; ++i)
    if (trifft(f.buchst[i])) return {int(Form1Knopf::buchst), i};
  for (int i = 0; i < 5; ++i)
    if (trifft(f.vokalfeld[i])) return {int(Form1Knopf::vokalfeld), i};
  if (trifft(f.drehen)) return {int(Form1Knopf::drehen), 0};
  if (trifft(f.kaufen)) return {int(Form1Knopf::kaufen), 0};
  if (trifft(f.loesen)) return {int(Form1Knopf::loesen), 0};
  return {};
}

int Form1Flaeche::kachel_bei(QPointF pos) const {
  Masstab m = masstab(this, sp_);
  for (int i = 0; i < 48; ++i)
    if (m.rechteck(sp_.form1.bild1[i]).contains(pos)) return i;
  return -1;
}

void Form1Flaeche::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  gedrueckt_ = knopf_bei(e->position());
  if (gedrueckt_.art == int(Form1Knopf::drehen)) sp_.ablauf.ereignis([this] { form1_drehen_maus_runter(sp_); });
  // The focus goes to what was clicked: a tile takes the keys, a button not.
  int kachel = kachel_bei(e->position());
  if (kachel >= 0) {
    sp_.form1.fokus_kachel = kachel;
  } else if (gedrueckt_.art >= 0) {
    sp_.form1.fokus_kachel = -1;
    fokus_setzen(gedrueckt_);
  }
  update();
}

void Form1Flaeche::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Treffer t = gedrueckt_;
  gedrueckt_ = {};
  update();
  Treffer jetzt = knopf_bei(e->position());
  if (t.art >= 0 && jetzt.art == t.art && jetzt.index == t.index) {
    sp_.ablauf.ereignis([this, t] { form1_knopf_klick(sp_, Form1Knopf(t.art), t.index); });
    return;
  }
  if (t.art < 0 && kachel_bei(e->position()) < 0) sp_.ablauf.ereignis([this] { form1_flaeche_klick(sp_); });
}

void Form1Flaeche::keyPressEvent(QKeyEvent* e) {
  const Form1& f = sp_.form1;
  const auto mod = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
  if (mod == Qt::AltModifier) {
    // The access keys of the captions: &Drehen, &Kaufen, &Lösen. Qt's key
    // codes of the Latin-1 letters are their upper-case codes.
    int zeichen = e->key() >= 0x20 && e->key() <= 0xFF ? e->key() : 0;
    if (zeichen) {
      bool getroffen = false;
      sp_.ablauf.ereignis([&] { getroffen = form1_zugangstaste(sp_, zeichen); });
      if (getroffen) return;
    }
    QWidget::keyPressEvent(e);
    return;
  }
  if (mod != Qt::NoModifier) {
    QWidget::keyPressEvent(e);
    return;
  }
  const bool klickt = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (klickt && !f.loesung_eingabe && verfuegbar(sp_, fokus_) && !e->isAutoRepeat()) {
    klicken(fokus_);
    return;
  }
  QString t = e->text();
  if (t.size() == 1 && t.at(0).unicode() <= 0xFF && t.at(0).unicode() > 0) {
    // The game speaks Windows-1252; keys outside it do not reach it.
    int zeichen = static_cast<unsigned char>(t.toLatin1().at(0));
    sp_.ablauf.ereignis([this, zeichen] { form1_zeichen(sp_, zeichen); });
    return;
  }
  QWidget::keyPressEvent(e);
}

Form1Ansicht::Form1Ansicht(Spiel& sp) : sp_(sp) {
  flaeche_ = new Form1Flaeche(sp, this);
  setCentralWidget(flaeche_);
  QMenu* spiel = menuBar()->addMenu("&Spiel");
  neuesspiel_ = spiel->addAction("&Neues Spiel");
  hiscoreliste_ = spiel->addAction("&Hiscore-Liste");
  ende_ = spiel->addAction("&Ende");
  QMenu* einstellungen = menuBar()->addMenu("&Einstellungen");
  spieloptionen_ = einstellungen->addAction("&Spieloptionen");
  QMenu* infos = menuBar()->addMenu("&Infos");
  programminfo_ = infos->addAction("&Programminfo");
  auto verbinden = [this](QAction* a, void (*handler)(Spiel&)) {
    connect(a, &QAction::triggered, this, [this, handler] { sp_.ablauf.ereignis([this, handler] { handler(sp_); }); });
  };
  verbinden(neuesspiel_, menue_neues_spiel);
  verbinden(hiscoreliste_, menue_hiscoreliste);
  verbinden(ende_, menue_ende);
  verbinden(spieloptionen_, menue_spieloptionen);
  verbinden(programminfo_, menue_programminfo);
  setWindowIcon(QIcon("zauber.png"));
  resize(1024, 740);
  ansager_ = std::make_unique<Ansager>(sp_, flaeche_);
}

Form1Ansicht::~Form1Ansicht() = default;

void Form1Ansicht::abgleichen() {
  const Form1& f = sp_.form1;
  setWindowTitle(text(f.titel));
  neuesspiel_->setEnabled(f.neuesspiel.aktiv);
  hiscoreliste_->setEnabled(f.hiscoreliste.aktiv);
  ende_->setEnabled(f.ende.aktiv);
  spieloptionen_->setEnabled(f.spieloptionen.aktiv);
  programminfo_->setEnabled(f.programminfo.aktiv);
  bool zeigen = f.geladen && f.sichtbar;
  // The window manager answers a state request later and in steps of its own:
  // a state is requested when the game's record changes, never because the
  // window differs from the record for a moment, or the two chase each other.
  const Fensterwunsch wunsch{f.minimiert, f.maximiert};
  if (zeigen && !isVisible()) {
    if (QScreen* bs = screen(); bs && f.maximiert) setGeometry(bs->availableGeometry());
    angewandt_ = wunsch;
    if (f.minimiert)
      minimieren();
    else if (f.maximiert)
      showMaximized();
    else
      show();
    // Hidden while minimised (the third round's end), the window may still be
    // an icon to the window manager when it comes back; being activated
    // brings it up.
    if (!f.minimiert) {
      raise();
      activateWindow();
    }
    flaeche_->setFocus();
  } else if (!zeigen && isVisible()) {
    hide();
  } else if (zeigen && wunsch != angewandt_) {
    // The round end minimises the window behind the results and restores it.
    angewandt_ = wunsch;
    if (f.minimiert)
      minimieren();
    else if (f.maximiert)
      showMaximized();
    else
      showNormal();
  }
  Fingerabdruck fa;
  fa << f.geladen << f.hintergrundbild << f.hintergrundfarbe << f.rad_gezeichnet << f.ring_x << sp_.s.kleinbild;
  for (const auto& b : f.bild1) fa << b;
  for (const auto& k : f.buchst) fa << k;
  for (const auto& k : f.vokalfeld) fa << k;
  for (const auto* k : {&f.drehen, &f.kaufen, &f.loesen}) fa << *k;
  for (const auto& b : f.name_anzeige) fa << b;
  for (const auto& b : f.punkte_anzeige) fa << b;
  for (const auto& a : f.anzeige1) fa << static_cast<const Element&>(a) << a.bild;
  for (const auto* b : {&f.bezeichnung1, &f.rundenanzeige, &f.umschreib, &f.gedreht}) fa << *b;
  for (const auto& t : sp_.s.radfeld) fa << t;
  for (auto c : sp_.s.radfarbe) fa << c;
  Fingerabdruck zeiger, scheibe;
  const Form1Lokal& z = sp_.form1_lokal;
  zeiger << static_cast<long long>(std::llround(z.zeiger_x * 16)) << z.zeiger_y << (sp_.s.runde > 0);
  scheibe << f.uhrscheibe.x << f.uhrscheibe.y << f.uhrscheibe.radius;
  for (const auto& t : f.uhrscheibe.stuecke)
    scheibe << static_cast<long long>(std::llround(t.anfang * 1e4))
            << static_cast<long long>(std::llround(t.ende * 1e4)) << t.farbe;
  flaeche_->fokus_nachfuehren();
  ansager_->abgleichen();
  if (fa.wert() != stand_) {
    stand_ = fa.wert();
    zeiger_stand_ = zeiger.wert();
    scheibe_stand_ = scheibe.wert();
    flaeche_->update();
    return;
  }
  // While the pointer runs or the disc fills, only their parts are painted.
  if (zeiger.wert() != zeiger_stand_) {
    zeiger_stand_ = zeiger.wert();
    flaeche_->update(flaeche_->zeiger_bereich());
  }
  if (scheibe.wert() != scheibe_stand_) {
    scheibe_stand_ = scheibe.wert();
    flaeche_->update(flaeche_->scheibe_bereich());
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
  if (width() * 15 < 3000) zustand_melden();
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
  if (zustand_laeuft_) {
    zustand_nochmal_ = true;
    return;
  }
  zustand_laeuft_ = true;
  do {
    zustand_nochmal_ = false;
    zustand_geplant_ = false;
    const int breite = int(width() * 15);
    const bool minimiert = isMinimized();
    const bool neu_zeichnen = std::exchange(wiederhergestellt_, false) && !minimiert;
    sp_.ablauf.ereignis([this, breite, minimiert] { hauptfenster_groesse(sp_, breite, minimiert); });
    // Restored from the taskbar: the window repaints, and so does the game.
    if (neu_zeichnen) sp_.ablauf.ereignis([this] { hauptfenster_neu_zeichnen(sp_); });
  } while (zustand_nochmal_ && !sp_.ablauf.beendet());
  zustand_laeuft_ = false;
}

void Form1Ansicht::closeEvent(QCloseEvent* e) {
  // Closing the window is the menu entry "Ende".
  e->ignore();
  if (!sp_.ablauf.beendet()) sp_.ablauf.ereignis([this] { menue_ende(sp_); });
}

}  // namespace zauber::qt
