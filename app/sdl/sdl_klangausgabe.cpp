#include "sdl/sdl_klangausgabe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace zauber {
namespace {
// Media control error codes, as far as anyone could read them.
constexpr int ok = 0, kein_geraet = 263, datei_fehlt = 275, schon_offen = 289;
}  // namespace

SdlKlangausgabe::SdlKlangausgabe() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequenz_, &format, &kanaele_);
  bytes_pro_wert_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(16);
  geraet_ = true;
}

SdlKlangausgabe::~SdlKlangausgabe() {
  if (!geraet_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, k] : offen_) Mix_FreeChunk(k.klang);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlKlangausgabe::senden(const std::string& befehl) {
  if (!geraet_) return kein_geraet;
  Medienbefehl b = befehl_zerlegen(befehl);
  if (b.verb == "open") {
    if (offen_.count(b.alias)) return schon_offen;
    Mix_Chunk* c = Mix_LoadWAV(b.ziel.c_str());
    if (!c) return datei_fehlt;
    if (naechster_kanal_ >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(naechster_kanal_ + 8);
    offen_[b.alias] = {c, naechster_kanal_++};
    return ok;
  }
  auto it = offen_.find(b.alias);
  if (it == offen_.end()) return kein_geraet;
  Kanal& k = it->second;
  if (b.verb == "play") {
    // "from 0": a cue asked for again starts over.
    Mix_HaltChannel(k.nummer);
    return Mix_PlayChannel(k.nummer, k.klang, 0) < 0 ? kein_geraet : ok;
  }
  if (b.verb == "stop") {
    Mix_HaltChannel(k.nummer);
    return ok;
  }
  if (b.verb == "close") {
    Mix_HaltChannel(k.nummer);
    Mix_FreeChunk(k.klang);
    offen_.erase(it);
    return ok;
  }
  return kein_geraet;
}

double SdlKlangausgabe::laenge(const std::string& alias) {
  auto it = offen_.find(alias);
  if (!geraet_ || it == offen_.end() || frequenz_ <= 0) return 0;
  double bytes_pro_sekunde = double(frequenz_) * kanaele_ * bytes_pro_wert_;
  return it->second.klang->alen / bytes_pro_sekunde;
}

}  // namespace zauber
