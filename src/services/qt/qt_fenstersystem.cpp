namespace zauber { int qt_platzhalter; }
