// The four area controllers: entrance, wardrobe, beach and underwater world. Each adds its
// roots, navigation operations and own fields to the shared controller.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "areas/area_controller.h"
#include "common/camera_locks.h"
#include "platform/render/picture.h"
#include "platform/time/routine.h"

namespace ts {

// Each member's settings; the fields are described at AreaController.
struct EntranceAreaTraits {
  static constexpr std::string_view container = kEntranceContainer;
  static constexpr int stride = 43;
};
struct ClothAreaTraits {
  static constexpr std::string_view container = kClothContainer;
  static constexpr int stride = 42;
};
struct BeachAreaTraits {
  static constexpr std::string_view container = kBeachContainer;
  static constexpr int stride = 42;
};
struct UnderWaterAreaTraits {
  static constexpr std::string_view container = kUnderWaterContainer;
  static constexpr int stride = 42;
};

class EntranceObj : public AreaController<EntranceObj, EntranceAreaTraits> {
  ENG_COMPONENT(EntranceObj)
 public:
  eng::Ref<eng::Object> EntranceScene;
  eng::Ref<eng::Object> BeachScene;
  eng::Ref<eng::Object> MainmenuScene;
  eng::Ref<eng::Object> canvas3;     // the entrance-to-beach progress overlay
  eng::Ref<eng::Object> IconCanvas;  // the icon-ad canvas, shown again on the way to the menu

  void BeachClick();
  void MainClick();

  bool receive(std::string_view op, std::optional<int> arg) override;
};

class ClothCSceneObj : public AreaController<ClothCSceneObj, ClothAreaTraits> {
  ENG_COMPONENT(ClothCSceneObj)
 public:
  std::vector<eng::Ref<eng::Object>> All_Pants;   // trousers still on display
  std::vector<eng::Ref<eng::Object>> All_Shirts;  // shirts still on display
  std::int32_t pantCount = 0;
  std::int32_t shirtCount = 0;
  std::vector<eng::PictureRef> Folded_Pants;
  std::vector<eng::PictureRef> Folded_Shirts;
  std::vector<eng::PictureRef> Open_Pants;
  std::vector<eng::PictureRef> Open_Shirts;
  eng::Ref<eng::Object> BeachScene;
  eng::Ref<eng::Object> ClothScene;

  void BeachClick();
  // The display's arrows: the next or the previous garment, wrapping round.
  void ShirtDown();
  void ShirtsUp();
  void PantDown();
  void PantsUp();

  bool receive(std::string_view op, std::optional<int> arg) override;

 protected:
  void setup_start_values() override;
};

class BeachSceneObj : public AreaController<BeachSceneObj, BeachAreaTraits> {
  ENG_COMPONENT(BeachSceneObj)
 public:
  std::vector<std::string> Drum_sound;    // clip names
  std::vector<std::string> Guitar_sound;  // clip names
  eng::Ref<eng::Object> BeachScene;
  eng::Ref<eng::Object> UnderwaterScene;
  eng::Ref<eng::Object> ClothScene;
  eng::Ref<eng::Object> EntranceScene;
  eng::Ref<eng::Object> inst;    // the vending machine's outlet
  eng::Ref<eng::Object> clouds;  // the cloud band
  std::vector<eng::Ref<eng::Object>> iceCream;  // templates the vending machine copies
  bool MusicBool = true;  // true: the music is off and the next press starts it
  eng::Ref<eng::Object> RateUs;   // the rating prompt
  eng::Ref<eng::Object> canvas2;  // the beach-to-wardrobe progress overlay

  static constexpr float kCloudEndX = 106.7f;
  static constexpr float kCloudSpeed = 0.2f;  // units per second

  // Where a new ice cream jumps to from the outlet, local to "BeachController".
  static constexpr eng::Vec3 kIceCreamSpot{-68.78f, -2.51f, 0};
  static constexpr float kIceCreamJumpHeight = 1;
  static constexpr float kIceCreamJumpSeconds = 0.4f;
  static constexpr std::string_view kMusicSound = "MusicSound";
  static constexpr std::string_view kIceCreamName = "Eat";  // what food is known by
  static constexpr std::string_view kRatePause = "RateUs";  // the prompt's reason to freeze

  void ClothClick();
  void UnderWaterClick();
  void EntranceClick();
  // The rating prompt's check before the way back to the entrance.
  void RateCheck();
  // The vending machine: a new ice cream from a random template, every touch.
  void VendingTouch();
  // The music system: on, off, on again from the start.
  void MusicPlay();
  // The rating prompt's buttons: rate now (never asked again), or later (asked next time).
  void RateBtn();
  void LaterBtn();

  bool receive(std::string_view op, std::optional<int> arg) override;

 protected:
  void setup_orientation_extra() override;
  void setup_start_values() override;
  void setup_after_layers() override;

 private:
  // Hides the rating prompt and lifts its freeze and its back-key answer.
  void close_prompt();
};

class UnderWaterObj : public AreaController<UnderWaterObj, UnderWaterAreaTraits> {
  ENG_COMPONENT(UnderWaterObj)
 public:
  static constexpr std::string_view kMermaid1Sound = "Mermaid1Sound";
  static constexpr std::string_view kMermaid2Sound = "Mermaid2Sound";

  eng::Ref<eng::Object> BeachScene;
  eng::Ref<eng::Object> UnderwaterScene;
  eng::Ref<eng::Object> Mermaid_Par1;
  eng::Ref<eng::Object> Mermaid_Par2;
  bool Mermaid_bool1 = true;  // true: that mermaid is silent and the next press starts her
  bool Mermaid_bool2 = true;

  void BeachBtnClick();
  // Closes the roster without looking at Pop first.
  void PopChrctr_Down();
  // The mermaids: each touch starts or silences her song and effects (areas/underwater_ops.cpp).
  void MermaidClick1();
  void MermaidClick2();

  bool receive(std::string_view op, std::optional<int> arg) override;
  void on_enable() override;

 protected:
  void setup_start_values() override;

 private:
  void toggle_mermaid(bool& silent, const eng::Ref<eng::Object>& par, std::string_view sound);
  eng::Routine resume_mermaids();
};

// What the other families of an area need of it: its controller, its camera lock and the name
// of the container for its free characters and props. Member traits derive from these.
struct AtEntrance {
  using Controller = EntranceObj;
  using Lock = CamEntranceMoveLock;
  static constexpr std::string_view container = kEntranceContainer;
};
struct AtWardrobe {
  using Controller = ClothCSceneObj;
  using Lock = CamClothMoveLock;
  static constexpr std::string_view container = kClothContainer;
};
struct AtBeach {
  using Controller = BeachSceneObj;
  using Lock = CamBeachMoveLock;
  static constexpr std::string_view container = kBeachContainer;
};
struct AtUnderWater {
  using Controller = UnderWaterObj;
  using Lock = CamUnderWaterMoveLock;
  static constexpr std::string_view container = kUnderWaterContainer;
};

extern template class AreaController<EntranceObj, EntranceAreaTraits>;
extern template class AreaController<ClothCSceneObj, ClothAreaTraits>;
extern template class AreaController<BeachSceneObj, BeachAreaTraits>;
extern template class AreaController<UnderWaterObj, UnderWaterAreaTraits>;

}  // namespace ts
