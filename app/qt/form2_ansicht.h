#pragma once
// The super-game window: a surface that draws the Form2 record scaled
// uniformly to the window, with a real text entry for `Text1`.
#include <QLineEdit>
#include <QWidget>

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Form2Eingabe : public QLineEdit {
 public:
  Form2Eingabe(Spiel& sp, QWidget* eltern);

 protected:
  void keyPressEvent(QKeyEvent*) override;

 private:
  Spiel& sp_;
};

class Form2Ansicht : public QWidget {
 public:
  explicit Form2Ansicht(Spiel& sp);
  void abgleichen();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  struct Treffer {
    int reihe = -1;  // 0 consonants, 1 vowels, -1 none
    int index = 0;
  };
  Treffer knopf_bei(QPointF pos) const;
  void eingabe_einpassen();

  Spiel& sp_;
  Form2Eingabe* text1_;
  Treffer gedrueckt_;
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
