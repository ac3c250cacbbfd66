#pragma once
// The results window, drawn from the Ergebnis record: a real table with
// its fixed header row and column, and "Weiter !" as the default button.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class ErgebnisAnsicht : public QDialog {
 public:
  explicit ErgebnisAnsicht(Spiel& sp);
  void abgleichen();
  QTableWidget* tabelle() const { return tabelle_; }
  QPushButton* weiter() const { return befehl1_; }
  QLabel* gewinner() const { return gewinner_; }

 protected:
  void closeEvent(QCloseEvent*) override;
  void reject() override;
  void resizeEvent(QResizeEvent*) override;

 private:
  double faktor() const;
  void tabelle_fuellen();
  void anordnen();

  Spiel& sp_;
  QTableWidget* tabelle_;
  QPushButton* befehl1_;
  QLabel* gewinner_;
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
