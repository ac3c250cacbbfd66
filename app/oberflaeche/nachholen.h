#pragma once
// A pass that must not run inside itself: showing or resizing a window
// delivers events at once, and their handlers start the pass again. Such a
// start is taken after the running pass, not inside it.
namespace zauber::oberflaeche {

class Nachholen {
 public:
  // Runs `durchgang`, and again while a start came meanwhile, unless `aus()`.
  template <class Durchgang, class Aus>
  void laufen(Durchgang&& durchgang, Aus&& aus) {
    if (laeuft_) {
      nochmal_ = true;
      return;
    }
    struct Zuruecksetzen {
      bool& b;
      ~Zuruecksetzen() { b = false; }
    } z{laeuft_};
    laeuft_ = true;
    do {
      nochmal_ = false;
      durchgang();
    } while (nochmal_ && !aus());
  }

 private:
  bool laeuft_ = false;
  bool nochmal_ = false;
};

}  // namespace zauber::oberflaeche
