#pragma once
// Qt's own dialogs (file, colour, message boxes) in German, like the game.
class QCoreApplication;

namespace zauber::qt {

// Installs Qt's German translations; false when they are not installed, and
// Qt's dialogs then stay in English.
bool deutsch_einrichten(QCoreApplication& app);

}  // namespace zauber::qt
