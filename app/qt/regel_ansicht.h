#pragma once
// The rules window, drawn from the Regelfenster record: a scrolling text
// that wraps, and "Schließen".
#include <QDialog>

class QPushButton;
class QTextBrowser;

namespace zauber {
struct Spiel;
}

namespace zauber::qt {

class RegelAnsicht : public QDialog {
 public:
  explicit RegelAnsicht(Spiel& sp);
  void abgleichen();
  QTextBrowser* textfeld() const { return text_; }
  QPushButton* schliessen() const { return schliessen_; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent*) override;

 private:
  void schliessen_lassen();

  Spiel& sp_;
  QTextBrowser* text_;
  QPushButton* schliessen_;
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
