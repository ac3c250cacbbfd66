#pragma once
// The info window, drawn from the Form4 record.
#include <QPushButton>
#include <QWidget>

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class Form4Ansicht : public QWidget {
 public:
  explicit Form4Ansicht(Spiel& sp);
  void abgleichen();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  double faktor() const;
  Spiel& sp_;
  QPushButton* befehl1_;
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
