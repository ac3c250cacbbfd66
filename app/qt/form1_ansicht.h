#pragma once
// The main window: menus, and a surface that draws the Form1 record scaled
// uniformly to the window and forwards clicks and keys.
#include <QMainWindow>
#include <QPixmap>
#include <QWidget>

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Form1Flaeche : public QWidget {
 public:
  explicit Form1Flaeche(Spiel& sp, QWidget* eltern);
  // The parts of the surface that the pointer and the clock disc change.
  QRect zeiger_bereich() const;
  QRect scheibe_bereich() const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  struct Treffer {
    int art = -1;  // Form1Knopf, -1 none
    int index = 0;
  };
  Treffer knopf_bei(QPointF pos) const;
  int kachel_bei(QPointF pos) const;
  void rad_malen(QPainter& p);
  // The wheel changes once a round: it is drawn once into a picture, so a
  // running pointer costs only the copying of that picture.
  void rad_aus_puffer(QPainter& p);
  void zeiger_und_scheibe_malen(QPainter& p);
  QColor hintergrund_bei(double x, double y);

  Spiel& sp_;
  Treffer gedrueckt_;
  QPixmap rad_puffer_;
  std::size_t rad_schluessel_ = 0;
};

class Form1Ansicht : public QMainWindow {
 public:
  explicit Form1Ansicht(Spiel& sp);
  void abgleichen();

 protected:
  void changeEvent(QEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  Spiel& sp_;
  Form1Flaeche* flaeche_;
  std::size_t stand_ = 0;         // fingerprint of what was last drawn
  std::size_t zeiger_stand_ = 0;   // ... of the pointer
  std::size_t scheibe_stand_ = 0;  // ... of the clock disc
  QAction *neuesspiel_, *hiscoreliste_, *ende_, *spieloptionen_, *programminfo_;
};

}  // namespace zauber::qt
