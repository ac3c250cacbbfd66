#pragma once
// Keys typed ahead must not answer a box the player has not seen yet: a
// protected window acts on a key only when its press began while the window
// was shown, and never on an auto-repeated press. A double Return on one
// message therefore leaves the next window standing, and a held key confirms
// nothing. The skin feeds the key events of its toolkit in; times are
// milliseconds.
#include <cstdint>
#include <unordered_map>

namespace zauber::oberflaeche {

class Tastenschutz {
 public:
  using Fenster = const void*;  // a protected window, nullptr none
  enum class Art { druck, loslassen, kuerzel };  // kuerzel: the toolkit asks whether a press is a shortcut

  // When a press began, on the monotonic clock `jetzt` is taken on: from the
  // event's time stamp (0 when a program made the event up), whose offset is
  // learnt from the events that arrive without delay. Mouse events teach it too.
  std::int64_t druckzeit(std::int64_t stempel, std::int64_t jetzt);
  // A window went away: the next box may be built where it stood. A key
  // still held that it took (the Return that closed it) reaches no other
  // window until it is pressed afresh: not its repeats, not its release.
  void verborgen(Fenster f);
  // True when the event must not reach `fenster`, shown at `gezeigt_um`;
  // the toolkit then neither delivers it nor fires a shortcut.
  bool abweisen(Art art, int taste, std::int64_t stempel, bool wiederholt, std::int64_t jetzt, Fenster fenster,
                std::int64_t gezeigt_um);
  // True when the last fresh press of `taste` reached `fenster`: a window
  // whose fields repeat a held key lets through the repeats of that press.
  bool angenommen(int taste, Fenster fenster) const {
    auto a = angenommen_.find(taste);
    return fenster && a != angenommen_.end() && a->second == fenster;
  }

 private:
  // Time stamp minus monotonic milliseconds: 0 on a local X server or
  // Wayland, which stamp input on the monotonic clock, so even the very
  // first key, typed during start-up, is judged right.
  std::int64_t versatz_ = 0;
  std::unordered_map<int, Fenster> angenommen_;     // key -> protected window that took its last press
  std::unordered_map<int, std::int64_t> losgelassen_;  // key -> time stamp of its last release
  std::unordered_map<int, bool> nachlauf_;  // keys held down when the window that took them went
};

}  // namespace zauber::oberflaeche
