#include "win32/mci_klangausgabe.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <mmsystem.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sim/sim_fenstersystem.h"

using zauber::win32::MciKlangausgabe;

namespace {

// A media control interface that keeps every command and lets a waiting
// play sound until the cue is stopped or closed (`taub`: not even then).
class Geraet {
 public:
  bool taub = false;

  MciKlangausgabe::Sender sender() {
    return [this](const char* b, char* antwort, unsigned groesse) { return bearbeiten(b, antwort, groesse); };
  }

  // The commands that are not the output's own questions about a cue.
  std::vector<std::string> befehle() {
    std::lock_guard l(m_);
    std::vector<std::string> r;
    for (const auto& b : log_)
      if (b.rfind("status ", 0) != 0 && b.rfind("set ", 0) != 0) r.push_back(b);
    return r;
  }
  bool klingt(const std::string& alias) {
    std::lock_guard l(m_);
    return spielt_.count(alias) != 0;
  }
  void loslassen() {
    std::lock_guard l(m_);
    taub = false;
    spielt_.clear();
    cv_.notify_all();
  }

 private:
  unsigned long bearbeiten(const std::string& b, char* antwort, unsigned groesse) {
    std::unique_lock l(m_);
    log_.push_back(b);
    const zauber::Medienbefehl m = zauber::befehl_zerlegen(b);
    auto zurueck = [&](const std::string& text) { snprintf(antwort, groesse, "%s", text.c_str()); };
    if (m.verb == "status" && b.find(" length") != std::string::npos) return zurueck("300"), 0;
    if (m.verb == "status") return zurueck(spielt_.count(m.alias) ? "playing" : "stopped"), 0;
    if ((m.verb == "stop" || m.verb == "close") && !taub) {
      spielt_.erase(m.alias);
      cv_.notify_all();
    }
    if (m.verb == "play" && m.warten) {
      spielt_.insert(m.alias);
      // Far longer than any test takes: a caller held here shows as a failure, not as a hang.
      if (!cv_.wait_for(l, std::chrono::seconds(5), [&] { return !spielt_.count(m.alias); })) spielt_.erase(m.alias);
    }
    return 0;
  }

  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::string> log_;
  std::set<std::string> spielt_;
};

TEST(MciKlang, BefehleGehenUnveraendertAnDieSchnittstelleUndWartenderTonHaeltNichtAuf) {
  Geraet g;
  {
    MciKlangausgabe k(g.sender());
    const std::vector<std::string> spiel = {"open ping.wav type waveaudio alias ping",
                                            "open tick4.wav type waveaudio alias ticken",
                                            "play ping from 0 wait",
                                            "play ticken from 0",
                                            "stop ticken",
                                            "close ping"};
    for (const auto& b : spiel) {
      EXPECT_EQ(k.senden(b), 0) << b;
      // The waiting play has begun and sounds on while the caller goes on.
      if (b == "play ping from 0 wait") {
        EXPECT_TRUE(g.klingt("ping"));
      }
    }
    EXPECT_EQ(g.befehle(), spiel);
    EXPECT_FALSE(g.klingt("ping")) << "close ends the waiting play";
    EXPECT_DOUBLE_EQ(k.laenge("ticken"), 0.3);
    EXPECT_EQ(k.laenge("ping"), 0) << "closed";
  }
}

TEST(MciKlang, WartenderTonNochmalBeginntVonVornUndEndeWartetNichtAufIhn) {
  Geraet g;
  {
    MciKlangausgabe k(g.sender());
    k.senden("open ping.wav type waveaudio alias ping");
    EXPECT_EQ(k.senden("play ping from 0 wait"), 0);
    EXPECT_EQ(k.senden("play ping from 0 wait"), 0);
    EXPECT_EQ(g.befehle(), (std::vector<std::string>{"open ping.wav type waveaudio alias ping",
                                                     "play ping from 0 wait", "stop ping", "play ping from 0 wait"}));
    EXPECT_TRUE(g.klingt("ping"));
  }  // ends with the cue still sounding
  EXPECT_FALSE(g.klingt("ping"));
}

TEST(MciKlang, EinGeraetDasNichtLoslaesstHaeltNurKurzAuf) {
  Geraet g;
  g.taub = true;
  {
    MciKlangausgabe k(g.sender());
    EXPECT_EQ(k.senden("play ping from 0 wait"), 0);
    EXPECT_EQ(k.senden("play ping from 0 wait"), MCIERR_DEVICE_NOT_READY);
    g.loslassen();
  }
}

// The real winmm. Wine in CI has no sound device: every play fails at once
// with its error code, and the game neither waits nor says anything.
TEST(MciKlang, OhneTongeraetStummMitFehlercodesUndOhneWarten) {
  if (::waveOutGetNumDevs() > 0) GTEST_SKIP() << "hier gibt es ein Tongerät";
  zauber::sim::SimSpiel t;
  for (const char* n : {"ping.wav", "tick4.wav"})
    std::filesystem::copy_file(std::string(ZAUBER_DATEN) + "/" + n, n);
  MciKlangausgabe k;
  EXPECT_EQ(k.senden("open ping.wav type waveaudio alias ping"), 0);
  EXPECT_EQ(k.senden("open ping.wav type waveaudio alias ping"), MCIERR_DUPLICATE_ALIAS);
  EXPECT_EQ(k.senden("open fehlt.wav type waveaudio alias fehlt"), MCIERR_FILE_NOT_FOUND);
  EXPECT_NEAR(k.laenge("ping"), 0.3, 0.01);
  EXPECT_EQ(k.laenge("fehlt"), 0);
  EXPECT_NE(k.senden("play ping from 0 wait"), 0);
  EXPECT_NE(k.senden("play fehlt from 0 wait"), 0);
  EXPECT_NE(k.senden("stop ticken"), 0);
  EXPECT_EQ(k.senden("close ping"), 0);
  EXPECT_EQ(k.senden("close ping"), MCIERR_INVALID_DEVICE_NAME);

  zauber::Spiel sp(t.fs, k);
  sp.s.opt_musik = sp.s.opt_geraeusche = 1;
  sp.toene.toene_oeffnen();
  sp.toene.ton_spielen("ping");
  EXPECT_NE(sp.s.mci_antwort, 0);
  EXPECT_EQ(t.fs.zeit, 0) << "ohne Gerät wird nicht gewartet";
  EXPECT_TRUE(t.fs.meldungen.empty());
  sp.toene.toene_schliessen();
}

}  // namespace
