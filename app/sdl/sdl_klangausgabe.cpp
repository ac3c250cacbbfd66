#include "sdl/sdl_klangausgabe.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/text.h"
#include "sdl/wav.h"
#include "services/datei.h"
#include "services/fehler.h"

namespace zauber {
namespace {
// Media control error codes, as far as anyone could read them.
constexpr int ok = 0, kein_geraet = 263, datei_fehlt = 275, schon_offen = 289;
// 512 samples, 23 ms: a cue starts within about two of them (bench/klang.sh).
constexpr int puffer = 512, mindestkanaele = 16;
// How long the game's thread waits for the device to open or close, and
// for a waiting cue's first mixing (a period, unless the system is slow).
constexpr auto wartezeit = std::chrono::milliseconds(500);
constexpr auto anlaufzeit = std::chrono::milliseconds(250);

void alsa_still(const char*, int, const char*, int, const char*, ...) {}

// Far beyond any cue; a larger file is not one.
constexpr std::size_t hoechstgroesse = std::size_t(256) << 20;

// What the program needs of SDL, loaded by the device's thread when a cue
// first plays. Loaded once and kept: SDL may leave a thread behind.
struct Sdl {
#define ZAUBER_SDL(name) decltype(&::name) name = nullptr;
#define ZAUBER_SDL_ALLE                                                                                          \
  ZAUBER_SDL(SDL_SetHint) ZAUBER_SDL(SDL_InitSubSystem) ZAUBER_SDL(SDL_QuitSubSystem) ZAUBER_SDL(SDL_Quit)     \
  ZAUBER_SDL(SDL_OpenAudioDevice) ZAUBER_SDL(SDL_CloseAudioDevice) ZAUBER_SDL(SDL_PauseAudioDevice)            \
  ZAUBER_SDL(SDL_GetAudioDeviceStatus) ZAUBER_SDL(SDL_GetCurrentAudioDriver) ZAUBER_SDL(SDL_TLSCleanup)
  ZAUBER_SDL_ALLE
#undef ZAUBER_SDL
  bool da = false;
};

const Sdl& sdl() {
  static const Sdl geladen = [] {
    Sdl s;
    void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return s;
    bool alle = true;
#define ZAUBER_SDL(name) alle = alle && (s.name = reinterpret_cast<decltype(s.name)>(::dlsym(lib, #name)));
    ZAUBER_SDL_ALLE
#undef ZAUBER_SDL
    s.da = alle;
    if (!alle) return s;
    // SIGINT and SIGTERM belong to the program, which ends on them like "Ende";
    // SDL's own handlers would turn them into events nobody reads.
    s.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    s.SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Zaubertafel");
    return s;
  }();
  return geladen;
}

std::atomic<bool> sdl_geladen = false;

// The clip of a cue file, read by the game's own reading: a pipe in its
// place would be waited on forever. Says once why it stays silent.
std::shared_ptr<const std::vector<std::int16_t>> klang_laden(const std::string& datei) {
  std::string bytes;
  std::string grund;
  Wav w;
  if (int e = datei_lesen(datei, bytes, hoechstgroesse)) {
    grund = utf8(fehlertext(e));
  } else {
    w = wav_lesen(bytes);
    grund = w.fehler;
  }
  if (!grund.empty()) {
    std::fprintf(stderr, "Der Klang %s lässt sich nicht laden: %s – er bleibt stumm.\n", utf8(datei).c_str(),
                 grund.c_str());
    return nullptr;
  }
  return std::make_shared<const std::vector<std::int16_t>>(std::move(w.proben));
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

timespec jetzt() {
  timespec t{};
  ::clock_gettime(CLOCK_MONOTONIC, &t);
  return t;
}

}  // namespace

SdlKlangausgabe::SdlKlangausgabe(double ruhezeit, double neuversuch, double vorlauf)
    : ruhezeit_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(ruhezeit))),
      neuversuch_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(neuversuch))),
      vorlauf_(std::chrono::duration_cast<Uhr::duration>(std::chrono::duration<double>(vorlauf))) {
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
  const char* treiber = sdl().SDL_GetCurrentAudioDriver();
  const std::string text = "# Gerät offen, " + std::to_string(format_.frequenz) + " Hz, " +
                           std::to_string(format_.kanaele) + " Kanäle, " + (treiber ? treiber : "?");
  spur(jetzt(), text.c_str(), 0);
}

void SdlKlangausgabe::faden() {
  ::pthread_setname_np(::pthread_self(), "zauber-ton");
  std::unique_lock l(m_);
  // Sleeps without a timeout while the device rests, is missing or was
  // never asked for; otherwise wakes when the last cue asked for has been
  // quiet for the rest time.
  while (!ende_) {
    if (getrennt_ || auftrag_) {
      umstellen(l);
      continue;
    }
    if (zustand_ == Zustand::neu && vorwaermen_) {
      if (Uhr::now() >= *vorwaermen_)
        auftrag_ = true;
      else
        cv_.wait_until(l, *vorwaermen_);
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
    if (klingt()) {
      still_ab_ = Uhr::now();
      continue;
    }
    schliessen(l, Zustand::ruht, "# Gerät ruht");
    cv_.notify_all();
  }
  // Without the lock: the destructor waits for this only a while.
  const bool offen = zustand_ == Zustand::offen;
  l.unlock();
  if (offen) geraet_schliessen();
  if (sdl_geladen) {
    // Nothing else in the program uses SDL; this also frees the hints set
    // above. SDL keeps per-thread data (its error text) for threads it did
    // not make until told that the thread ends.
    sdl().SDL_Quit();
    sdl().SDL_TLSCleanup();
  }
  l.lock();
  toene_.clear();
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
    if (zustand_ == Zustand::neu || zustand_ == Zustand::ruht || zustand_ == Zustand::ohne) {
      const bool erster = zustand_ == Zustand::neu;
      zustand_ = Zustand::wechselt;
      versucht_ = wechsel_seit_ = Uhr::now();
      l.unlock();
      Format f;
      const bool da = geraet_oeffnen(f);
      l.lock();
      if (da) {
        uebernehmen(f);
        zustand_ = Zustand::offen;
        still_ab_ = Uhr::now();
      } else {
        zustand_ = Zustand::ohne;
      }
      if (erster) {
        erster_versuch_da_ = da;
        if (!da) std::fputs("Kein Tongerät gefunden – das Spiel läuft ohne Ton.\n", stderr);
      }
      spur_geraet(da);
    }
  }
  cv_.notify_all();
}

// Mono 16-bit at the clips' rate, whatever the device takes: SDL converts.
bool SdlKlangausgabe::geraet_oeffnen(Format& f) {
  alsa_meldungen_abschalten();
  const Sdl& s = sdl();
  if (!s.da) return false;
  sdl_geladen = true;
  if (s.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wunsch{};
  wunsch.freq = wav_rate;
  wunsch.format = AUDIO_S16SYS;
  wunsch.channels = 1;
  wunsch.samples = puffer;
  wunsch.callback = mischen;
  wunsch.userdata = this;
  SDL_AudioSpec hat{};
  const SDL_AudioDeviceID id = s.SDL_OpenAudioDevice(nullptr, 0, &wunsch, &hat, 0);
  if (id == 0) {
    s.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  geraet_id_ = id;
  f.frequenz = hat.freq;
  f.kanaele = hat.channels;
  f.format = hat.format;
  s.SDL_PauseAudioDevice(id, 0);
  return true;
}

// Clips asked for while there was no device are loaded now.
void SdlKlangausgabe::uebernehmen(const Format& f) {
  format_ = f;
  for (auto& [name, t] : toene_)
    if (!t.klang) t.klang = klang_laden(t.datei);
}

void SdlKlangausgabe::mischen(void* selbst, Uint8* strom, int laenge) {
  auto* k = static_cast<SdlKlangausgabe*>(selbst);
  auto* aus = reinterpret_cast<std::int16_t*>(strom);
  const std::size_t n = static_cast<std::size_t>(laenge) / sizeof(std::int16_t);
  {
    std::lock_guard l(k->stimmen_m_);
    std::array<std::int32_t, 1024> summe;
    for (std::size_t von = 0; von < n; von += summe.size()) {
      const std::size_t stueck = std::min(summe.size(), n - von);
      std::fill_n(summe.begin(), stueck, 0);
      for (Stimme& s : k->stimmen_) {
        if (!s.klang) continue;
        const std::vector<std::int16_t>& p = *s.klang;
        const std::size_t m = std::min(stueck, p.size() - s.stelle);
        for (std::size_t i = 0; i < m; ++i) summe[i] += p[s.stelle + i];
        s.stelle += m;
        if (s.stelle >= p.size()) s.klang.reset();
      }
      // Clips sounding together add up, clipped at the ends of the range.
      for (std::size_t i = 0; i < stueck; ++i)
        aus[von + i] = static_cast<std::int16_t>(std::clamp(summe[i], -32768, 32767));
    }
  }
  {
    std::lock_guard l(k->gemischt_m_);
    ++k->mischungen_;
  }
  k->gemischt_cv_.notify_all();
}

void SdlKlangausgabe::spielen(int kanal, Klang klang) {
  std::lock_guard l(stimmen_m_);
  if (static_cast<std::size_t>(kanal) >= stimmen_.size()) stimmen_.resize(std::size_t(kanal) + 1);
  stimmen_[std::size_t(kanal)] = {std::move(klang), 0};
}

bool SdlKlangausgabe::klingt() {
  std::lock_guard l(stimmen_m_);
  return std::any_of(stimmen_.begin(), stimmen_.end(), [](const Stimme& s) { return s.klang != nullptr; });
}

int SdlKlangausgabe::kanaele() {
  std::lock_guard l(stimmen_m_);
  return static_cast<int>(stimmen_.size());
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
  if (geraet_id_) sdl().SDL_CloseAudioDevice(geraet_id_);
  geraet_id_ = 0;
  {
    std::lock_guard l(stimmen_m_);
    for (Stimme& s : stimmen_) s.klang.reset();
  }
  sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device stops when its server goes away.
bool SdlKlangausgabe::geraet_verloren() {
  return !geraet_id_ || sdl().SDL_GetAudioDeviceStatus(geraet_id_) == SDL_AUDIO_STOPPED;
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
  else if (zustand_ == Zustand::neu || zustand_ == Zustand::ruht ||
           (zustand_ == Zustand::ohne && Uhr::now() - versucht_ >= neuversuch_))
    auftrag_ = true;
  if (auftrag_) {
    cv_.notify_all();
    cv_.wait_until(l, bis, still);
  }
  return zustand_ == Zustand::offen;
}

bool SdlKlangausgabe::geraet() {
  std::unique_lock l(m_);
  if (zustand_ == Zustand::neu) {
    auftrag_ = true;
    cv_.notify_all();
  }
  cv_.wait(l, [this] { return zustand_ != Zustand::neu && zustand_ != Zustand::wechselt && !auftrag_; });
  return erster_versuch_da_;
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
  if (b.verb == "open") {
    // A clip is the program's own to read; only a device known to be
    // missing makes the opening fail, the clip then loaded when one turns up.
    if (toene_.count(b.alias)) return schon_offen;
    cv_.wait_until(l, Uhr::now() + wartezeit, [this] { return zustand_ != Zustand::wechselt; });
    if (zustand_ == Zustand::ohne || zustand_ == Zustand::wechselt) {
      toene_[b.alias] = {nullptr, freier_kanal(), b.ziel};
      return kein_geraet;
    }
    if (zustand_ == Zustand::neu && !vorwaermen_) {
      vorwaermen_ = Uhr::now() + vorlauf_;
      cv_.notify_all();
    }
    Klang c = klang_laden(b.ziel);
    if (!c) return datei_fehlt;
    const int kanal = freier_kanal();
    toene_[b.alias] = {std::move(c), kanal, b.ziel};
    std::lock_guard sl(stimmen_m_);
    if (stimmen_.size() < std::size_t(std::max(mindestkanaele, naechster_kanal_)))
      stimmen_.resize(std::size_t(std::max(mindestkanaele, naechster_kanal_)));
    return ok;
  }
  if (b.verb == "play") {
    if (!bereit(l)) return kein_geraet;
  } else if (!cv_.wait_until(l, std::min(Uhr::now(), wechsel_seit_) + wartezeit,
                             [this] { return zustand_ != Zustand::wechselt; })) {
    return kein_geraet;
  }
  const bool offen = zustand_ == Zustand::offen;
  auto it = toene_.find(b.alias);
  if (it == toene_.end()) return kein_geraet;
  Kanal& k = it->second;
  if (b.verb == "play") {
    if (!k.klang) return datei_fehlt;
    // "from 0": a cue asked for again starts over.
    spielen(k.nummer, k.klang);
    if (b.warten) anlaufen_lassen();
    const auto ende = Uhr::now() + std::chrono::duration_cast<Uhr::duration>(
                                       std::chrono::duration<double>(laenge_von(k)));
    still_ab_ = std::max(still_ab_, ende);
    return ok;
  }
  if (b.verb == "stop") {
    if (offen) spielen(k.nummer, nullptr);
    return ok;
  }
  if (b.verb == "close") {
    spielen(k.nummer, nullptr);
    toene_.erase(it);
    return ok;
  }
  return kein_geraet;
}

double SdlKlangausgabe::laenge_von(const Kanal& k) const {
  if (!k.klang) return 0;
  return double(k.klang->size()) / wav_rate;
}

double SdlKlangausgabe::laenge(const std::string& alias) {
  std::unique_lock l(m_);
  auto it = toene_.find(alias);
  return it == toene_.end() ? 0 : laenge_von(it->second);
}
}  // namespace zauber
