/*
 * Hands the arguments after argv[0] to `ausfuehren`, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "raetsel/befehle.h"

int main(int argc, char** argv) {
  std::vector<std::string> argumente(argv + 1, argv + argc);
  return zauber::raetsel::ausfuehren(argumente, std::cout, std::cerr);
}
