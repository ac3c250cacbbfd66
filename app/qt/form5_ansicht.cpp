/*
 * Shows the record sp_.form5 as an editor with two similar halves, normal_ and kreuz_, and the
 * input fields, mode boxes and buttons around them. While building, the constructor enters each
 * widget with the address of its record field in platz_, and labels and edit fields also in
 * beschriftungen_ and felder_; layout and refresh later just walk these tables. Player input goes
 * through sp_.ablauf to the handlers, and abgleichen brings the changed record back into the
 * widgets. Opening is left to zeigen, which needs the texts already in place to lay the window
 * out.
 */
#include "qt/form5_ansicht.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>

#include "game/text.h"
#include "oberflaeche/fensterplatz.h"
#include "raetsel/form5_fenster.h"
#include "qt/tastenschutz.h"
#include "qt/zeichnen.h"
#include "spiel.h"

namespace zauber::qt {
namespace {

QStringList zeilen(const std::vector<std::string>& v) {
  QStringList l;
  for (const auto& e : v) l << text(e);
  return l;
}

// Makes the widget match the record without raising currentRowChanged, which would otherwise come
// back as a click. An unchanged list is not rebuilt, so it keeps its scroll position.
void liste_setzen(QListWidget* w, const Listenfeld& l) {
  QSignalBlocker sperre(w);
  const QStringList soll = zeilen(l.eintraege);
  QStringList jetzt;
  for (int i = 0; i < w->count(); ++i) jetzt << w->item(i)->text();
  if (jetzt != soll) {
    w->clear();
    w->addItems(soll);
  }
  // After a rebuild the current row is -1, so the record's selection is set again; an auswahl of
  // -1 leaves no row selected.
  if (w->currentRow() != l.auswahl) w->setCurrentRow(l.auswahl);
}

// The game's text into a field without disturbing a player typing there:
// the cursor and the selection stay where they were, as far as they still fit.
void feldtext_setzen(QLineEdit* w, const QString& t) {
  // The usual case while typing: the record already holds what the player wrote, and the field is
  // left untouched.
  if (w->text() == t) return;
  QSignalBlocker sperre(w);
  // Cursor and selection have to be read before setText, which moves the cursor to the end and
  // drops the selection.
  const int cursor = w->cursorPosition();
  const int anfang = w->selectionStart(), laenge = w->selectionLength();
  const bool fokus = w->hasFocus();
  w->setText(t);
  if (!fokus) return;
  // Without a selection the start is -1 and only the cursor is restored. A selection from 2 over 3
  // characters needs at least 5 in the new text; if that has 4, the selection is given up and the
  // cursor goes to its old place or to 4, whichever is less.
  if (anfang >= 0 && anfang + laenge <= t.size())
    w->setSelection(anfang, laenge);
  else
    w->setCursorPosition(std::min<int>(cursor, int(t.size())));
}

// A wrapping label's text whole in its place: drawn smaller where the
// design's font would cut it off.
void einpassen(QLabel* l, QFont f) {
  const QRect r = l->contentsRect();
  // Goes down one pixel at a time until the wrapped text fits. If 16 needs a height of 48 in a box
  // of 40 and 15 needs 40, it stops at 15. If nothing fits, 7 remains, and a font of 6 or less is
  // left as it is. The label must already carry its text, as that is what gets measured.
  for (int px = f.pixelSize(); px > 6; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).boundingRect(r, Qt::TextWordWrap | int(l->alignment()), l->text()).height() <= r.height())
      break;
  }
  l->setFont(f);
}

}  // namespace

Form5Ansicht::Form5Ansicht(Spiel& sp)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      sp_(sp) {
  grau_einfaerben(this);
  // A key held when a button closes the window repeats nowhere below it.
  Tastenschutz::schuetzen(this);
  // The tables built below keep addresses of fields inside this record, so it must stay where it
  // is for as long as the window lives.
  Form5& f = sp_.form5;
  const Form5Namen namen = form5_namen();

  // Both halves are built by the same code; only the record part and the four handlers differ.
  teil_bauen(normal_, f.normal, form5_liste_klick, form5_neu_klick, form5_aendern_klick, form5_loeschen_klick);
  teil_bauen(kreuz_, f.kreuz, form5_kreuzliste_klick, form5_kreuz_neu_klick, form5_kreuz_aendern_klick,
             form5_kreuz_loeschen_klick);
  normal_.liste->setAccessibleName(text(namen.liste));
  normal_.meldungen->setAccessibleName(text(namen.meldungen));
  normal_.vorschau->setAccessibleName(text(namen.vorschau));
  kreuz_.liste->setAccessibleName(text(namen.kreuzliste));
  kreuz_.meldungen->setAccessibleName(text(namen.kreuzmeldungen));
  kreuz_.vorschau->setAccessibleName(text(namen.kreuzvorschau));

  QLabel* kt = beschriftung(f.kategorie_titel);
  QLabel* st = beschriftung(f.satz_titel);
  kategorie_ = feld(f.kategorie, [this](const std::string& t) { form5_kategorie_geaendert(sp_.form5, t); });
  satz_ = feld(f.satz, [this](const std::string& t) { form5_satz_geaendert(sp_.form5, t); });
  // The buddy ties the title to its field, so a shortcut in the title leads there.
  kt->setBuddy(kategorie_);
  st->setBuddy(satz_);
  kategorie_->setAccessibleName(text(namen.kategorie));
  satz_->setAccessibleName(text(namen.satz));

  // An unknown category offers the known ones on the down arrow. Nothing
  // pops up by itself: a popup takes the keys, and typed ones get lost.
  vorschlagsliste_ = new QStringListModel(this);
  vorschlaege_ = new QCompleter(vorschlagsliste_, this);
  vorschlaege_->setCaseSensitivity(Qt::CaseInsensitive);
  vorschlaege_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // setWidget ties the list to the field without QLineEdit's own completer handling, which would
  // open it during typing. That is why eventFilter has to open it.
  vorschlaege_->setWidget(kategorie_);
  connect(vorschlaege_, qOverload<const QString&>(&QCompleter::activated), this, [this](const QString& t) {
    // Text set by code raises no textEdited, so a chosen suggestion would not reach the record by
    // itself; the handler is called explicitly after it.
    feldtext_setzen(kategorie_, t);
    std::string cp = cp1252(t.toStdString());
    sp_.ablauf.ereignis([this, cp] { form5_kategorie_geaendert(sp_.form5, cp); });
  });
  kategorie_->installEventFilter(this);

  for (const auto* b : {&f.titel_zeile, &f.titel_spalte, &f.titel_wort, &f.titel_hinweis}) beschriftung(*b);
  for (const auto& b : f.wortname) beschriftung(b);
  for (int i = 0; i < 4; ++i) {
    // The second index of kreuzfelder_ follows this order, and form5_kreuz_geaendert receives the
    // same number: i = 1 and k = 2 is the word field of the second entry.
    const std::array<const Textfeld*, 4> rec{&f.zeile[i], &f.spalte[i], &f.wort[i], &f.hinweis[i]};
    const std::array<const std::string*, 4> name{&namen.zeile[i], &namen.spalte[i], &namen.wort[i], &namen.hinweis[i]};
    for (int k = 0; k < 4; ++k) {
      QLineEdit* w =
          feld(*rec[k], [this, i, k](const std::string& t) { form5_kreuz_geaendert(sp_.form5, i, k, t); });
      w->setAccessibleName(text(*name[k]));
      kreuzfelder_[i][k] = w;
    }
  }

  for (int i = 0; i < 2; ++i) {
    auto* k = new QCheckBox(this);
    const auto modus = i == 0 ? raetsel::Eigenmodus::mitspielen : raetsel::Eigenmodus::nur_eigene;
    // The two act as a pair: a click on the one already set leaves it set.
    connect(k, &QCheckBox::clicked, this, [this, modus] {
      // Qt has already flipped the box when clicked arrives. The handler settles the mode, then
      // modus_abgleichen sets both boxes from the record, which also undoes the flip when the mode
      // did not change.
      sp_.ablauf.ereignis([this, modus] { form5_modus_klick(sp_.form5, modus); });
      modus_abgleichen();
    });
    modus_[i] = k;
    platz_.push_back({k, &f.modus[i]});
  }
  modus_meldung_ = beschriftung(f.modus_meldung);
  // Wrapping is more than looks: anordnen shrinks the font to fit only for labels that have it
  // switched on.
  modus_meldung_->setWordWrap(true);
  modus_meldung_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  speichern_ = knopf([this] { form5_speichern(sp_); });
  schliessen_ = knopf([this] { form5_schliessen(sp_); });
  platz_.push_back({speichern_, &f.speichern});
  platz_.push_back({schliessen_, &f.schliessen});

  // The keyboard order of the record; what is not in it takes no focus.
  for (QWidget* w : findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w)) Tastenschutz::wiederholen_lassen(w);

  // form5_tabfolge names record fields, not widgets, so platz_ is turned round to find the widget
  // for an address. This can happen only once all widgets are entered.
  std::map<const Element*, QWidget*> zu;
  for (const auto& [w, e] : platz_) zu[e] = w;
  std::vector<QWidget*> reihe;
  // A field in the order without a widget of its own is skipped, and its neighbours are linked
  // directly.
  for (const Element* e : form5_tabfolge(f))
    if (auto it = zu.find(e); it != zu.end()) reihe.push_back(it->second);
  for (std::size_t i = 1; i < reihe.size(); ++i) setTabOrder(reihe[i - 1], reihe[i]);
  connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void Form5Ansicht::teil_bauen(Teil& t, const Form5Teil& r, void (*liste)(Form5&, int), void (*neu)(Form5&),
                              void (*aendern)(Form5&), void (*loeschen)(Form5&)) {
  t.liste = new QListWidget(this);
  platz_.push_back({t.liste, &r.liste});
  // r is captured by reference, so the comparison sees the record's selection at the time of the
  // signal, not the one from building. Row -1 stands for no row and is not passed on.
  connect(t.liste, &QListWidget::currentRowChanged, this, [this, &r, liste](int zeile) {
    if (zeile >= 0 && zeile != r.liste.auswahl) sp_.ablauf.ereignis([this, liste, zeile] { liste(sp_.form5, zeile); });
  });
  t.vorschau_titel = beschriftung(r.vorschau_titel);
  // This widget shows nothing; it lies behind the four preview lines and gives a screen reader one
  // object to read in place of four.
  t.vorschau = new QWidget(this);
  t.vorschau->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 4; ++i) {
    t.zeilen[i] = beschriftung(r.vorschau[i]);
    t.zeilen[i]->setAlignment(Qt::AlignCenter);
  }
  t.verwendbar = beschriftung(r.verwendbar);
  t.verwendbar->setWordWrap(true);
  t.verwendbar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  t.meldungen = new QListWidget(this);
  t.meldungen->setWordWrap(true);
  t.meldungen->setSelectionMode(QAbstractItemView::SingleSelection);
  platz_.push_back({t.meldungen, &r.meldungen});
  t.neu = knopf([this, neu] { neu(sp_.form5); });
  t.aendern = knopf([this, aendern] { aendern(sp_.form5); });
  t.loeschen = knopf([this, loeschen] { loeschen(sp_.form5); });
  platz_.push_back({t.neu, &r.neu});
  platz_.push_back({t.aendern, &r.aendern});
  platz_.push_back({t.loeschen, &r.loeschen});
}

QPushButton* Form5Ansicht::knopf(const std::function<void()>& handler) {
  auto* k = new QPushButton(this);
  k->setAutoDefault(false);
  connect(k, &QPushButton::clicked, this, [this, handler] { sp_.ablauf.ereignis(handler); });
  return k;
}

// Text is set as plain, so characters such as < in a puzzle are shown and not read as markup.
// Contents, font and place come later through the two tables.
QLabel* Form5Ansicht::beschriftung(const Beschriftung& b) {
  auto* l = new QLabel(this);
  l->setTextFormat(Qt::PlainText);
  l->setFocusPolicy(Qt::NoFocus);
  beschriftungen_[l] = &b;
  platz_.push_back({l, &b});
  return l;
}

// Player typing alone raises textEdited, so filling the field from the record starts no event. The
// handler gets the text in code page 1252, the form the record keeps.
QLineEdit* Form5Ansicht::feld(const Textfeld& t, const std::function<void(const std::string&)>& handler) {
  auto* w = new QLineEdit(this);
  connect(w, &QLineEdit::textEdited, this, [this, handler](const QString& s) {
    std::string cp = cp1252(s.toStdString());
    sp_.ablauf.ereignis([handler, cp] { handler(cp); });
  });
  felder_[w] = &t;
  platz_.push_back({w, &t});
  return w;
}

Masstab Form5Ansicht::masstab() const {
  // The scale follows the window's present size against the design, so the size must be set before
  // anordnen is called.
  return oberflaeche::masstab(width(), height(), {double(form5_breite), double(form5_hoehe)});
}

// Applies place, visibility and state from the record to each widget in platz_, then the fonts.
// Geometry goes first because einpassen measures the room a label has been given.
void Form5Ansicht::anordnen() {
  const Masstab m = masstab();
  for (const auto& [w, e] : platz_) {
    w->setGeometry(zu_qt(m.rechteck(*e)).toAlignedRect());
    w->setVisible(e->sichtbar);
    w->setEnabled(e->aktiv);
  }
  const Form5& f = sp_.form5;
  for (auto& [l, b] : beschriftungen_) {
    if (l->wordWrap())
      einpassen(l, schrift(b->schrift, m));
    else
      l->setFont(schrift(b->schrift, m));
  }
  for (auto& [w, t] : felder_) w->setFont(schrift(t->schrift, m));
  for (const Teil* t : {&normal_, &kreuz_}) {
    const Form5Teil& r = t == &normal_ ? f.normal : f.kreuz;
    // The preview's lines as one block for a screen reader.
    const auto oben = m.rechteck(r.vorschau[0]), unten = m.rechteck(r.vorschau[3]);
    // The block reaches from the top of the first line to the bottom of the last: with a top at 10
    // and a bottom at 90 it is 80 high.
    t->vorschau->setGeometry(QRectF(oben.links, oben.oben, oben.breite, unten.unten() - oben.oben).toAlignedRect());
    // Among siblings the later widget lies on top, and without this the block would not be sure to
    // stay behind what it describes.
    t->vorschau->lower();
    // The findings list has no font of its own here and takes that of the entry list.
    for (auto* w : {t->liste, t->meldungen}) w->setFont(schrift(r.liste.schrift, m));
    for (auto [w, k] : {std::pair{t->neu, &r.neu}, {t->aendern, &r.aendern}, {t->loeschen, &r.loeschen}})
      w->setFont(schrift(k->schrift, m));
  }
  for (int i = 0; i < 2; ++i) modus_[i]->setFont(schrift(f.modus[i].schrift, m));
  speichern_->setFont(schrift(f.speichern.schrift, m));
  schliessen_->setFont(schrift(f.schliessen.schrift, m));
}

void Form5Ansicht::teil_abgleichen(Teil& t, const Form5Teil& r, const std::string& vorschau_name) {
  liste_setzen(t.liste, r.liste);
  liste_setzen(t.meldungen, r.meldungen);
  // Read as it changes: the findings in one line as the list's description.
  t.meldungen->setAccessibleDescription(zeilen(r.meldungen.eintraege).join("\n"));
  QStringList tafel;
  // Padding is cut from each line, and the final trim removes blank lines at either end, so a
  // short puzzle is not read with gaps.
  for (int i = 0; i < 4; ++i) tafel << text(r.vorschau[i].text).trimmed();
  t.vorschau->setAccessibleName(text(vorschau_name));
  t.vorschau->setAccessibleDescription(tafel.join("\n").trimmed());
  t.neu->setText(text(r.neu.beschriftung));
  t.aendern->setText(text(r.aendern.beschriftung));
  t.loeschen->setText(text(r.loeschen.beschriftung));
}

void Form5Ansicht::modus_abgleichen() {
  const Form5& f = sp_.form5;
  for (int i = 0; i < 2; ++i) {
    // The boxes are set from the record one by one, so for a moment both or neither may be ticked;
    // no signal may leave in between.
    QSignalBlocker sperre(modus_[i]);
    modus_[i]->setChecked(f.modus[i].wert);
  }
}

void Form5Ansicht::abgleichen() {
  const Form5& f = sp_.form5;
  if (!(f.geladen && f.sichtbar)) {
    if (isVisible()) hide();
    return;
  }
  // Must be noted before zeigen makes the window visible. A fresh showing refreshes all contents
  // even if the record's number is the same as last time.
  const bool neu = !isVisible();
  if (std::size_t stand = oberflaeche::stand_form5(f); stand != stand_ || neu) {
    stand_ = stand;
    setWindowTitle(text(f.titel));
    const Form5Namen namen = form5_namen();
    for (auto& [l, b] : beschriftungen_) {
      l->setText(text(b->text));
      // Each label starts from the window's palette, not its own, so a colour from an earlier
      // refresh does not linger.
      QPalette pal = palette();
      pal.setColor(QPalette::WindowText, farbe(b->farbe, palette()));
      if (!b->transparent) pal.setColor(QPalette::Window, farbe(b->hintergrund, palette()));
      l->setPalette(pal);
      l->setAutoFillBackground(!b->transparent);
    }
    for (auto& [w, t] : felder_) {
      // Setting it sets the text anew, and the cursor to its end.
      if (const int grenze = int(std::min<std::size_t>(eingabegrenze(*t), 32767)); w->maxLength() != grenze)
        w->setMaxLength(grenze);
      feldtext_setzen(w, text(t->text));
    }
    teil_abgleichen(normal_, f.normal, namen.vorschau);
    teil_abgleichen(kreuz_, f.kreuz, namen.kreuzvorschau);
    for (int i = 0; i < 2; ++i) modus_[i]->setText(text(f.modus[i].beschriftung));
    speichern_->setText(text(f.speichern.beschriftung));
    schliessen_->setText(text(f.schliessen.beschriftung));
    if (const QStringList v = zeilen(f.kategorie_vorschlaege); v != vorschlagsliste_->stringList()) {
      vorschlagsliste_->setStringList(v);
      // An open popup would be left without entries and still hold the keyboard.
      if (v.isEmpty()) vorschlaege_->popup()->hide();
      kategorie_->setToolTip(v.isEmpty() ? QString() : QString::fromUtf8("Pfeil nach unten: die bekannten Kategorien"));
      kategorie_->setAccessibleDescription(kategorie_->toolTip());
    }
    // Changed texts or states need a new layout, since wrapped labels are fitted to their text.
    // For a new window zeigen does this itself, once the size is known.
    if (!neu) anordnen();
    update();
  }
  // Stands outside the comparison on purpose of order: a click can flip a box while the record,
  // and with it the number, stays the same.
  modus_abgleichen();
  if (neu) zeigen();
}

// Works out size and place, lays out the widgets and only then shows the window, so it does not
// appear half arranged. Modality is set first because Qt takes it up only while the window is
// hidden.
void Form5Ansicht::zeigen() {
  const Form5& f = sp_.form5;
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect frei = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  // The frame as this window had it last time, or as the window below has it.
  QSize rahmen = frameGeometry().size() - size();
  // Before its first showing a window has no frame yet, so the difference is 0 by 0 and the active
  // window's frame serves as the estimate. Without an active window it stays at zero.
  if (const QWidget* unten = QApplication::activeWindow(); rahmen.isEmpty() && unten && unten != this)
    rahmen = unten->frameGeometry().size() - unten->size();
  rahmen = rahmen.expandedTo(QSize(0, 0));
  const auto platz = oberflaeche::dialogplatz(Element{f.links, f.oben, form5_breite, form5_hoehe}, entwurfsfaktor(),
                                              {frei.x(), frei.y(), frei.width(), frei.height()}, rahmen.width(),
                                              rahmen.height());
  const QRect r(platz.rechteck.x, platz.rechteck.y, platz.rechteck.breite, platz.rechteck.hoehe);
  setWindowModality(f.modal ? Qt::ApplicationModal : Qt::NonModal);
  // Clears the maximised state of an earlier showing, which would otherwise override the size
  // chosen now.
  setWindowState(Qt::WindowNoState);
  if (!platz.maximiert) {
    // The size goes in before anordnen, which reads width() and height() for its scale; the other
    // way round the widgets would be laid out for the old size.
    setFixedSize(r.size());
    move(r.topLeft());
    anordnen();
    show();
  } else {
    // A small screen: the design scaled down to the whole free area.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setGeometry(r);
    anordnen();
    showMaximized();
  }
  raise();
  activateWindow();
  // Ready to type a new puzzle at once.
  (f.kategorie.aktiv ? static_cast<QWidget*>(kategorie_) : normal_.liste)->setFocus();
}

bool Form5Ansicht::eventFilter(QObject* ziel, QEvent* e) {
  if (ziel == kategorie_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The down arrow opens the list only if there are suggestions and it is not open yet; in other
    // cases the key goes its normal way.
    if (k->key() == Qt::Key_Down && vorschlagsliste_->rowCount() > 0 && !vorschlaege_->popup()->isVisible()) {
      // The empty prefix drops what an earlier completion may have left; the list is offered whole
      // whatever the field contains.
      vorschlaege_->setCompletionPrefix(QString());
      vorschlaege_->complete();
      // The key is used up here, so the field does not act on it as well.
      return true;
    }
  }
  return QWidget::eventFilter(ziel, e);
}

void Form5Ansicht::resizeEvent(QResizeEvent*) { anordnen(); }

void Form5Ansicht::paintEvent(QPaintEvent*) {
  const Form5& f = sp_.form5;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const Masstab m = masstab();
  for (const Beschriftung* r : {&f.normal.rahmen, &f.kreuz.rahmen}) {
    // As in the options window, the panel is painted without its text and the caption is then set
    // at the top edge.
    Beschriftung leer = *r;
    leer.text.clear();
    tafel_zeichnen(p, leer, m, palette());
    p.setFont(schrift(r->schrift, m));
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(zu_qt(oberflaeche::rahmentitel(*r, m)), Qt::AlignHCenter | Qt::AlignTop, text(r->text));
  }
  // The options window's dark blue frame round the control with the focus.
  QWidget* fokus = QApplication::focusWidget();
  // The parent test matters because geometry() is relative to the parent: only for direct children
  // does it fit this window's painter.
  if (fokus && fokus->parentWidget() == this && fokus->isVisible()) {
    const QRectF g(fokus->geometry());
    rahmenlinie_zeichnen(p, oberflaeche::fokusrahmen(oberflaeche::Rechteck{g.x(), g.y(), g.width(), g.height()}, m),
                         farbe(oberflaeche::fokusfarbe));
  }
}

void Form5Ansicht::keyPressEvent(QKeyEvent* e) {
  // Only Escape without modifiers closes; after the event the key is not passed on to the base
  // class.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (sp_.form5.geladen) sp_.ablauf.ereignis([this] { form5_schliessen(sp_); });
    return;
  }
  QWidget::keyPressEvent(e);
}

void Form5Ansicht::closeEvent(QCloseEvent* e) {
  // The close box: as "Schließen", which may ask about unsaved changes.
  e->ignore();
  // Ignoring the event leaves the decision to form5_schliessen. The window goes only when
  // abgleichen finds the record unloaded or invisible, so it can stay open after this call.
  if (sp_.form5.geladen) sp_.ablauf.ereignis([this] { form5_schliessen(sp_); });
}

}  // namespace zauber::qt
