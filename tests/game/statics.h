// The game's process-wide flags and single instances, put back to their start values so that
// each test begins like a fresh run.
#pragma once

#include <string_view>

#include "areas/game_statics.h"
#include "common/statics.h"

namespace ts::test {

// `locks_open`: the camera locks as a started pan leaves them (true), or as before any pan
// component has started (false).
inline void reset_game_statics(bool locks_open = false) {
  struct Reset : ResetStatics {
    bool open;
    explicit Reset(bool o) : open(o) {}
    using ResetStatics::value;
    void value(std::string_view name, bool& field, bool start) {
      field = open && name.ends_with(".CamMove") ? true : start;
    }
  } reset(locks_open);
  visit_game_statics(reset);
}

}  // namespace ts::test
