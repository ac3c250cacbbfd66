#include "sdl/sdl_klangausgabe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>

#include <algorithm>
#include <cstdio>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace {
// Media control error codes, as far as anyone could read them.
constexpr int ok = 0, kein_geraet = 263, datei_fehlt = 275, schon_offen = 289;
constexpr int frequenz = 22050, puffer = 1024, mindestkanaele = 16;

void alsa_still(const char*, int, const char*, int, const char*, ...) {}

// Far beyond any cue; a larger file is not one.
constexpr std::size_t hoechstgroesse = std::size_t(256) << 20;

// The clip of a cue file, read by the game's own reading: SDL would open a
// pipe in its place and wait for it forever. Says once why it stays silent.
Mix_Chunk* klang_laden(const std::string& datei) {
  std::string bytes;
  if (int e = datei_lesen(datei, bytes, hoechstgroesse)) {
    std::fprintf(stderr, "Der Klang %s lässt sich nicht laden: %s – er bleibt stumm.\n", utf8(datei).c_str(),
                 utf8(fehlertext(e)).c_str());
    return nullptr;
  }
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// libasound writes its complaints ("ALSA lib ...", eight lines without a
// sound card) to stderr unless it is given a handler. SDL loads the same
// library later, so the handler set here is the one it meets.
void alsa_meldungen_abschalten() {
  static const bool erledigt = [] {
    if (void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL)) {
      using Meldung = void (*)(const char*, int, const char*, int, const char*, ...);
      if (auto setzen = reinterpret_cast<int (*)(Meldung)>(::dlsym(lib, "snd_lib_error_set_handler")))
        setzen(alsa_still);
    }
    return true;
  }();
  (void)erledigt;
}

}  // namespace

SdlKlangausgabe::SdlKlangausgabe(double ruhezeit)
    : ruhezeit_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(ruhezeit))) {
  // SIGINT and SIGTERM belong to the program, which ends on them like "Ende";
  // SDL's own handlers would turn them into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zaubertafel");
  alsa_meldungen_abschalten();
  faden_ = std::thread([this] { faden(); });
}

SdlKlangausgabe::~SdlKlangausgabe() {
  {
    std::lock_guard l(m_);
    ende_ = true;
  }
  cv_.notify_all();
  faden_.join();
  std::lock_guard l(m_);
  if (zustand_ == Zustand::offen) Mix_HaltChannel(-1);
  for (auto& [name, k] : toene_) Mix_FreeChunk(k.klang);
  if (zustand_ == Zustand::offen) schliessen();
  // Nothing else in the program uses SDL; this also frees the hints set above.
  SDL_Quit();
}

void SdlKlangausgabe::faden() {
  ::pthread_setname_np(::pthread_self(), "zauber-ton");
  // SDL keeps per-thread data (its error text) for threads it did not make
  // until told that the thread ends.
  struct Aufraeumen {
    ~Aufraeumen() { SDL_TLSCleanup(); }
  } aufraeumen;
  std::unique_lock l(m_);
  const bool da = oeffnen();
  if (!da) std::fputs("Kein Tongerät gefunden – das Spiel läuft ohne Ton.\n", stderr);
  zustand_ = da ? Zustand::offen : Zustand::ohne;
  still_ab_ = Uhr::now();
  cv_.notify_all();
  if (!da) return;
  // Sleeps without a timeout while the device rests; otherwise wakes when
  // the last cue asked for has been quiet for the rest time.
  while (!ende_) {
    if (zustand_ != Zustand::offen) {
      cv_.wait(l);
      continue;
    }
    const auto frist = still_ab_ + ruhezeit_;
    if (Uhr::now() < frist) {
      cv_.wait_until(l, frist);
      continue;
    }
    if (Mix_Playing(-1) > 0) {
      still_ab_ = Uhr::now();
      continue;
    }
    schliessen();
    zustand_ = Zustand::ruht;
  }
}

bool SdlKlangausgabe::oeffnen() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(frequenz, AUDIO_S16SYS, 1, puffer) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int f = 0, k = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&f, &format, &k);
  const bool anders = f != frequenz_ || k != kanaele_ || format != format_;
  frequenz_ = f;
  kanaele_ = k;
  format_ = format;
  bytes_pro_wert_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(std::max(mindestkanaele, naechster_kanal_));
  // The clips are stored in the device's format: a device that came back
  // with another one needs them loaded anew.
  if (anders)
    for (auto& [name, t] : toene_) {
      Mix_FreeChunk(t.klang);
      t.klang = klang_laden(t.datei);
    }
  return true;
}

void SdlKlangausgabe::schliessen() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlKlangausgabe::warten_auf_start(std::unique_lock<std::mutex>& l) {
  cv_.wait(l, [this] { return zustand_ != Zustand::startet; });
}

bool SdlKlangausgabe::geraet() {
  std::unique_lock l(m_);
  warten_auf_start(l);
  return zustand_ != Zustand::ohne;
}

bool SdlKlangausgabe::offen() {
  std::lock_guard l(m_);
  return zustand_ == Zustand::offen;
}

int SdlKlangausgabe::senden(const std::string& befehl) {
  std::unique_lock l(m_);
  warten_auf_start(l);
  if (zustand_ == Zustand::ohne) return kein_geraet;
  Medienbefehl b = befehl_zerlegen(befehl);
  if ((b.verb == "open" || b.verb == "play") && zustand_ == Zustand::ruht) {
    if (!oeffnen()) return kein_geraet;
    zustand_ = Zustand::offen;
    still_ab_ = Uhr::now();
    cv_.notify_all();
  }
  const bool offen = zustand_ == Zustand::offen;
  if (b.verb == "open") {
    if (toene_.count(b.alias)) return schon_offen;
    Mix_Chunk* c = klang_laden(b.ziel);
    if (!c) return datei_fehlt;
    if (naechster_kanal_ >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(naechster_kanal_ + 8);
    toene_[b.alias] = {c, naechster_kanal_++, b.ziel};
    return ok;
  }
  auto it = toene_.find(b.alias);
  if (it == toene_.end()) return kein_geraet;
  Kanal& k = it->second;
  if (b.verb == "play") {
    if (!k.klang) return datei_fehlt;
    // "from 0": a cue asked for again starts over.
    Mix_HaltChannel(k.nummer);
    if (Mix_PlayChannel(k.nummer, k.klang, 0) < 0) return kein_geraet;
    const auto ende = Uhr::now() + std::chrono::duration_cast<Uhr::duration>(
                                       std::chrono::duration<double>(laenge_von(k)));
    still_ab_ = std::max(still_ab_, ende);
    return ok;
  }
  if (b.verb == "stop") {
    if (offen) Mix_HaltChannel(k.nummer);
    return ok;
  }
  if (b.verb == "close") {
    if (offen) Mix_HaltChannel(k.nummer);
    Mix_FreeChunk(k.klang);
    toene_.erase(it);
    return ok;
  }
  return kein_geraet;
}

double SdlKlangausgabe::laenge_von(const Kanal& k) const {
  if (!k.klang || frequenz_ <= 0) return 0;
  double bytes_pro_sekunde = double(frequenz_) * kanaele_ * bytes_pro_wert_;
  return k.klang->alen / bytes_pro_sekunde;
}

double SdlKlangausgabe::laenge(const std::string& alias) {
  std::unique_lock l(m_);
  warten_auf_start(l);
  auto it = toene_.find(alias);
  return it == toene_.end() ? 0 : laenge_von(it->second);
}

}  // namespace zauber
