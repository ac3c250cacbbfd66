// Defines a single global integer, zero-initialised, and nothing else.
int zauber_sim_platzhalter;
