#pragma once
// The window "Eigene Rätsel", drawn from the Form5 record and scaled
// uniformly from its designed size; typing and clicks go to its handlers.
#include <QWidget>
#include <array>
#include <functional>
#include <map>

#include "raetsel/form5.h"

class QCheckBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStringListModel;

namespace zauber {
struct Spiel;
}

namespace zauber::oberflaeche {
struct Masstab;
}

namespace zauber::qt {

class Form5Ansicht : public QWidget {
 public:
  explicit Form5Ansicht(Spiel& sp);
  void abgleichen();

  // One side's widgets, in the record's order.
  struct Teil {
    QListWidget* liste;
    QLabel* vorschau_titel;
    QWidget* vorschau;  // the four lines, read as one text
    std::array<QLabel*, 4> zeilen;
    QLabel* verwendbar;
    QListWidget* meldungen;
    QPushButton *neu, *aendern, *loeschen;
  };
  const Teil& normal() const { return normal_; }
  const Teil& kreuz() const { return kreuz_; }
  QLineEdit* kategorie() const { return kategorie_; }
  QLineEdit* satz() const { return satz_; }
  // Word 0..3; field 0 line, 1 column, 2 word, 3 clue.
  QLineEdit* kreuzfeld(int wort, int feld) const { return kreuzfelder_[std::size_t(wort)][std::size_t(feld)]; }
  QCheckBox* modus(int i) const { return modus_[std::size_t(i)]; }
  QLabel* modus_meldung() const { return modus_meldung_; }
  QPushButton* speichern() const { return speichern_; }
  QPushButton* schliessen() const { return schliessen_; }
  QCompleter* vorschlaege() const { return vorschlaege_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void closeEvent(QCloseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool eventFilter(QObject* ziel, QEvent* e) override;

 private:
  oberflaeche::Masstab masstab() const;
  void anordnen();
  void zeigen();
  void teil_bauen(Teil& t, const Form5Teil& r, void (*liste)(Form5&, int), void (*neu)(Form5&),
                  void (*aendern)(Form5&), void (*loeschen)(Form5&));
  void teil_abgleichen(Teil& t, const Form5Teil& r, const std::string& vorschau_name);
  QPushButton* knopf(const std::function<void()>& handler);
  QLabel* beschriftung(const Beschriftung& b);
  QLineEdit* feld(const Textfeld& t, const std::function<void(const std::string&)>& handler);
  void modus_abgleichen();

  Spiel& sp_;
  Teil normal_{}, kreuz_{};
  QLineEdit *kategorie_, *satz_;
  std::array<std::array<QLineEdit*, 4>, 4> kreuzfelder_{};
  std::array<QCheckBox*, 2> modus_{};
  QLabel* modus_meldung_;
  QPushButton *speichern_, *schliessen_;
  QCompleter* vorschlaege_;
  QStringListModel* vorschlagsliste_;
  // Every widget beside the record's control it shows, for placing it.
  std::vector<std::pair<QWidget*, const Element*>> platz_;
  std::map<QLabel*, const Beschriftung*> beschriftungen_;
  std::map<QLineEdit*, const Textfeld*> felder_;
  std::size_t stand_ = 0;
};

}  // namespace zauber::qt
