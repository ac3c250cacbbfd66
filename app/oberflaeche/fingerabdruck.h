#pragma once
// A fingerprint of what a window shows: a skin repaints only when it
// changes, so a waiting game stays idle. Each window's list of the fields
// it draws is kept here once, for every skin.
#include <cstddef>
#include <string>

#include "services/steuerelemente.h"

namespace zauber {
struct Spiel;
struct Form1;
struct Form2;
struct Form3;
struct Form4;
struct Ergebnis;
struct Regelfenster;
struct Form5;
}  // namespace zauber

namespace zauber::oberflaeche {

class Fingerabdruck {
 public:
  Fingerabdruck& operator<<(const std::string& s);
  Fingerabdruck& operator<<(long long n);
  Fingerabdruck& operator<<(const Element& e);
  Fingerabdruck& operator<<(const Schrift& s);
  Fingerabdruck& operator<<(const Beschriftung& b);
  Fingerabdruck& operator<<(const Knopf& k);
  Fingerabdruck& operator<<(const Bildfeld& b);
  std::size_t wert() const { return h_; }

 private:
  std::size_t h_ = 1469598103934665603ull;
};

// The main window without the pointer and the clock disc, which change many
// times a second and repaint only their own parts.
std::size_t stand_form1(const Spiel& sp);
std::size_t stand_zeiger(const Spiel& sp);
std::size_t stand_scheibe(const Form1& f);
// The wheel with its rings and labels, which a skin may keep drawn.
Fingerabdruck stand_rad(const Spiel& sp);
std::size_t stand_form2(const Form2& f);
// ... without the seconds counter's text and the time bar's length, which
// change several times a second and repaint only their own parts.
inline constexpr std::size_t form2_zaehler = 10;  // the label of the seconds
std::size_t stand_form2_ohne_uhr(const Form2& f);
// ... nor the hint line's text, which counts the seconds down too, nor
// the bar's colour, which its first step sets.
std::size_t stand_form2_ruhend(const Form2& f);
// Only what the options window paints itself; its controls are widgets.
std::size_t stand_form3(const Form3& f);
std::size_t stand_form4(const Form4& f);
std::size_t stand_ergebnis(const Ergebnis& e);
std::size_t stand_regeln(const Regelfenster& r);
// Everything the own-puzzles window shows, widgets included: the skin brings
// its controls up to date only when this changes (a keystroke changes it).
std::size_t stand_form5(const Form5& f);

}  // namespace zauber::oberflaeche
