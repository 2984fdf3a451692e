// PLACEHOLDER: replaced by the UI implementation.
#include "platform/render/ui.h"
namespace eng {
void Button::click() {}
bool ui_screen_rect(const World&, const Object&, ScreenRect&) { return false; }
Button* ui_button_at(World&, Vec3) { return nullptr; }
}  // namespace eng
