/*
 * Decides whether a word is known by trying its possible normal spellings against hunspell and
 * remembering each answer. The constructor takes the first dictionary that loads; if there is
 * none, the handle stays null, the reason is kept as text and lookups answer false. Built without
 * hunspell, the class keeps the same interface but is never ready. Words stay in Windows-1252
 * throughout and are converted just before the call if the dictionary is in UTF-8.
 */
#include "raetsel/woerterbuch.h"

#include <filesystem>

#include "game/text.h"

#if ZAUBER_HUNSPELL
#include <hunspell.h>
#endif

namespace zauber::raetsel {
namespace {

namespace fs = std::filesystem;

char klein(char c) {
  auto u = static_cast<unsigned char>(c);
  // In both ranges the small letter lies 0x20 higher, as with "Ä" 0xC4 and "ä" 0xE4. 0xD7 is the
  // multiplication sign, and "ß" (0xDF) lies just outside.
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return static_cast<char>(u + 0x20);
  return c;
}

// Walks the word from `ab`, with `jetzt` as the spelling so far. Keeping the letter is tried
// before replacing a pair, so the unchanged word comes out first: "SSS" gives "SSS", "Sß", "ßS".
void varianten(const std::string& s, std::size_t ab, std::string jetzt, std::vector<std::string>& aus) {
  // A word has few "SS"; the cap only guards against a pathological one.
  if (aus.size() >= 32) return;
  if (ab >= s.size()) {
    aus.push_back(std::move(jetzt));
    return;
  }
  varianten(s, ab + 1, jetzt + s[ab], aus);
  if (ab + 1 < s.size() && (s[ab] == 'S' || s[ab] == 's') && klein(s[ab]) == klein(s[ab + 1]))
    varianten(s, ab + 2, jetzt + '\xDF', aus);
}

}  // namespace

std::string klein(std::string_view cp) {
  std::string s(cp);
  for (char& c : s) c = klein(c);
  return s;
}

std::string gross_anfang(std::string_view cp) {
  auto s = klein(cp);
  if (!s.empty()) s[0] = gross(s[0]);
  return s;
}

std::vector<std::string> eszett_varianten(std::string_view cp) {
  std::vector<std::string> aus;
  varianten(std::string(cp), 0, {}, aus);
  return aus;
}

#if ZAUBER_HUNSPELL

namespace {

// Debian's hunspell-de-de, and where other systems keep the same files.
const char* const suchorte[] = {"/usr/share/hunspell/de_DE", "/usr/share/myspell/de_DE",
                                "/usr/share/myspell/dicts/de_DE", "/usr/share/hunspell/de_DE_frami"};

}  // namespace

// Owns the hunspell handle; it is created only after a successful load, so `h` is set by the time
// it is destroyed.
struct Woerterbuch::Griff {
  Hunhandle* h = nullptr;
  ~Griff() { Hunspell_destroy(h); }
};

Woerterbuch::Woerterbuch(const std::string& pfad) {
  std::vector<std::string> kandidaten;
  if (pfad.empty()) {
    kandidaten.assign(std::begin(suchorte), std::end(suchorte));
  } else {
    auto p = fs::path(pfad);
    // "de_DE.dic" and "de_DE.aff" are accepted as well and cut to "de_DE", because both endings
    // are added again below.
    if (p.extension() == ".dic" || p.extension() == ".aff") p.replace_extension();
    kandidaten.push_back(p.string());
  }
  std::error_code ec;
  for (const auto& k : kandidaten) {
    if (!fs::is_regular_file(k + ".aff", ec) || !fs::is_regular_file(k + ".dic", ec)) continue;
    auto h = Hunspell_create((k + ".aff").c_str(), (k + ".dic").c_str());
    if (!h) continue;
    handle_ = std::make_unique<Griff>();
    handle_->h = h;
    const char* kodierung = Hunspell_get_dic_encoding(h);
    utf8_ = kodierung && std::string_view(kodierung) == "UTF-8";
    name_ = k + ".dic";
    return;
  }
  if (pfad.empty())
    grund_ = "Kein deutsches Wörterbuch für hunspell gefunden (gesucht: /usr/share/hunspell/de_DE.dic und "
             "ähnliche; unter Debian im Paket hunspell-de-de)";
  else
    grund_ = "Das Wörterbuch „" + kandidaten.front() + ".dic“ (mit .aff) lässt sich nicht lesen";
}

bool Woerterbuch::buchstabiert(const std::string& cp) {
  // A German dictionary in ISO 8859-1 shares every letter we use with Windows-1252.
  auto text = utf8_ ? utf8(cp) : cp;
  return Hunspell_spell(handle_->h, text.c_str()) != 0;
}

#else

struct Woerterbuch::Griff {};

Woerterbuch::Woerterbuch(const std::string&) {
  grund_ = "Dieses Programm ist ohne hunspell gebaut";
}

bool Woerterbuch::buchstabiert(const std::string&) { return false; }

#endif

// Defined here because the header only declares Griff, and unique_ptr needs the complete type to
// delete it.
Woerterbuch::~Woerterbuch() = default;

bool Woerterbuch::kennt(std::string_view wort, bool wie_geschrieben) {
  if (!bereit() || wort.empty()) return false;
  // The prefix keeps the two modes apart in the cache: "STRASSE" may be known as a puzzle word
  // through "Straße" and still be unknown as written.
  auto schluessel = (wie_geschrieben ? "=" : "^") + std::string(wort);
  if (auto it = gemerkt_.find(schluessel); it != gemerkt_.end()) return it->second;
  bool bekannt = false;
  if (wie_geschrieben) {
    bekannt = buchstabiert(std::string(wort));
  } else {
    // The inner break leaves only the ß variants, so a second one is needed to stop trying further
    // forms.
    for (const auto& form : {std::string(wort), gross_anfang(wort), klein(wort)}) {
      for (const auto& v : eszett_varianten(form)) {
        if (buchstabiert(v)) {
          bekannt = true;
          break;
        }
      }
      if (bekannt) break;
    }
  }
  // Misses are remembered too, so an unknown word does not go through all its variants again at
  // the next check.
  gemerkt_.emplace(std::move(schluessel), bekannt);
  return bekannt;
}

}  // namespace zauber::raetsel
