// The sound output on a real SDL device (SDL's dummy driver) and without one.
#include "sdl/sdl_klangausgabe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "game/text.h"
#include "sim/fifo.h"

namespace {

// A mono 16-bit clip of silence, as the game's own cues are stored.
void wav_schreiben(const std::string& name, double sekunden) {
  const std::uint32_t rate = 22050, daten = static_cast<std::uint32_t>(rate * sekunden) * 2;
  std::ofstream f(name, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  u32(36 + daten);
  f << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  f << "data";
  u32(daten);
  f << std::string(daten, '\0');
}

// Threads of SDL's audio device, which wake the process while it is open.
int audiofaeden() {
  int n = 0;
  for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(t.path() / "comm");
    std::string name;
    std::getline(comm, name);
    n += name.rfind("SDLAudio", 0) == 0;
  }
  return n;
}

bool warten(const std::function<bool()>& bis) {
  for (int i = 0; i < 500 && !bis(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return bis();
}

struct Klang : ::testing::Test {
  std::string wav = (std::filesystem::temp_directory_path() / "zauber-klang-test.wav").string();
  void SetUp() override { wav_schreiben(wav, 0.1); }
  void TearDown() override {
    std::filesystem::remove(wav);
    ::unsetenv("SDL_AUDIODRIVER");
  }
};

}  // namespace

TEST_F(Klang, OhneGeraetEineZeileUndJederBefehlScheitert) {
  ::setenv("SDL_AUDIODRIVER", "keiner", 1);
  ::testing::internal::CaptureStderr();
  {
    zauber::SdlKlangausgabe k;
    EXPECT_FALSE(k.geraet());
    EXPECT_EQ(k.senden("open " + wav + " type waveaudio alias ping"), 263);
    EXPECT_EQ(k.senden("play ping from 0 wait"), 263);
    EXPECT_EQ(k.laenge("ping"), 0);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Kein Tongerät gefunden – das Spiel läuft ohne Ton.\n");
}

TEST_F(Klang, GeraetRuhtInDerStilleUndWachtZumNaechstenTon) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  zauber::SdlKlangausgabe k(0.05);
  ASSERT_TRUE(k.geraet());
  ASSERT_EQ(k.senden("open " + wav + " type waveaudio alias ping"), 0);
  EXPECT_NEAR(k.laenge("ping"), 0.1, 0.01);
  ASSERT_EQ(k.senden("play ping from 0"), 0);
  EXPECT_TRUE(k.offen());

  ASSERT_TRUE(warten([&] { return !k.offen(); })) << "nach dem Ton und der Ruhezeit schließt das Gerät";
  EXPECT_EQ(audiofaeden(), 0) << "kein Faden von SDL wacht mehr";
  EXPECT_NEAR(k.laenge("ping"), 0.1, 0.01);
  EXPECT_EQ(k.senden("stop ping"), 0);

  // The next cue opens the device before it starts: it plays whole.
  ASSERT_EQ(k.senden("play ping from 0 wait"), 0);
  EXPECT_TRUE(k.offen());
  EXPECT_TRUE(warten([] { return audiofaeden() > 0; }));
  EXPECT_EQ(k.senden("close ping"), 0);
  EXPECT_EQ(k.senden("play ping from 0"), 263);
}

TEST_F(Klang, NurGewoehnlicheDateienUndUmlauteImPfad) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  namespace fs = std::filesystem;
  const fs::path ordner = fs::temp_directory_path() / ("zauber-klang-" + std::to_string(::getpid()));
  fs::create_directories(ordner / "Klänge");
  wav_schreiben((ordner / "Klänge" / "Größe.wav").string(), 0.1);
  const std::string rohr = (ordner / "rohr.wav").string();
  {
    zauber::sim::Fifo pipe(rohr);
    zauber::SdlKlangausgabe k;
    ASSERT_TRUE(k.geraet());
    ::testing::internal::CaptureStderr();
    // The game names its files in Windows-1252.
    EXPECT_EQ(k.senden("open " + zauber::cp1252((ordner / "Klänge" / "Größe.wav").string()) +
                       " type waveaudio alias ping"),
              0);
    EXPECT_NEAR(k.laenge("ping"), 0.1, 0.01);
    EXPECT_EQ(k.senden("open " + rohr + " type waveaudio alias rohr"), 275);
    EXPECT_FALSE(pipe.gewartet()) << "nichts wartet an der Pipe";
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Der Klang " + rohr + " lässt sich nicht laden: Keine gewöhnliche Datei (etwa eine Pipe oder ein "
              "Gerät) – er bleibt stumm.\n");
  }
  fs::remove_all(ordner);
}
