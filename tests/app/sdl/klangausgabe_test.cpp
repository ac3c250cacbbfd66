// The sound output on a real SDL device (SDL's dummy driver) and without one.
#include "sdl/sdl_klangausgabe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/text.h"
#include "sim/fifo.h"

namespace {

// A mono 16-bit clip, as the game's own cues are stored: silence, or each
// sample `probe(i)`.
void wav_schreiben(const std::string& name, double sekunden,
                   const std::function<std::int16_t(std::uint32_t)>& probe = nullptr) {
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
  for (std::uint32_t i = 0; i < daten / 2; ++i) u16(static_cast<std::uint16_t>(probe ? probe(i) : 0));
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
  // ctest runs the cases side by side: each has a clip of its own.
  std::string wav = (std::filesystem::temp_directory_path() /
                     ("zauber-klang-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".wav"))
                        .string();
  void SetUp() override { wav_schreiben(wav, 0.1); }
  void TearDown() override {
    std::filesystem::remove(wav);
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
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

TEST_F(Klang, JedesSpielOeffnetSeineToeneAufDenAltenKanaelen) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  zauber::SdlKlangausgabe k;
  ASSERT_TRUE(k.geraet());
  for (int spiel = 0; spiel < 50; ++spiel) {
    for (const char* name : {"ping", "ticken", "applaus"})
      ASSERT_EQ(k.senden("open " + wav + " type waveaudio alias " + name), 0);
    ASSERT_EQ(k.senden("play ticken from 0"), 0);
    for (const char* name : {"ping", "ticken", "applaus"}) ASSERT_EQ(k.senden(std::string("close ") + name), 0);
  }
  EXPECT_LE(k.kanaele(), 16) << "der Mischer bekommt nicht für jedes Spiel neue Kanäle";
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

// SDL's disk driver writes what a device would play, at a device's pace.
// A waiting cue asked for again the moment its length has passed, as the
// board's pings are, must have sounded whole before it starts over.
TEST_F(Klang, WartenderTonKlingtGanzBevorErNeuBeginnt) {
  const std::string ausgabe = wav + ".roh";
  constexpr int proben = 2205;  // 0.1 s, each sample its own value
  wav_schreiben(wav, proben / 22050.0, [](std::uint32_t i) { return static_cast<std::int16_t>(1000 + i); });
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", ausgabe.c_str(), 1);
  {
    zauber::SdlKlangausgabe k;
    ASSERT_TRUE(k.geraet());
    ASSERT_EQ(k.senden("open " + wav + " type waveaudio alias ping"), 0);
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(k.senden("play ping from 0 wait"), 0);
      std::this_thread::sleep_for(std::chrono::duration<double>(k.laenge("ping")));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::ifstream f(ausgabe, std::ios::binary);
  std::vector<std::int16_t> roh;
  for (std::int16_t v; f.read(reinterpret_cast<char*>(&v), 2);) roh.push_back(v);
  std::filesystem::remove(ausgabe);
  // Every start of the clip is followed by all of it.
  int anfaenge = 0;
  for (std::size_t i = 0; i < roh.size(); ++i) {
    if (roh[i] != 1000) continue;
    ++anfaenge;
    std::size_t n = 0;
    while (n < proben && i + n < roh.size() && roh[i + n] == 1000 + static_cast<int>(n)) ++n;
    EXPECT_EQ(n, std::size_t(proben)) << "Ton " << anfaenge << " nach " << n << " von " << proben << " Proben abgebrochen";
  }
  EXPECT_EQ(anfaenge, 4);
}

// Two cues at once add up; stopping one leaves the other sounding to its end.
TEST_F(Klang, ZweiToeneZugleichUndEinerGestoppt) {
  const std::string ausgabe = wav + ".roh", zweiter = wav + ".b.wav";
  constexpr int proben = 6615;  // 0.3 s
  wav_schreiben(wav, proben / 22050.0, [](std::uint32_t) { return std::int16_t(1000); });
  wav_schreiben(zweiter, proben / 22050.0, [](std::uint32_t) { return std::int16_t(20000); });
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", ausgabe.c_str(), 1);
  {
    zauber::SdlKlangausgabe k;
    ASSERT_TRUE(k.geraet());
    ASSERT_EQ(k.senden("open " + wav + " type waveaudio alias eins"), 0);
    ASSERT_EQ(k.senden("open " + zweiter + " type waveaudio alias zwei"), 0);
    ASSERT_EQ(k.senden("play eins from 0 wait"), 0);
    ASSERT_EQ(k.senden("play zwei from 0 wait"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_EQ(k.senden("stop eins"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  std::ifstream f(ausgabe, std::ios::binary);
  std::vector<std::int16_t> roh;
  for (std::int16_t v; f.read(reinterpret_cast<char*>(&v), 2);) roh.push_back(v);
  std::filesystem::remove(ausgabe);
  std::filesystem::remove(zweiter);
  // What sounded, run by run, silence left out; and how long each ran.
  std::vector<std::int16_t> folge;
  std::map<std::int16_t, std::size_t> dauer;
  for (std::int16_t v : roh) {
    if (v == 0) continue;
    ++dauer[v];
    if (folge.empty() || folge.back() != v) folge.push_back(v);
  }
  EXPECT_EQ(folge, (std::vector<std::int16_t>{1000, 21000, 20000})) << "erst einer, dann beide, dann der zweite";
  EXPECT_EQ(dauer[21000] + dauer[20000], std::size_t(proben)) << "der zweite klingt ganz";
  EXPECT_LT(dauer[1000] + dauer[21000], std::size_t(proben)) << "der erste ist gestoppt";
}

// A cue file that is missing or no sound: the player is told in German,
// and the cue stays silent without harm to the others.
TEST_F(Klang, KaputteOderFehlendeDateiBleibtStummMitMeldung) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string kaputt = wav + ".kaputt.wav", fehlt = wav + ".fehlt.wav";
  std::ofstream(kaputt, std::ios::binary) << std::string("RIFF\x10\0\0\0WAVEdata", 16);
  zauber::SdlKlangausgabe k;
  ASSERT_TRUE(k.geraet());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(k.senden("open " + kaputt + " type waveaudio alias kaputt"), 275);
  EXPECT_EQ(k.senden("open " + fehlt + " type waveaudio alias fehlt"), 275);
  EXPECT_EQ(k.senden("play kaputt from 0 wait"), 263);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Der Klang " + kaputt + " lässt sich nicht laden: Keine WAV-Datei – er bleibt stumm.\n"
            "Der Klang " + fehlt + " lässt sich nicht laden: Datei nicht gefunden – er bleibt stumm.\n");
  ASSERT_EQ(k.senden("open " + wav + " type waveaudio alias ping"), 0);
  EXPECT_EQ(k.senden("play ping from 0 wait"), 0);
  std::filesystem::remove(kaputt);
}

namespace {

bool sdl_geladen() {
  std::ifstream maps("/proc/self/maps");
  for (std::string zeile; std::getline(maps, zeile);)
    if (zeile.find("libSDL2") != std::string::npos) return true;
  return false;
}

}  // namespace

// The start opens every cue; SDL and the sound stack behind it are loaded
// only when one plays, or unasked a while after the opening.
TEST_F(Klang, SdlErstBeimErstenTonOderEtwasSpaeter) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool vorher;
        {
          zauber::SdlKlangausgabe k(2.0, 1.0, 600.0);
          if (k.senden("open " + wav + " type waveaudio alias ping") != 0 || k.laenge("ping") < 0.09) std::_Exit(3);
          vorher = sdl_geladen();
          if (k.senden("play ping from 0 wait") != 0) std::_Exit(4);
        }
        std::_Exit(vorher ? 1 : sdl_geladen() ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        zauber::SdlKlangausgabe k(2.0, 1.0, 0.05);
        if (k.senden("open " + wav + " type waveaudio alias ping") != 0) std::_Exit(3);
        std::_Exit(warten([&] { return k.offen(); }) && sdl_geladen() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
