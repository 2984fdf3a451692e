// Random numbers of a prop's own, for props that animate without game state (fish, lights, a
// blinking sprite): seeded from the object's name, so the same scene gives the same motion on
// every run, and drawing them leaves the world's numbers to the play that depends on them (the
// vending machine's choice comes out the same whether or not the lights are shown).
#pragma once

#include <cstdint>
#include <string_view>

namespace ts {

class OwnRandom {
 public:
  void seed(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
      h ^= static_cast<std::uint8_t>(c);
      h *= 16777619u;
    }
    state_ = h != 0 ? h : 12345u;
  }
  // Integer range excludes its upper end; real range includes both ends.
  int range(int lo, int hi_exclusive) {
    if (hi_exclusive <= lo) return lo;
    const auto span = static_cast<std::uint32_t>(hi_exclusive - lo);
    return lo + static_cast<int>(next() % span);
  }
  float real(float lo, float hi) { return lo + (hi - lo) * (static_cast<float>(next() >> 8) / 16777215.0f); }

 private:
  std::uint32_t next() {  // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t state_ = 12345u;
};

}  // namespace ts
