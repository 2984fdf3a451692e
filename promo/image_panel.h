// The internet image panel. `LoadImage` asks the image-ad server, once when it starts and only
// if online, for a picture, the address it leads to and a yes/no switch, and leaves the answers
// in GameManager. `ShowImage` slides the panel in over the underwater world when all three are
// there and the switch is exactly "true", freezing the game while it is open; its close button
// slides it out, its other button also asks the parental gate to open the address.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

class LoadImage : public eng::Behaviour {
  ENG_COMPONENT(LoadImage)
 public:
  static constexpr std::string_view kPicturePath = "/pavo-ads/api/getAdImg?id=1";
  static constexpr std::string_view kLinkPath = "/pavo-ads/api/getAdPs?id=1";
  static constexpr std::string_view kStatusPath = "/pavo-ads/api/getAdStatus?id=1";
  static constexpr std::size_t kMaxLinkLength = 2048;

  std::string serverAddress;  // the image-ad server; empty: no panel this run

  void start() override;

 private:
  eng::Routine Picture();
  eng::Routine Link();
  eng::Routine Switch();
  std::string address(std::string_view path) const;

  std::string WebUrl;  // the picture's address
};

class ShowImage : public eng::Behaviour {
  ENG_COMPONENT(ShowImage)
 public:
  static constexpr std::string_view kPauseReason = "ShowImage";
  static constexpr eng::Vec3 kRest{-11112.95f, -1.66f, 1};  // off screen, after closing
  static constexpr float kDelay = 0.2f;                      // seconds before either slide
  static constexpr float kInSeconds = 0.3f;
  static constexpr float kOutSeconds = 0.7f;

  eng::Ref<eng::Object> imageToDisplay;       // the panel; its first child shows the picture
  eng::Ref<eng::Object> CharBtn;              // hidden while the panel is open
  eng::Ref<eng::Object> BackBtn;              // hidden while the panel is open
  eng::Ref<eng::Object> UnderWaterController; // deactivated while the panel is open
  // When 0 or more: showimage is called this many seconds after the panel's area is first
  // shown in a run (the scene's way of offering the panel); below 0 only controls call it.
  float ShowAfterShownSeconds = -1;

  void showimage();
  void crossbutton();
  void addbutton();
  bool open() const { return open_; }

  void on_enable() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void close();

  bool open_ = false;        // slid in (or sliding) and not yet closed
  bool offered_ = false;     // ShowAfterShownSeconds has been used this run
};

}  // namespace ts
