#pragma once
// The sound cues on SDL2_mixer: one channel and one loaded clip per cue.
#include <map>
#include <string>

#include "services/klangausgabe.h"

struct Mix_Chunk;

namespace zauber {

class SdlKlangausgabe : public Klangausgabe {
 public:
  SdlKlangausgabe();
  ~SdlKlangausgabe() override;
  SdlKlangausgabe(const SdlKlangausgabe&) = delete;
  SdlKlangausgabe& operator=(const SdlKlangausgabe&) = delete;

  int senden(const std::string& befehl) override;
  double laenge(const std::string& alias) override;
  bool geraet() const { return geraet_; }

 private:
  struct Kanal {
    Mix_Chunk* klang = nullptr;
    int nummer = 0;
  };
  bool geraet_ = false;
  int frequenz_ = 0, kanaele_ = 0, bytes_pro_wert_ = 2;
  int naechster_kanal_ = 0;
  std::map<std::string, Kanal> offen_;
};

}  // namespace zauber
