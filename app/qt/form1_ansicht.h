#pragma once
// The main window: menus, and a surface that draws the Form1 record scaled
// uniformly to the window and forwards clicks and keys.
#include <QMainWindow>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <utility>
#include <vector>

#include "oberflaeche/hilfe.h"
#include "oberflaeche/knoepfe.h"
#include "oberflaeche/nachholen.h"
#include "qt/flaechenzugang.h"
#include "qt/zeichnen.h"
#include "services/steuerelemente.h"
#include "zugang/ansage.h"
#include "zugang/menue.h"

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Form1Flaeche : public QWidget, public Teilflaeche {
 public:
  explicit Form1Flaeche(Spiel& sp, QWidget* eltern);
  // The parts of the surface that the pointer and the clock disc change.
  QRect zeiger_bereich() const;
  QRect scheibe_bereich() const;
  // A moving pointer: where it was drawn last and where it stands now, in
  // short strips along the two lines rather than the wheel's square.
  void zeiger_neu_malen();
  // Where a control of the record stands on the surface, in its pixels.
  QRect bereich(const Element& e) const;

  using Treffer = oberflaeche::Treffer;
  // The button that has the keyboard focus within the surface; the focus
  // moves on by itself when its button is disabled or hidden.
  Treffer fokus() const { return fokus_; }
  void fokus_nachfuehren();
  // Clicks a button as the mouse would, without the press of `Drehen`.
  void klicken(Treffer t);
  Spiel& spiel() const { return sp_; }

  int teilzahl() const override;
  QString teilname(int t) const override;
  QAccessible::Role teilrolle(int t) const override;
  QAccessible::State teilzustand(int t) const override;
  QRect teilbereich(int t) const override;
  QString teilbeschreibung(int t) const override;
  QString teilkuerzel(int t) const override;
  bool drueckbar(int t) const override;
  void druecken(int t) override;
  int fokusteil() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool focusNextPrevChild(bool vor) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

 private:
  void fokus_setzen(Treffer t);
  void rad_malen(QPainter& p);
  // The wheel changes once a round: it is drawn once into a picture, so a
  // running pointer costs only the copying of that picture.
  void rad_aus_puffer(QPainter& p);
  void zeiger_und_scheibe_malen(QPainter& p, const QRect& teil);
  QRegion zeiger_streifen() const;
  QColor hintergrund_bei(double x, double y);

  Spiel& sp_;
  Treffer gedrueckt_;
  Treffer fokus_ = oberflaeche::drehen_knopf;
  QRegion zeiger_gemalt_;
  QPixmap rad_puffer_;
  std::size_t rad_schluessel_ = 0;  // what the picture shows, at which size
  std::size_t rad_inhalt_ = 0;      // ... whatever the size
  Groessenzug* zug_;
};

class Form1Ansicht : public QMainWindow {
 public:
  explicit Form1Ansicht(Spiel& sp);
  ~Form1Ansicht() override;
  void abgleichen();
  Form1Flaeche* flaeche() const { return flaeche_; }
  const Form1Ansager& ansager() const { return ansager_; }

 protected:
  void changeEvent(QEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void zustand_anwenden(oberflaeche::Fensterzustand z);
  void minimieren();
  void zustand_melden();
  void zustand_uebernehmen();

  Spiel& sp_;
  oberflaeche::Fensterzustand angewandt_{};  // the state last asked of the window manager
  bool zustand_geplant_ = false;   // a state change waits to be taken
  oberflaeche::Nachholen zustand_;  // ... and is taken, never inside itself
  bool wiederhergestellt_ = false;  // restored from minimised since last taken
  Form1Flaeche* flaeche_;
  std::size_t stand_ = 0;         // fingerprint of what was last drawn
  std::size_t zeiger_stand_ = 0;   // ... of the pointer
  std::size_t scheibe_stand_ = 0;  // ... of the clock disc
  Form1Ansager ansager_;
  struct Menueaktion {
    QAction* aktion;
    const Menuepunkt* punkt;
  };
  std::vector<Menueaktion> menuepunkte_;
};

}  // namespace zauber::qt
