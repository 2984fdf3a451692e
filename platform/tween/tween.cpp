// PLACEHOLDER: replaced by the tween implementation.
#include "platform/tween/tween.h"
#include "platform/scene/object.h"
namespace eng {
Tween& TweenManager::add(Object& obj, TweenProperty prop, float duration) {
  auto t = std::make_unique<Tween>();
  t->target_ = obj.ref(); t->property_ = prop; t->duration_ = duration; t->id_ = next_id_++;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}
Tween& TweenManager::move(Object& o, Vec3, float d) { return add(o, TweenProperty::Position, d); }
Tween& TweenManager::move_axis(Object& o, Axis, float, float d) { return add(o, TweenProperty::Position, d); }
Tween& TweenManager::local_move(Object& o, Vec3, float d) { return add(o, TweenProperty::LocalPosition, d); }
Tween& TweenManager::local_move_axis(Object& o, Axis, float, float d) { return add(o, TweenProperty::LocalPosition, d); }
Tween& TweenManager::scale(Object& o, Vec3, float d) { return add(o, TweenProperty::Scale, d); }
Tween& TweenManager::scale_axis(Object& o, Axis, float, float d) { return add(o, TweenProperty::Scale, d); }
Tween& TweenManager::local_rotate(Object& o, Vec3, float d, RotateMode) { return add(o, TweenProperty::LocalRotation, d); }
Tween& TweenManager::rotate(Object& o, Vec3, float d, RotateMode) { return add(o, TweenProperty::Rotation, d); }
Tween& TweenManager::local_jump(Object& o, Vec3, float, int, float d) { return add(o, TweenProperty::LocalJump, d); }
Tween& TweenManager::jump(Object& o, Vec3, float, int, float d) { return add(o, TweenProperty::Jump, d); }
int TweenManager::kill(const Object&) { return 0; }
bool TweenManager::is_tweening(const Object&) const { return false; }
std::size_t TweenManager::count() const { return tweens_.size(); }
std::uint64_t TweenManager::ping_pong_rotate(Object&, Axis, float, float) { return 0; }
int TweenManager::cancel_ping_pong(const Object&) { return 0; }
void TweenManager::tick(float, float) {}
}  // namespace eng
