#include "characters/chrctr_drags.h"

#include <array>

#include "common/sound.h"
#include "platform/audio/audio.h"
#include "platform/tween/tween.h"
#include "props/boat_anims.h"

namespace ts {

namespace {
// Names of props that a beach character may be carrying; such a character does not sit at the
// drums.
constexpr std::array<std::string_view, 5> kCarriedPropNames = {"Guitar", "Collecter", "Metal", "Organic", "Ball"};

bool holds_prop(const eng::Object& obj) {
  if (!obj.active_in_hierarchy()) return false;
  for (std::string_view n : kCarriedPropNames)
    if (obj.name() == n) return true;
  for (const auto& ch : obj.children())
    if (holds_prop(*ch)) return true;
  return false;
}
}  // namespace

void BeachScene_ChrctrDrag::start() {
  ChrctrDrag::start();
  Guitar = false;
}

// A character picked up while it is still hopping into its place stops there: the rest of
// that landing (its spot local to a seat, the swim ring, the drum) no longer applies.
void BeachScene_ChrctrDrag::pick_up_clear_flags() {
  Guitar = false;
  BoatAnims::leave_deck(object());
  for (std::uint64_t id : landing_tweens_) world().tweens().kill(id);
  landing_tweens_.clear();
}

void BeachScene_ChrctrDrag::pick_up_leave_seat() {
  eng::Object& me = object();
  if (!me.parent() || me.parent()->name() != beach_chrctr::kDrumSeat) return;
  if (auto* anim = me.get<eng::Animator>()) anim->set_bool(kDrumPose, false);
  if (eng::AudioSource* drum = sound_source(world(), beach_chrctr::kDrumSound)) drum->stop();
}

void BeachScene_ChrctrDrag::pick_up_straighten() { object().set_local_euler({0, 0, 0}); }

void BeachScene_ChrctrDrag::pick_up_look_at_hierarchy() {
  eng::Object& me = object();
  if (holds_prop(me)) Guitar = true;
  if (me.child_count() == 0) return;
  if (eng::Object* last = me.child(me.child_count() - 1))
    if (auto* sprite = last->get<eng::SpriteRenderer>()) sprite->set_enabled(false);
}

// The family's shared code, compiled once for every member.
template class ChrctrDrag<Entrance_ChrctrDrag, EntranceDragTraits>;
template class ChrctrDrag<ClothCScene_ChrctrDrag, ClothDragTraits>;
template class ChrctrDrag<UW_ChrctrDrag, UnderWaterDragTraits>;
template class ChrctrDrag<BeachScene_ChrctrDrag, BeachDragTraits>;
}  // namespace ts
