/*
 * Runs the game-folder service on the program's folder and turns its message into a bool: empty
 * means success, anything else is printed and boxed.
 */
#include "qt/spielordner.h"

#include <QMessageBox>

#include <cstdio>

#include "services/spielordner.h"

namespace zauber::qt {

bool spielordner_einrichten(const std::string& programmordner) {
  const std::string meldung = zauber::spielordner_einrichten(diese_ablage(), {programmordner});
  if (meldung.empty()) return true;
  std::fprintf(stderr, "%s\n", meldung.c_str());
  QMessageBox::warning(nullptr, "Zaubertafel", QString::fromStdString(meldung));
  return false;
}

}  // namespace zauber::qt
