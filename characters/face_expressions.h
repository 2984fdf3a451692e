// A character's face answers what happens to it: the eyes blink every few seconds at the
// character's own rhythm, the mouth opens in a wide smile while it is carried, and for a moment
// after it is dressed, fed or given something it beams with happy eyes. Each expression is a
// picture laid over the head, shown by its alpha, so the parts keep their layers and orders as
// the drags set them; the idle poses are the puppet's and stay as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "platform/render/picture.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

inline constexpr float kBlinkSeconds = 0.13f;
inline constexpr float kBlinkEveryMin = 2.4f;  // the rhythm, seconds between blinks, per character
inline constexpr float kBlinkEveryMax = 5.0f;
inline constexpr float kHappySeconds = 1.6f;

class FaceExpressions : public eng::Behaviour {
  ENG_COMPONENT(FaceExpressions)
 public:
  eng::Ref<eng::SpriteMesh> blink, smile, joy;  // the overlays; a missing one is skipped
  // Places a gift lands in (hands, hat, glasses, mouth...): a new child there is a gift.
  std::vector<eng::Ref<eng::Object>> gift_places;
  // Parts whose picture changes when the character is dressed.
  std::vector<eng::Ref<eng::SpriteMesh>> outfit;
  std::uint32_t seed = 1;  // the character's own rhythm

  void start() override;
  void update() override;
  // "Blink": the eyes close now, as at the next beat of the rhythm (an animation event's or a
  // script's cue); the rhythm goes on as before.
  bool receive(std::string_view op, std::optional<int> arg) override;

  bool blinking() const { return t_ < blink_until_; }
  bool happy() const { return t_ < happy_until_; }

 private:
  bool got_something();
  float next_gap();

  std::minstd_rand rng_;
  float period_ = 3;
  double t_ = 0, next_blink_ = 0, blink_until_ = -1, happy_until_ = -1;
  std::vector<std::size_t> gift_counts_;
  std::vector<const void*> outfit_seen_;
};

}  // namespace ts
