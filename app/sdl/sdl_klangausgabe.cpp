#include "sdl/sdl_klangausgabe.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/text.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace {
// Media control error codes, as far as anyone could read them.
constexpr int ok = 0, kein_geraet = 263, datei_fehlt = 275, schon_offen = 289;
// 512 samples, 23 ms: a cue starts within about two of them (bench/klang.sh).
constexpr int frequenz = 22050, puffer = 512, mindestkanaele = 16;
// How long the game's thread waits for the device to open or close, and
// for a waiting cue's first mixing (a period, unless the system is slow).
constexpr auto wartezeit = std::chrono::milliseconds(500);
constexpr auto anlaufzeit = std::chrono::milliseconds(250);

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

// SDL_mixer keeps the id of its device to itself. The program has no other
// SDL audio device, so the mixer's is lost when none of the ids is running.
bool geraet_verloren() {
  for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return false;
  return true;
}

timespec jetzt() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

}  // namespace

SdlKlangausgabe::SdlKlangausgabe(double ruhezeit, double neuversuch)
    : ruhezeit_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(ruhezeit))),
      neuversuch_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(neuversuch))) {
  // SIGINT and SIGTERM belong to the program, which ends on them like "Ende";
  // SDL's own handlers would turn them into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zaubertafel");
  alsa_meldungen_abschalten();
  if (const char* d = std::getenv("ZAUBER_TONSPUR"); d && *d) {
    spur_ = std::fopen(d, "a");
    if (spur_) std::setvbuf(spur_, nullptr, _IOLBF, 0);
  }
  faden_ = std::thread([this] { faden(); });
}

SdlKlangausgabe::~SdlKlangausgabe() {
  std::unique_lock l(m_);
  ende_ = true;
  cv_.notify_all();
  // The thread of the device closes it. A sound server that hangs keeps
  // that thread inside SDL: the program ends without waiting for it, and
  // leaves SDL to the end of the process.
  if (!cv_.wait_for(l, std::chrono::seconds(1), [this] { return faden_fertig_; })) {
    faden_.detach();
    return;
  }
  l.unlock();
  faden_.join();
  if (spur_) std::fclose(spur_);
}

void SdlKlangausgabe::spur(const timespec& t, const char* text, int antwort) {
  if (!spur_) return;
  std::lock_guard l(spur_m_);
  std::fprintf(spur_, "%lld.%06ld %s -> %d\n", static_cast<long long>(t.tv_sec), t.tv_nsec / 1000, text,
               antwort);
}

void SdlKlangausgabe::spur_geraet(bool da) {
  if (!da) return spur(jetzt(), "# kein Gerät", 0);
  const char* treiber = SDL_GetCurrentAudioDriver();
  const std::string text = "# Gerät offen, " + std::to_string(format_.frequenz) + " Hz, " +
                           std::to_string(format_.kanaele) + " Kanäle, " + (treiber ? treiber : "?");
  spur(jetzt(), text.c_str(), 0);
}

void SdlKlangausgabe::faden() {
  ::pthread_setname_np(::pthread_self(), "zauber-ton");
  // SDL keeps per-thread data (its error text) for threads it did not make
  // until told that the thread ends.
  struct Aufraeumen {
    ~Aufraeumen() { SDL_TLSCleanup(); }
  } aufraeumen;
  std::unique_lock l(m_);
  versucht_ = Uhr::now();
  Format f;
  const bool da = geraet_oeffnen(f, naechster_kanal_);
  if (da) uebernehmen(f);
  beim_start_da_ = da;
  if (!da) std::fputs("Kein Tongerät gefunden – das Spiel läuft ohne Ton.\n", stderr);
  zustand_ = da ? Zustand::offen : Zustand::ohne;
  spur_geraet(da);
  still_ab_ = Uhr::now();
  cv_.notify_all();
  // Sleeps without a timeout while the device rests or is missing;
  // otherwise wakes when the last cue asked for has been quiet for the
  // rest time.
  while (!ende_) {
    if (getrennt_ || auftrag_) {
      umstellen(l);
      continue;
    }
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
    schliessen(l, Zustand::ruht, "# Gerät ruht");
    cv_.notify_all();
  }
  // Without the lock: the destructor waits for this only a while.
  const bool offen = zustand_ == Zustand::offen;
  l.unlock();
  if (offen) Mix_HaltChannel(-1);
  for (auto& [name, k] : toene_) Mix_FreeChunk(k.klang);
  toene_.clear();
  if (offen) geraet_schliessen();
  // Nothing else in the program uses SDL; this also frees the hints set above.
  SDL_Quit();
  l.lock();
  faden_fertig_ = true;
  cv_.notify_all();
}

void SdlKlangausgabe::schliessen(std::unique_lock<std::mutex>& l, Zustand danach, const char* spurtext) {
  zustand_ = Zustand::wechselt;
  wechsel_seit_ = Uhr::now();
  l.unlock();
  geraet_schliessen();
  l.lock();
  zustand_ = danach;
  spur(jetzt(), spurtext, 0);
}

// Opening and closing run without the lock, so a server that is slow to
// answer holds up neither the game's thread nor its cues beyond the wait.
void SdlKlangausgabe::umstellen(std::unique_lock<std::mutex>& l) {
  if (getrennt_) {
    getrennt_ = false;
    schliessen(l, Zustand::ohne, "# Gerät verloren");
  }
  if (auftrag_) {
    auftrag_ = false;
    if (zustand_ == Zustand::ruht || zustand_ == Zustand::ohne) {
      zustand_ = Zustand::wechselt;
      versucht_ = wechsel_seit_ = Uhr::now();
      const int kanalzahl = naechster_kanal_;
      l.unlock();
      Format f;
      const bool da = geraet_oeffnen(f, kanalzahl);
      l.lock();
      if (da) {
        uebernehmen(f);
        zustand_ = Zustand::offen;
        still_ab_ = Uhr::now();
      } else {
        zustand_ = Zustand::ohne;
      }
      spur_geraet(da);
    }
  }
  cv_.notify_all();
}

bool SdlKlangausgabe::geraet_oeffnen(Format& f, int kanalzahl) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(frequenz, AUDIO_S16SYS, 1, puffer) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_SetPostMix(gemischt, this);
  Uint16 format = 0;
  Mix_QuerySpec(&f.frequenz, &format, &f.kanaele);
  f.format = format;
  Mix_AllocateChannels(std::max(mindestkanaele, kanalzahl));
  return true;
}

// The clips are stored in the device's format: a device that came back
// with another one needs them loaded anew; clips asked for while there was
// no device are loaded now.
void SdlKlangausgabe::uebernehmen(const Format& f) {
  const bool anders = f.frequenz != format_.frequenz || f.kanaele != format_.kanaele || f.format != format_.format;
  format_ = f;
  for (auto& [name, t] : toene_)
    if (anders || !t.klang) {
      Mix_FreeChunk(t.klang);
      t.klang = klang_laden(t.datei);
    }
}

void SdlKlangausgabe::gemischt(void* selbst, Uint8*, int) {
  auto* k = static_cast<SdlKlangausgabe*>(selbst);
  {
    std::lock_guard l(k->gemischt_m_);
    ++k->mischungen_;
  }
  k->gemischt_cv_.notify_all();
}

// A clip starts at the device's next mixing, up to a period after it was
// asked for. The game waits for the clip's length once this returns, so
// the clip has been mixed whole by then and the next cue cuts nothing.
void SdlKlangausgabe::anlaufen_lassen() {
  std::unique_lock l(gemischt_m_);
  const auto bisher = mischungen_;
  gemischt_cv_.wait_for(l, anlaufzeit, [&] { return mischungen_ != bisher; });
}

void SdlKlangausgabe::geraet_schliessen() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlKlangausgabe::warten_auf_start(std::unique_lock<std::mutex>& l) {
  cv_.wait(l, [this] { return zustand_ != Zustand::startet; });
}

// Whether the device is open for a cue, after asking the thread of the
// device to open it (or to replace a lost one) and waiting a little.
bool SdlKlangausgabe::bereit(std::unique_lock<std::mutex>& l) {
  // A server that hangs holds up the first cue only; later ones do not wait.
  auto bis = Uhr::now() + wartezeit;
  if (zustand_ == Zustand::wechselt) bis = std::min(bis, wechsel_seit_ + wartezeit);
  const auto still = [this] { return zustand_ != Zustand::wechselt && !auftrag_ && !getrennt_; };
  if (!cv_.wait_until(l, bis, still)) return false;
  if (zustand_ == Zustand::offen && geraet_verloren())
    getrennt_ = auftrag_ = true;
  else if (zustand_ == Zustand::ruht || (zustand_ == Zustand::ohne && Uhr::now() - versucht_ >= neuversuch_))
    auftrag_ = true;
  if (auftrag_) {
    cv_.notify_all();
    cv_.wait_until(l, bis, still);
  }
  return zustand_ == Zustand::offen;
}

bool SdlKlangausgabe::geraet() {
  std::unique_lock l(m_);
  warten_auf_start(l);
  return beim_start_da_;
}

bool SdlKlangausgabe::offen() {
  std::unique_lock l(m_);
  cv_.wait_until(l, Uhr::now() + wartezeit, [this] { return zustand_ != Zustand::wechselt; });
  return zustand_ == Zustand::offen;
}

int SdlKlangausgabe::senden(const std::string& befehl) {
  // Stamped when the game asks: the wait for the device counts as latency.
  const timespec gefragt = jetzt();
  std::unique_lock l(m_);
  warten_auf_start(l);
  const int antwort = ausfuehren(l, befehl_zerlegen(befehl));
  spur(gefragt, befehl.c_str(), antwort);
  return antwort;
}

int SdlKlangausgabe::freier_kanal() {
  // A closed cue's channel goes to the next one: every game opens its cues
  // anew, and the mixer keeps each channel it was ever given.
  std::vector<bool> belegt(toene_.size() + 1);
  for (const auto& [name, k] : toene_)
    if (k.nummer < static_cast<int>(belegt.size())) belegt[static_cast<std::size_t>(k.nummer)] = true;
  int frei = 0;
  while (belegt[static_cast<std::size_t>(frei)]) ++frei;
  naechster_kanal_ = std::max(naechster_kanal_, frei + 1);
  return frei;
}

int SdlKlangausgabe::ausfuehren(std::unique_lock<std::mutex>& l, const Medienbefehl& b) {
  if (b.verb == "open" || b.verb == "play") {
    if (!bereit(l)) {
      // Remembered, to be loaded when a device turns up.
      if (b.verb == "open" && !toene_.count(b.alias)) toene_[b.alias] = {nullptr, freier_kanal(), b.ziel};
      return kein_geraet;
    }
  } else if (!cv_.wait_until(l, std::min(Uhr::now(), wechsel_seit_) + wartezeit,
                             [this] { return zustand_ != Zustand::wechselt; })) {
    return kein_geraet;
  }
  const bool offen = zustand_ == Zustand::offen;
  if (b.verb == "open") {
    if (toene_.count(b.alias)) return schon_offen;
    Mix_Chunk* c = klang_laden(b.ziel);
    if (!c) return datei_fehlt;
    const int kanal = freier_kanal();
    if (naechster_kanal_ > Mix_AllocateChannels(-1)) Mix_AllocateChannels(naechster_kanal_ + 8);
    toene_[b.alias] = {c, kanal, b.ziel};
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
    if (b.warten) anlaufen_lassen();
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
  if (!k.klang || format_.frequenz <= 0) return 0;
  const double bytes_pro_sekunde =
      double(format_.frequenz) * format_.kanaele * (SDL_AUDIO_BITSIZE(format_.format) / 8);
  return k.klang->alen / bytes_pro_sekunde;
}

double SdlKlangausgabe::laenge(const std::string& alias) {
  std::unique_lock l(m_);
  warten_auf_start(l);
  auto it = toene_.find(alias);
  return it == toene_.end() ? 0 : laenge_von(it->second);
}
}  // namespace zauber
