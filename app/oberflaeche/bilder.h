#pragma once
// Picture files, decoded once and kept for drawing: decoded again only when
// the file changes, the last good picture kept when it goes bad, and scaled
// once per size and scale. The toolkit's own picture type stays opaque.
// A toolkit that can judge a file by its header has it decoded when it is
// first drawn: the start does not wait for a background nobody sees yet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "services/fehler.h"

namespace zauber::oberflaeche {

// A bitmap cut short: its header tells the size of rows the file lacks.
// Toolkits draw the missing rows black.
bool bmp_vollstaendig(const std::string& daten);

// Where the rows of an uncompressed, whole 24-bit bitmap with the common
// header lie: the pictures the game ships, which a toolkit decodes a byte at
// a time. Any other file is none (and left to the toolkit).
struct Bmp24 {
  int breite = 0, hoehe = 0;
  bool von_oben = false;  // the first row stored is the top one
  std::size_t daten_ab = 0, zeilenbytes = 0;
};
std::optional<Bmp24> bmp24(std::string_view daten);
// Row `y` (0 at the top) as 0xffRRGGBB, `breite` pixels into `ziel`.
void bmp24_zeile(std::string_view daten, const Bmp24& b, int y, std::uint32_t* ziel);

// What the game decodes at most: 4 bytes a pixel within 128 MB.
inline constexpr std::int64_t hoechste_bildpunkte = (std::int64_t(128) << 20) / 4;

// What a file looked like when it was read.
struct Dateistand {
  std::int64_t groesse = -1;
  std::int64_t geaendert = 0;  // modification time, in the platform's units
  bool operator==(const Dateistand&) const = default;
};

// The size a file's first bytes tell (width, height), if they tell it.
using Kopfgroesse = std::function<std::optional<std::pair<std::int64_t, std::int64_t>>(const std::string& anfang)>;

// Reads a picture file of `dateigroesse` bytes for decoding: 0 and its bytes,
// or the run-time error number. A picture larger than the limit is refused
// from its header, before the whole file is read; a bitmap cut short is
// refused too.
int bild_lesen(const std::string& pfad, std::int64_t dateigroesse, const Kopfgroesse& kopfgroesse, std::string& daten);

template <class Bild>
class Bildspeicher {
 public:
  struct Werkzeug {
    Kopfgroesse kopfgroesse;
    std::function<std::optional<Bild>(const std::string& daten)> decodieren;
    // Whether the bytes of a whole file look decodable by their header.
    // Given, the bytes are kept and decoded when the picture is first asked for.
    std::function<bool(const std::string& daten)> pruefen = nullptr;
  };

  // Reads the file at `pfad` unless it is unchanged since it was last read:
  // 0, or the run-time error number of a file that is missing (no `stand`)
  // or does not decode whole (as far as `pruefen` can tell, where given; a
  // picture that then fails to decode is reported at the next call).
  int laden(const std::string& schluessel, const std::string& pfad, const std::optional<Dateistand>& stand,
            const Werkzeug& w) {
    if (!stand) return fehler_nicht_gefunden;
    Roh& r = roh_[schluessel];
    if (r.stand == *stand) return r.fehler;
    r.stand = *stand;
    r.wartend.reset();
    std::string daten;
    if (int e = bild_lesen(pfad, stand->groesse, w.kopfgroesse, daten)) return r.fehler = e;
    if (w.pruefen) {
      if (!w.pruefen(daten)) return r.fehler = fehler_bild;
      r.wartend = std::move(daten);
      r.werkzeug = &w;
      return r.fehler = 0;
    }
    return r.fehler = decodieren(r, daten, w);
  }

  bool bekannt(const std::string& schluessel) const { return roh_.count(schluessel) != 0; }

  // The last picture that decoded; an empty one when none did.
  const Bild& bild(const std::string& schluessel) { return fertig(schluessel).bild; }

  // That picture scaled to a size at a device-pixel ratio by `skalieren`,
  // kept under `name` with the last few sizes asked (the tiles of two
  // windows, a preview beside its window), the least recently used dropped
  // first: a window dragged through many sizes keeps no more. Unscaled when
  // there is no picture or the size is empty.
  const Bild& skaliert(const std::string& name, const std::string& schluessel, int breite, int hoehe, double dpr,
                       const std::function<Bild(const Bild&)>& skalieren) {
    const Roh& r = fertig(schluessel);
    if (!r.gueltig || breite <= 0 || hoehe <= 0) return r.bild;
    auto& groessen = skaliert_[name];
    // An empty place or a stale picture's is taken first.
    auto rang = [&](const Skaliert& s) { return s.gueltig && s.fassung == r.fassung ? s.benutzt : 0; };
    Skaliert* frei = &groessen[0];
    for (Skaliert& s : groessen) {
      if (rang(s) && s.breite == breite && s.hoehe == hoehe && s.dpr == dpr) {
        s.benutzt = ++benutzt_;
        return s.bild;
      }
      if (rang(s) < rang(*frei)) frei = &s;
    }
    *frei = Skaliert{breite, hoehe, dpr, r.fassung, true, ++benutzt_, skalieren(r.bild)};
    return frei->bild;
  }

  // The size of the picture under `name` scaled last, of its current
  // picture, if there is one: a window drawn in a hurry stretches it.
  const Bild* zuletzt_skaliert(const std::string& name, const std::string& schluessel) {
    const Roh& r = fertig(schluessel);
    const Skaliert* bester = nullptr;
    for (const Skaliert& s : skaliert_[name])
      if (s.gueltig && s.fassung == r.fassung && (!bester || s.benutzt > bester->benutzt)) bester = &s;
    return bester ? &bester->bild : nullptr;
  }

  static constexpr std::size_t groessen_je_bild = 6;

 private:
  struct Roh {
    Dateistand stand;
    int fehler = 0;
    Bild bild;  // the last picture that decoded, kept when the file goes bad
    bool gueltig = false;
    std::uint64_t fassung = 0;  // counts the pictures decoded
    std::optional<std::string> wartend;  // the bytes of a file read, not decoded yet
    const Werkzeug* werkzeug = nullptr;  // what decodes them
  };

  static int decodieren(Roh& r, const std::string& daten, const Werkzeug& w) {
    std::optional<Bild> b = w.decodieren(daten);
    if (!b) return fehler_bild;
    r.bild = std::move(*b);
    r.gueltig = true;
    ++r.fassung;
    return 0;
  }

  Roh& fertig(const std::string& schluessel) {
    Roh& r = roh_[schluessel];
    if (r.wartend) {
      const std::string daten = std::move(*r.wartend);
      r.wartend.reset();
      r.fehler = decodieren(r, daten, *r.werkzeug);
    }
    return r;
  }
  struct Skaliert {
    int breite = -1, hoehe = -1;
    double dpr = 0;
    std::uint64_t fassung = 0;
    bool gueltig = false;
    std::uint64_t benutzt = 0;  // when it was last asked for
    Bild bild;
  };
  std::unordered_map<std::string, Roh> roh_;
  std::unordered_map<std::string, std::array<Skaliert, groessen_je_bild>> skaliert_;
  std::uint64_t benutzt_ = 0;
};

}  // namespace zauber::oberflaeche
