#pragma once
// The options window, drawn from the Form3 record and scaled uniformly from
// its designed size; its controls forward to the game's handlers.
#include <QWidget>
#include <array>
#include <functional>

#include "options/form3.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace zauber {
struct Spiel;
}

namespace zauber::oberflaeche {
struct Masstab;
}

namespace zauber::qt {

class Form3Ansicht : public QWidget {
 public:
  explicit Form3Ansicht(Spiel& sp);
  void abgleichen();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  oberflaeche::Masstab masstab() const;
  void anordnen();
  QPushButton* knopf(const std::function<void()>& handler);

  Spiel& sp_;
  std::array<QLineEdit*, 3> text_{};
  std::array<QCheckBox*, 6> kontroll_{};
  QPushButton *befehl6_, *befehl15_;
  std::array<QPushButton*, zahlzeilen> standard_{};
  std::array<QScrollBar*, zahlzeilen> leiste_{};
  QListWidget* liste1_;
  QAbstractButton* farbfeld_;
  std::array<QPushButton*, dateizeilen> aendern_{};
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
