// Icon slots. `TSIconAds` keeps its slot invisible and deaf to taps until the icon list is here
// and the icon of the record with its `indexOfAd` is ready, then shows that icon; a tap asks
// the parental gate to open the advertised app's store page. While waiting it searches once a
// second (each search looks half a second after it starts), in game time, so a frozen game
// shows nothing new. Showing is final for the slot's life.
//
// `ScaleIcons` sizes its object with the camera's view each time it is enabled and pins it to
// the left edge of the screen; the slots under it sit to its right.
#pragma once

#include <cstddef>

#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ts {

class TSIconAds : public eng::Behaviour {
  ENG_COMPONENT(TSIconAds)
 public:
  static constexpr float kSearchEvery = 1;    // seconds of game time
  static constexpr float kSearchDelay = 0.5f;

  int indexOfAd = 0;       // the server id of the record this slot shows
  bool showingAd = false;  // the slot shows its icon

  void onclick();
  void ShowAdIcon();
  std::size_t shown_index() const { return tempIndex; }

  void on_enable() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  eng::Routine CheckForIconAd();
  eng::Routine WaitForAdsToBeFetched();
  void set_shown(bool on);

  std::size_t tempIndex = 0;
  bool listening_ = false;  // onclick is on the button (once, however often the icon is shown)
};

class ScaleIcons : public eng::Behaviour {
  ENG_COMPONENT(ScaleIcons)
 public:
  // The scale per unit of the camera's orthographic size: 1 at the screens' own camera size.
  static constexpr float kScalePerOrthoSize = 1 / 3.2f;

  void on_enable() override;
};

}  // namespace ts
