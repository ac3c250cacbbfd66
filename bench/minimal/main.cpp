// The smallest Qt Widgets program that opens a maximised window with a menu
// and quits once it is painted: the yardstick for the game's start-up.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {
class Flaeche : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    if (!gemalt_) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    gemalt_ = true;
  }

 private:
  bool gemalt_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.menuBar()->addMenu("Spiel")->addAction("Ende");
  w.setCentralWidget(new Flaeche);
  w.showMaximized();
  return app.exec();
}
