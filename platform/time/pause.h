// The one owner of the game's freeze. Every panel that freezes the game (a prompt, a gate, a
// full-screen picture or ad) adds its own reason when it opens and removes it when it closes.
// While any reason holds, the time scale is 0 and the game's audio is paused; when the last
// one goes, the time scale is 1 and the audio plays on. Reasons overlap freely, so panels
// opened over each other unfreeze only when the last of them closes.
//
// While frozen the world gives presses to UI buttons only and delivers no drags, so nothing
// behind a panel can be picked up or carried; a release still reaches what was pressed before.
// A freezing panel lies on a full-screen backdrop picture, which covers the buttons behind it.
// A panel that moves while frozen animates on real time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Audio;
class Clock;

class PauseArbiter {
 public:
  PauseArbiter(Clock& clock, Audio& audio) : clock_(clock), audio_(audio) {}

  // Adding a reason that holds already, or removing one that does not, changes nothing.
  void add(std::string_view reason);
  void remove(std::string_view reason);

  // The host holds the game's audio while its window is out of focus. That pauses no time;
  // audio plays again only when neither a hold nor a freeze is left.
  void hold_audio(bool held);
  bool audio_held() const { return audio_held_; }

  bool frozen() const { return !reasons_.empty(); }
  bool holds(std::string_view reason) const;
  const std::vector<std::string>& reasons() const { return reasons_; }  // oldest first

 private:
  void apply();

  Clock& clock_;
  Audio& audio_;
  std::vector<std::string> reasons_;
  bool audio_held_ = false;
};

}  // namespace eng
