#pragma once
// The super-game window: a surface that draws the Form2 record scaled
// uniformly to the window, with a real text entry for `Text1`.
#include <QLineEdit>
#include <QWidget>
#include <optional>
#include <utility>
#include <string>

#include "oberflaeche/hilfe.h"
#include "qt/flaechenzugang.h"
#include "qt/zeichnen.h"
#include "services/steuerelemente.h"

namespace zauber {
struct Spiel;
struct Form2;
}

namespace zauber::qt {

// The window's scale at its widget's size.
Masstab masstab(const QWidget* w, const Form2& f);

class Form2Eingabe : public QLineEdit {
 public:
  Form2Eingabe(Spiel& sp, QWidget* eltern);
  // Shows the record's text where the game changed it since the entry last
  // gave its own to the record.
  void abgleichen();

 protected:
  void keyPressEvent(QKeyEvent*) override;

 private:
  // The entry's text into the record: typed there, it needs no pass.
  void uebergeben();
  Spiel& sp_;
  std::string stand_;  // the text the entry and the record last agreed on
};

class Form2Ansicht : public QWidget, public Teilflaeche {
 public:
  explicit Form2Ansicht(Spiel& sp);
  void abgleichen();
  // After a tick that moved only the clock: its bar, its seconds and the
  // hint line, nothing else looked at.
  void uhr_abgleichen();
  // The top pixel row of the time bar with its top line at `oben` twips.
  long balkenzeile(double oben) const;
  QLineEdit* eingabe() const;
  // The letter button with the keyboard focus: 0..23 consonants, 24..28 vowels.
  int fokus() const { return fokus_; }

  // The controls for screen readers: tiles, clues, chosen letters, the
  // seconds, the sum, the letter buttons; the entry is a widget of its own.
  int teilzahl() const override;
  QString teilname(int t) const override;
  QAccessible::Role teilrolle(int t) const override;
  QAccessible::State teilzustand(int t) const override;
  QRect teilbereich(int t) const override;
  bool drueckbar(int t) const override;
  void druecken(int t) override;
  int fokusteil() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool focusNextPrevChild(bool vor) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  const Knopf* knopf(int i) const;
  bool verfuegbar(int i) const;
  void klicken(int i);
  void fokus_setzen(int i);
  void eingabe_einpassen();
  void uhr_nachfuehren();
  // The time bar in whole pixels: it is drawn so, and painted again only
  // when one of its edges moves a pixel.
  std::optional<QRect> balkenbereich() const;
  QRect bereich(const Element& e) const;
  void zustand_anwenden(oberflaeche::Fensterzustand z);

  Spiel& sp_;
  Form2Eingabe* text1_;
  Groessenzug* zug_;
  int gedrueckt_ = -1;  // the letter button pressed, -1 none
  std::size_t stand_ = 0;  // all but the clock's parts, as last drawn
  std::optional<QRect> balken_;  // ... and those
  Farbe balkenfarbe_ = 0;
  std::string zaehler_;
  std::string hinweis_;
  std::pair<Farbe, bool> hinweis_sicht_{};  // the hint line's colour and whether it shows
  std::string titel_;  // the caption as last given to Qt
  oberflaeche::Fensterzustand angewandt_{};  // the state last asked of the window manager
  int fokus_ = 0;
  Form2Ansager ansager_;
};

}  // namespace zauber::qt
