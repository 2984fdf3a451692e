// The prop drag family: press, carry and release of a prop, one class per group of props
// (CRTP over a traits struct; the members are in obj_drags.h).
//
// A press records the grip, clears the area's camera lock, switches the prop's collectable on,
// gives it a kinematic body, moves it under the area container and raises it to the carried
// sorting order. Carrying follows the pointer at depth 0 while `Dragging_Bool` is true. The
// release opens the lock again and, unless a collectable took the prop meanwhile, runs the
// member's drop table, made of the building blocks below.
//
// A collectable that attaches the prop to a character clears `Dragging_Bool`, so the release
// leaves it there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

#include "common/carried_prop.h"
#include "common/names.h"
#include "common/scene_util.h"
#include "common/sound.h"
#include "common/camera_locks.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

inline constexpr std::string_view kPickUpSound = "DownSound";
inline constexpr std::string_view kReleaseSound = "UpSound";
inline constexpr float kRestoreScaleSecondsProp = 0.2f;  // OnEnableFalse's scale back

// When a member plays the pick-up sound "DownSound": second step of the press, last, never.
enum class PickUpSound { None, Second, Last };
// When a member plays the release sound "UpSound": at every release, only when its drop table
// ran, never.
enum class ReleaseSound { None, Always, WhenTableRan };

// Traits, named fields: `Controller` (the area controller class), `Lock` (the camera lock
// holder), `Collectable` (the member's collectable class, void: none), `container` (name of the
// area container the press moves the prop under), `press_sets_dragging`, `carried_order`,
// `floor_y` (local y of the floor line), `pick_up_sound`, `release_sound`. A member without a
// collectable runs its drop table at every release.
template <class Self, class Traits>
class ObjDrag : public ObjDragCore {
 public:
  using Controller = typename Traits::Controller;
  using Lock = typename Traits::Lock;
  using Collectable = typename Traits::Collectable;
  static constexpr bool kAlwaysRunsTable = std::is_void_v<Collectable>;
  static constexpr CamPanBounds kPan = Lock::kBounds;  // where releases stay in reach

  void start() override;
  // A press on the open roster's card is the card's, even where this prop lies behind it.
  void pointer_down() override {
    refused_ = covered_by_roster();
    if (!refused_) press();
  }
  void pointer_drag() override {
    if (!refused_) carry();
  }
  void pointer_up() override {
    if (!refused_) release();
    refused_ = false;
  }
  // A prop taken out of play while held (eaten, its drag removed, deactivated) gets no release:
  // open the lock here so the camera does not stay stuck, but not for the rest of that press.
  void on_disable() override;

  void press();
  void carry();
  void release();

  // Called by the scene's animations by name: the prop can no longer be picked up.
  void OnEnableFalse();
  bool receive(std::string_view op, std::optional<int> arg) override;

  // ---- building blocks of the drop tables ----
  // The collectable off, its `onetime` true, the prop out of `Picked_Items`.
  void collectable_release();
  // Collectable release, body destroyed, a jump to `end`; the sorting order goes back to
  // `Sort` when it lands (or at once), then `landed` runs.
  void hop_to(eng::Vec3 end, float height, float seconds, bool order_at_once = false,
              std::function<void()> landed = {});
  // A landing hop to (x, height, 0) under the area container.
  void landing_hop(float height, float jump_height, float seconds, std::function<void()> landed = {});
  // Body destroyed, set at once onto the local point (kept in reach and off the buttons).
  void set_down(eng::Vec3 local);
  // Collectable release, set down onto (x, floor line, 0) at `Sort`.
  void floor_drop();

  // The prop's collectable of this member, or null.
  auto* collectable() const {
    if constexpr (std::is_void_v<Collectable>) {
      return static_cast<eng::Behaviour*>(nullptr);
    } else {
      return object().template get<Collectable>();
    }
  }

 protected:
  // ---- hooks: a member overrides the ones it needs ----
  // In the press, right after the grip is taken (where the pick-up sound "Second" plays).
  virtual void press_after_sound() {}
  // At the end of the press, after the carried order is set (before the "Last" pick-up sound).
  virtual void press_extra() {}
  // On every carrying frame while the prop is free: false leaves the prop where it is.
  virtual bool carry_allowed() const { return true; }
  // In the release, after the lock opens and before the drop table is chosen.
  virtual void release_before_table() {}
  // In the release, when the prop is free (always, for members without a collectable): where
  // the prop comes to rest. The default sets it onto the floor line.
  virtual void drop_table() { floor_drop(); }

  void destroy_body();

 private:
  bool covered_by_roster() const;
  bool refused_ = false;  // the press under way belongs to the roster's card
};

}  // namespace ts
