// UI: canvases and their elements. A canvas's children are laid out in reference pixels of a
// 1200 x 800 view, origin at the centre, y up: each element's local position (through its
// parents up to the canvas) is its centre and its UiRect the size. A canvas hides everything
// under it while its component is disabled. Canvases draw over the world, in sort order.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace eng {

class Camera;
class World;

inline constexpr float kUiWidth = 1200;
inline constexpr float kUiHeight = 800;

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  Ref<Camera> render_camera;
  int sort_order = 0;
};

class UiRect : public Component {
  ENG_COMPONENT(UiRect)
 public:
  float width = 100;
  float height = 100;
};

class Image : public Component {
  ENG_COMPONENT(Image)
 public:
  enum class Fill { None, Horizontal };
  PictureRef sprite;  // null: a plain rectangle of `color`
  Color color;
  Fill fill = Fill::None;
  float fill_amount = 1;  // 0..1, used with Fill::Horizontal
  bool raycast_target = true;  // takes presses: covers what lies under it (see ui_button_at)
};

class RawImage : public Component {
  ENG_COMPONENT(RawImage)
 public:
  std::shared_ptr<Texture> texture;
  Color color;
  bool raycast_target = true;  // as Image::raycast_target
};

class Text : public Component {
  ENG_COMPONENT(Text)
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  float font_size = 32;  // reference pixels
  Color color{0.1f, 0.1f, 0.1f, 1};
  Align align = Align::Center;
  bool bold = false;
};

// A click calls each listener: an operation by name on the components of the target object
// whose class is `component` (any class when empty), or a function set in code. A listener
// that nobody on its target takes is logged like an unanswered message; one whose target is
// gone is skipped. A button that is not interactable, or not enabled and active, ignores clicks.
//
// A button takes a press of the pointer only once it has been shown for kButtonSettleSeconds
// of real time: screens put their buttons on the same spots and switch on release, so a quick
// second tap would otherwise land on the next screen's button. A press before that is
// swallowed (it reaches neither the button nor the world behind). Buttons shown before the
// first frame are settled at once; click() itself is not held back.
inline constexpr double kButtonSettleSeconds = 0.3;

class Button : public Component {
  ENG_COMPONENT(Button)
 public:
  struct Listener {
    Ref<Object> target;
    std::string component;
    std::string op;
    std::optional<std::string> text = std::nullopt;  // set: the operation takes this text
  };
  bool interactable = true;
  std::vector<Listener> on_click;
  std::vector<std::function<void()>> on_click_code;

  void click();
  // Whether a press beginning now may go to this button.
  bool settled() const;

  void on_enable() override;

 private:
  double shown_at_ = -kButtonSettleSeconds;  // real time of the last showing
};

// Screen rectangle (viewport pixels, origin bottom left) of a UI element under an enabled
// canvas; false when it is not under one or has no UiRect.
// The element's centre is its local position plus those of its parents up to the canvas, each
// scaled by the parents above it; its size is the UiRect times the scales. The reference view
// (kUiWidth x kUiHeight, centred) is stretched onto world.screen_width() x screen_height().
// Rotations are ignored. Every canvas up the chain must be enabled and the element active.
struct ScreenRect {
  float x, y, w, h;
  bool contains(Vec3 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};
bool ui_screen_rect(const World& world, const Object& element, ScreenRect& out);
// The canvas an element is drawn on (the nearest one up the chain, itself included); null if none.
const Canvas* ui_canvas_of(const Object& element);
// The topmost interactable button under the screen point, on an enabled canvas; null if none.
// Topmost: the highest canvas sort_order, then the latest in hierarchy order. Images and raw
// images with `raycast_target` cover what lies under them (a dialog's panel shields the buttons
// behind it); those on a button or under it belong to that button. A button that is not
// interactable, with its pictures, lets presses through. A point off the screen is on nothing.
Button* ui_button_at(World& world, Vec3 screen);
// Whether the point is over an interactable button or a covering picture: a host that wants
// UI to shield the world from presses asks this before ray casting.
bool ui_covers(const World& world, Vec3 screen);

}  // namespace eng
