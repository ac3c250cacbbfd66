// Runs a fuzz target once over every file of its seed corpus, so the
// corpus is a regression test with any compiler, no libFuzzer needed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // Absolute paths: a target may change the working directory.
  std::vector<fs::path> dateien;
  for (int i = 1; i < argc; ++i) {
    fs::path p = fs::absolute(argv[i]);
    if (fs::is_directory(p)) {
      for (const auto& e : fs::recursive_directory_iterator(p))
        if (e.is_regular_file()) dateien.push_back(e.path());
    } else {
      dateien.push_back(p);
    }
  }
  if (dateien.empty()) {
    std::fprintf(stderr, "Keine Eingaben gefunden.\n");
    return 2;
  }
  std::sort(dateien.begin(), dateien.end());
  for (const auto& d : dateien) {
    std::ifstream ein(d, std::ios::binary);
    if (!ein) {
      std::fprintf(stderr, "%s: nicht lesbar\n", d.string().c_str());
      return 2;
    }
    std::vector<char> b((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
  }
  std::printf("%zu Eingaben ohne Befund\n", dateien.size());
  return 0;
}
