#pragma once
// Remembers what each control of a window was named at the last look.
#include <string>
#include <vector>

namespace zauber {

class Namensstand {
 public:
  // The controls whose names changed since the last look (none at the first).
  std::vector<int> vergleichen(const std::vector<std::string>& jetzt) const {
    std::vector<int> anders;
    if (alt_.size() == jetzt.size())
      for (std::size_t t = 0; t < jetzt.size(); ++t)
        if (alt_[t] != jetzt[t]) anders.push_back(int(t));
    return anders;
  }
  bool erster_blick() const { return alt_.empty(); }
  void merken(std::vector<std::string> jetzt) { alt_ = std::move(jetzt); }
  void vergessen() { alt_.clear(); }

 private:
  std::vector<std::string> alt_;
};

}  // namespace zauber
