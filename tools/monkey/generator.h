// The toddler monkey's scripts: random play for the headless runner, the same script for the
// same seed on every machine (its own random numbers, no library distributions).
//
// A script opens the game from the main menu, goes to its area, and then plays there: taps,
// long presses, drags anywhere (off the view and over the screen's buttons too), bursts of
// very fast taps, the roster button tapped in bursts, the back key, trips to the next screen
// and back, and presses held while a second finger taps a button. Every `dump_every` seconds
// of play it lets go, waits for things to settle and writes a dump, where the checker looks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ts::monkey {

enum class AreaId { Entrance, Wardrobe, Beach, Underwater };
inline constexpr AreaId kAreas[] = {AreaId::Entrance, AreaId::Wardrobe, AreaId::Beach, AreaId::Underwater};

std::string_view area_name(AreaId a);                // "entrance", "wardrobe", "beach", "underwater"
bool parse_area(std::string_view s, AreaId& out);

struct Plan {
  AreaId area = AreaId::Entrance;
  std::uint64_t seed = 1;
  float play_seconds = 60;  // game time of play in the area, past the way there
  float dump_every = 10;    // seconds of play between dumps
  int part = 0;             // a run that goes on after the game quit: its own random numbers
};

// Small and fully specified, so a seed means the same script everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  std::uint64_t next();
  float real(float lo, float hi);          // both ends included
  int below(int n);                        // 0 .. n-1
  bool chance(float p) { return real(0, 1) < p; }

 private:
  std::uint64_t s_;
};

// The script's text; its dumps are named "check_NNNN.json".
std::string generate(const Plan& plan);

}  // namespace ts::monkey
