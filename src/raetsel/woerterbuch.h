#pragma once
// Spelling against a hunspell dictionary. Puzzles are written in capitals
// with "SS" for "ß", so a word counts as known when any normal spelling of
// it is: as written, capitalised, in lower case, each also with "ß" for "SS".
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zauber::raetsel {

class Woerterbuch {
 public:
  // `pfad` names the dictionary without ".aff"/".dic"; empty means the
  // system's German dictionary. Without one the check is simply off.
  explicit Woerterbuch(const std::string& pfad = {});
  ~Woerterbuch();
  Woerterbuch(const Woerterbuch&) = delete;
  Woerterbuch& operator=(const Woerterbuch&) = delete;

  bool bereit() const { return handle_ != nullptr; }
  // Why the check is off, in German; empty when ready.
  const std::string& grund() const { return grund_; }
  // The dictionary in use, for the report.
  const std::string& name() const { return name_; }

  // A word of a puzzle (capitals, "SS" for "ß") or, with `wie_geschrieben`,
  // of a clue in normal spelling; Windows-1252, no blanks or hyphens.
  // False when not ready.
  bool kennt(std::string_view wort, bool wie_geschrieben = false);

 private:
  bool buchstabiert(const std::string& cp);
  struct Griff;
  std::unique_ptr<Griff> handle_;
  bool utf8_ = true;
  std::string grund_, name_;
  std::map<std::string, bool, std::less<>> gemerkt_;
};

// Windows-1252 case changes the dictionary needs; "ß" has no capital.
std::string klein(std::string_view cp);
std::string gross_anfang(std::string_view cp);
// Every spelling with "ß" in place of some "SS"/"ss" pairs, the word itself first.
std::vector<std::string> eszett_varianten(std::string_view cp);

}  // namespace zauber::raetsel
