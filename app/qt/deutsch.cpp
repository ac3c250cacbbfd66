/*
 * Makes German the default locale and loads Qt's own translations, at most once successfully per
 * process.
 */
#include "qt/deutsch.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zauber::qt {

bool deutsch_einrichten(QCoreApplication& app) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Set only after a successful load, so a failed call can be repeated.
  static QTranslator* uebersetzung = nullptr;
  if (uebersetzung) return true;
  auto* t = new QTranslator(&app);
  if (!t->load(QLocale(QLocale::German), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  app.installTranslator(t);
  uebersetzung = t;
  return true;
}

}  // namespace zauber::qt
