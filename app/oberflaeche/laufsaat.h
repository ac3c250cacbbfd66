#pragma once
// The seed of a whole run, so a reported game can be played again:
// --seed N on the command line, or ZAUBER_SEED=N in the environment (the
// command line wins).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zauber::oberflaeche {

struct Laufsaat {
  std::optional<std::uint64_t> saat;  // none given: the clock seeds the run
  std::string fehler;                 // UTF-8; not empty when the text given is no seed
};

// `argumente` without the program's name; `umgebung` is ZAUBER_SEED or empty.
Laufsaat laufsaat(const std::vector<std::string>& argumente, const std::string& umgebung);

}  // namespace zauber::oberflaeche
