#include "tools/monkey/generator.h"

#include <cmath>
#include <cstdio>

#include "common/camera_locks.h"

namespace ts::monkey {

namespace {

constexpr float kHalfViewW = 4.8f, kHalfViewH = 3.2f;  // the view around the camera, world units
constexpr float kSettle = 1.2f;                        // after letting go, before a dump

struct AreaPlay {
  CamPanBounds pan;
  const char* homing;     // back to the area from wherever random taps took the child
  const char* way_there;  // from the entrance
  const char* away;       // a button to another screen, and the one that comes back
  const char* back;
  float away_wait;        // a progress overlay on the way, or not
};

AreaPlay play_of(AreaId a) {
  switch (a) {
    case AreaId::Entrance:
      return {CamEntranceMoveLock::kBounds,
              "call ClothCSceneObj BeachClick\ncall UnderWaterObj BeachBtnClick\ncall BeachSceneObj EntranceClick\n", "",
              "BeachBtn", "EntranceBtn", 3.6f};
    case AreaId::Wardrobe:
      return {CamClothMoveLock::kBounds,
              "call EntranceObj BeachClick\ncall UnderWaterObj BeachBtnClick\ncall BeachSceneObj ClothClick\n",
              "click BeachBtn\nwait 3.6\nclick ClothBtn\nwait 3.6\n", "BeachBtn", "ClothBtn", 3.6f};
    case AreaId::Beach:
      return {CamBeachMoveLock::kBounds,
              "call EntranceObj BeachClick\ncall ClothCSceneObj BeachClick\ncall UnderWaterObj BeachBtnClick\n",
              "click BeachBtn\nwait 3.6\n", "UnderWaterBtn", "BeachBtn", 0.8f};
    case AreaId::Underwater:
      return {CamUnderWaterMoveLock::kBounds,
              "call EntranceObj BeachClick\ncall ClothCSceneObj BeachClick\ncall BeachSceneObj UnderWaterClick\n",
              "click BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 0.8\n", "BeachBtn", "UnderWaterBtn", 0.8f};
  }
  return {};
}

class Writer {
 public:
  Writer(const Plan& p, Random& r) : p_(p), r_(r), play_(play_of(p.area)) {}

  std::string run() {
    text_ += "# toddler monkey: " + std::string(area_name(p_.area)) + ", seed " + std::to_string(p_.seed) +
             (p_.part > 0 ? ", part " + std::to_string(p_.part + 1) : std::string()) + "\n";
    text_ += "wait 0.5\nclick PlayBtn\nwait 3.0\n";
    text_ += play_.way_there;
    next_dump_ = p_.dump_every;
    dump();
    while (t_ < p_.play_seconds) {
      act();
      if (t_ >= next_dump_) {
        dump();
        next_dump_ = t_ + p_.dump_every;
      }
    }
    dump();
    return text_;
  }

 private:
  std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    return b;
  }
  void wait(float s) {
    text_ += "wait " + num(s) + "\n";
    t_ += s;
  }
  // A point the child could touch: mostly in the area's reach, now and then off the view.
  void point(float& x, float& y) {
    x = r_.real(play_.pan.min_x - kHalfViewW, play_.pan.max_x + kHalfViewW);
    y = r_.real(-kHalfViewH, kHalfViewH);
    if (r_.chance(0.06f)) {
      (r_.chance(0.5f) ? x : y) += r_.chance(0.5f) ? r_.real(4, 30) : -r_.real(4, 30);
    }
  }
  std::string xy() {
    float x = 0, y = 0;
    point(x, y);
    return num(x) + " " + num(y);
  }

  void act() {
    const int k = r_.below(100);
    if (k < 24) {
      text_ += "tap " + xy() + "\n";
      t_ += 2.0f / 60;
      wait(r_.real(0.05f, 0.8f));
    } else if (k < 32) {  // a burst of very fast taps around one spot
      float x = 0, y = 0;
      point(x, y);
      for (int i = 0, n = 3 + r_.below(6); i < n; ++i) {
        text_ += "tap " + num(x + r_.real(-0.3f, 0.3f)) + " " + num(y + r_.real(-0.3f, 0.3f)) + "\n";
        t_ += 2.0f / 60;
      }
      wait(0.1f);
    } else if (k < 40) {  // a long press
      text_ += "press " + xy() + "\n";
      wait(r_.real(0.4f, 2.5f));
      text_ += "release\n";
    } else if (k < 68) {  // a drag anywhere
      text_ += "drag " + xy() + " " + xy() + " " + num(r_.real(0.1f, 1.5f)) + "\n";
      t_ += 0.8f;
      wait(r_.real(0.05f, 0.6f));
    } else if (k < 74) {  // a drag in steps, the finger wandering
      text_ += "press " + xy() + "\n";
      for (int i = 0, n = 2 + r_.below(4); i < n; ++i) text_ += "move " + xy() + " " + num(r_.real(0.05f, 0.6f)) + "\n";
      text_ += "release\n";
      t_ += 1.0f;
    } else if (k < 80) {  // the roster button, tapped in bursts
      for (int i = 0, n = 1 + r_.below(5); i < n; ++i) {
        text_ += "click RosterBtn\n";
        wait(r_.chance(0.5f) ? 0.05f : r_.real(0.1f, 0.6f));
      }
    } else if (k < 85) {  // a finger holds something while another taps the roster or leaves
      text_ += "press " + xy() + "\n";
      text_ += "move " + xy() + " " + num(r_.real(0.1f, 0.5f)) + "\n";
      if (r_.chance(0.5f)) {
        text_ += "click RosterBtn\n";
        wait(r_.real(0.05f, 0.5f));
        text_ += "release\n";
      } else {
        text_ += std::string("click ") + play_.away + "\n";
        wait(play_.away_wait);
        text_ += "release\n";
        text_ += std::string("click ") + play_.back + "\n";
        wait(play_.away_wait);
      }
    } else if (k < 89) {  // a trip to the next screen and back
      text_ += std::string("click ") + play_.away + "\n";
      wait(r_.real(0.5f, 4.0f));
      text_ += "tap " + xy() + "\n";
      wait(play_.away_wait);
      text_ += std::string("click ") + play_.back + "\n";
      wait(play_.away_wait);
    } else if (k < 90) {  // the back key: the exit dialog comes, and goes again with No
      text_ += "key back\n";
      wait(r_.real(0.3f, 1.0f));
      text_ += "call ExitDialog BtnNo\n";
      wait(2.0f);  // till the dialog has slid out: a tap on its Yes would end the game
    } else {
      wait(r_.real(0.1f, 2.0f));
    }
  }

  void dump() {
    text_ += "release\n";
    if (dumps_ > 0) {
      // Panels a random tap may have opened (the exit dialog, the rating prompt, the parental
      // gate, the promotion's image panel, a full-screen ad), then the way home; every third
      // time also from the main menu (its Play button throws the ball for three seconds).
      text_ += "call ExitDialog BtnNo\nclick LaterBtn\ncall ParentalGate CloseClick\nclick ImageAdCloseBtn\nclick CloseAd\n";
      if (dumps_ % 3 == 0) {
        text_ += "click PlayBtn\n";
        wait(3.0f);
      }
      text_ += play_.homing;
    }
    wait(kSettle);
    char name[32];
    std::snprintf(name, sizeof name, "check_%04d.json", dumps_++);
    text_ += std::string("dump ") + name + "\n";
  }

  const Plan& p_;
  Random& r_;
  AreaPlay play_;
  std::string text_;
  float t_ = 0, next_dump_ = 0;
  int dumps_ = 0;
};

}  // namespace

std::uint64_t Random::next() {
  // splitmix64
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::real(float lo, float hi) {
  const double u = static_cast<double>(next() >> 11) / static_cast<double>(1ull << 53);
  return static_cast<float>(lo + (hi - lo) * u);
}

int Random::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

std::string_view area_name(AreaId a) {
  switch (a) {
    case AreaId::Entrance: return "entrance";
    case AreaId::Wardrobe: return "wardrobe";
    case AreaId::Beach: return "beach";
    case AreaId::Underwater: return "underwater";
  }
  return "?";
}

bool parse_area(std::string_view s, AreaId& out) {
  for (AreaId a : kAreas)
    if (area_name(a) == s) {
      out = a;
      return true;
    }
  return false;
}

std::string generate(const Plan& plan) {
  Random r((plan.seed * 4 + static_cast<std::uint64_t>(plan.area)) ^
           (static_cast<std::uint64_t>(plan.part) * 0xD1B54A32D192ED03ull));
  return Writer(plan, r).run();
}

}  // namespace ts::monkey
