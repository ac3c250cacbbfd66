namespace zauber { int sdl_platzhalter; }
