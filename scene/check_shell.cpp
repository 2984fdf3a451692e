// The scene check of the shell's panels: the exit dialog waits off screen on every screen with
// both buttons bound, each progress overlay has its panel and bar and starts hidden, the first
// entrance has its once-only overlay, the gate has a hidden panel, a keypad and a close button,
// and the music object keeps itself the only one.
#include <string>

#include "platform/render/ui.h"
#include "scene/check_parts.h"
#include "scene/screens.h"
#include "shell/bg_sound_controller.h"
#include "shell/exit_boxes.h"
#include "shell/exit_dialog.h"
#include "shell/parental_gate.h"

namespace ts::scene::check {

namespace {

// Whether `o` shows on every screen: it and every parent up to its root are switched on, and
// that root is none of the screens.
bool on_every_screen(const eng::Object& o) {
  const eng::Object* p = &o;
  for (; p->parent(); p = p->parent())
    if (!p->active_self()) return false;
  for (std::string_view screen : {kMenuRoot, kLoadingRoot, kEntranceRoot, kClothRoot, kBeachRoot, kUnderwaterRoot})
    if (p->name() == screen) return false;
  return p->active_self();
}

template <class Box>
void check_overlay(const Report& r, eng::World& w, std::string_view root_name) {
  Box* box = first_of<Box>(w);
  const std::string name(Box::kTypeName);
  if (!box) return r.miss("no " + name + " overlay");
  if (!root_named(w, root_name) || !below(box->object(), *root_named(w, root_name)))
    r.miss(name + " is not under " + std::string(root_name));
  eng::Object* panel = box->loadingScene.get();
  if (!panel || !below(*panel, box->object())) r.miss(name + ".loadingScene is not a panel of its overlay");
  if (panel && panel->active_self()) r.miss(name + ".loadingScene is shown at start");
  if (!box->bar || box->bar->fill != eng::Image::Fill::Horizontal)
    r.miss(name + ".bar is not a horizontally filled picture");
}

}  // namespace

void check_shell(std::vector<std::string>& out, eng::World& w) {
  const Report r{out, "shell"};
  if (ExitDialog* d = first_of<ExitDialog>(w)) {
    if (!on_every_screen(d->object())) r.miss("the exit dialog is not on every screen");
    if (d->object().local_position().x != ExitDialog::kOut.x) r.miss("the exit dialog does not start off screen");
    if (!d->Btn_Canvas) r.miss("ExitDialog.Btn_Canvas is not set");
    if (!d->PrivacyCanvas) r.miss("ExitDialog.PrivacyCanvas is not set");
    for (std::string_view op : {"BtnYes", "BtnNo"})
      if (!bound(d->object(), op, ExitDialog::kTypeName)) r.miss("no button bound to ExitDialog." + std::string(op));
  } else {
    r.miss("no ExitDialog");
  }

  // The switches' overlays live beside the screens; the once-only one in the entrance.
  check_overlay<ExitBox2>(r, w, "canvas2");
  check_overlay<ExitBox3>(r, w, "canvas3");
  check_overlay<ExitBox1>(r, w, kEntranceRoot);

  if (ParentalGate* g = first_of<ParentalGate>(w)) {
    if (!on_every_screen(g->object())) r.miss("the parental gate is not on every screen");
    if (!g->Panel || g->Panel->active_self()) r.miss("the gate's panel is missing or shown at start");
    int keys = 0;
    for (const auto& k : g->Keys)
      if (k && k->object().get_in_children_first<eng::Text>(true)) ++keys;
    if (keys < 10) r.miss("the gate's keypad has " + std::to_string(keys) + " keys with a digit, not 10");
    if (!g->CloseBtn || !bound(g->CloseBtn->object(), "CloseClick", ParentalGate::kTypeName))
      r.miss("the gate's close button is not bound to ParentalGate.CloseClick");
  } else {
    r.miss("no ParentalGate");
  }

  eng::Object* music = root_named(w, kMusicObject);
  if (music && !music->get<BgSoundController>()) r.miss("BGSound has no BgSoundController");
}

}  // namespace ts::scene::check
