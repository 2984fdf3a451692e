/*
 * Fetches a picture, a link and a switch into GameManager, and slides a panel in and out according
 * to them. Nothing announces that the answers have arrived: showimage reads what is there when it
 * is called, and a call that comes too early is treated like a switch that is off. While open_ is
 * set, the panel owns a back handler and may hold a pause; close() and on_destroy() both give
 * these up.
 */
#include "promo/image_panel.h"

#include "common/back_key.h"
#include "common/game_manager.h"
#include "common/outbound_link.h"
#include "common/scene_util.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/net/url.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"

namespace ts {

// ---- LoadImage ----------------------------------------------------------------------------

std::string LoadImage::address(std::string_view path) const {
  // The path constants start with a slash, so "host/" is cut to "host" first.
  std::string base = serverAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(path);
}

void LoadImage::start() {
  if (serverAddress.empty()) {
    world().log().info("image ad: no server address, no panel this run");
    return;
  }
  // Each request has its own routine: one that fails returns alone and leaves its GameManager
  // fields as they were.
  start_routine(Picture());
  start_routine(Link());
  start_routine(Switch());
}

eng::Routine LoadImage::Picture() {
  if (!world().reachability().online()) co_return;
  WebUrl = address(kPicturePath);
  eng::net::Request req = world().http().get(WebUrl, eng::net::BodyKind::Image);
  co_await eng::wait_for(req);
  const eng::net::Response& r = req.response();
  // A picture that did not come leaves the texture empty, so the panel never opens broken.
  if (!r.ok() || !r.image) {
    world().log().warn("image ad: picture: " + r.describe());
    co_return;
  }
  GameManager::Instance().texture = r.image;
}

eng::Routine LoadImage::Link() {
  if (!world().reachability().online()) co_return;
  eng::net::Request req = world().http().get(address(kLinkPath), eng::net::BodyKind::Text);
  co_await eng::wait_for(req);
  const eng::net::Response& r = req.response();
  eng::Log& log = world().log();
  if (!r.ok()) {
    log.warn("image ad: link: " + r.describe());
    co_return;
  }
  // An address the gate could not open, or one that is too long, counts as no answer.
  if (!r.body.empty() && (r.body.size() > kMaxLinkLength || !eng::net::is_web_address(r.body))) {
    log.warn("image ad: link: not a web address, not kept");
    co_return;
  }
  // An empty body also gets here. link_answered tells that case from no answer: the panel may
  // open, and addbutton then closes it without asking the gate.
  GameManager& gm = GameManager::Instance();
  gm.link = r.body;
  gm.link_answered = true;
  log.info("image ad: link: " + r.body);
}

eng::Routine LoadImage::Switch() {
  if (!world().reachability().online()) co_return;
  eng::net::Request req = world().http().get(address(kStatusPath), eng::net::BodyKind::Text);
  co_await eng::wait_for(req);
  const eng::net::Response& r = req.response();
  if (!r.ok()) {
    world().log().warn("image ad: switch: " + r.describe());
    co_return;
  }
  world().log().info("image ad: switch: " + r.body.substr(0, 64));
  // Stored whole, unlike the log line. showimage compares it exactly, so "True" or "true" with a
  // trailing newline counts as off.
  GameManager::Instance().boolyesno = r.body;
}

// ---- ShowImage ----------------------------------------------------------------------------

void ShowImage::on_enable() {
  if (ShowAfterShownSeconds < 0 || offered_) return;
  // Not reset when the component is enabled again, so the offer is made once. A delay of 0 passes
  // the check above; the default of -1 does not.
  offered_ = true;
  invoke("showimage", ShowAfterShownSeconds);
}

void ShowImage::showimage() {
  eng::World& w = world();
  w.log().info("inside the function");
  set_active(imageToDisplay, true);
  GameManager& gm = GameManager::Instance();
  // A repeated call must stop here: going on would push a second back handler and restart the
  // slide, or, if the switch had changed, lift the pause under an open panel.
  if (open_) return;
  if (gm.boolyesno == "true" && gm.link_answered && gm.texture) {
    w.log().info("image ad: " + gm.boolyesno + " " + gm.link + " " + std::to_string(gm.texture->width) + "x" +
                 std::to_string(gm.texture->height));
    set_active(CharBtn, false);
    set_active(BackBtn, false);
    eng::Object* panel = imageToDisplay.get();
    if (!panel) return;
    // The sprite measures pixels / 100, so a 640x320 picture becomes 6.4 by 3.2. Without a child
    // or an Image on it, the panel still opens, with no picture set.
    if (!panel->children().empty())
      if (auto* image = panel->children().front()->get<eng::Image>())
        image->sprite = eng::Picture::make_texture("ImageAd", gm.texture, static_cast<float>(gm.texture->width) / 100,
                                                   static_cast<float>(gm.texture->height) / 100);
    // Set before the slide starts, so the panel already counts as open during the delay and can be
    // closed then.
    open_ = true;
    push_back_handler(w, static_cast<const eng::Component*>(this), [this] { crossbutton(); });
    // A slide-out from a recent close may still be running, for up to 0.9 s (0.2 delay + 0.7), and
    // would write the same position.
    w.tweens().kill(*panel);
    w.tweens()
        .local_move_x(*panel, 0, kInSeconds)
        .delay(kDelay)
        .ease(eng::Ease::OutBack)
        .on_complete([self = ref<ShowImage>()] {
          // Reached about 0.5 s after opening (0.2 delay + 0.3 slide). The tween belongs to the
          // panel object, which can outlive this component, hence the check of s.
          ShowImage* s = self.get();
          if (!s || !s->open_) return;
          set_active(s->UnderWaterController, false);
          s->world().pause().add(kPauseReason);
        });
    return;
  }
  set_active(CharBtn, true);
  set_active(BackBtn, true);
  set_active(UnderWaterController, true);
  w.pause().remove(kPauseReason);
}

// Also valid in mid-slide: closing 0.3 s after opening kills the slide-in before its completion
// action, so the pause is not added afterwards.
void ShowImage::close() {
  eng::World& w = world();
  open_ = false;
  remove_back_handler(w, static_cast<const eng::Component*>(this));
  if (eng::Object* panel = imageToDisplay.get()) {
    w.tweens().kill(*panel);
    // Writes all three axes, whereas the slide-in writes only x; y and z keep their kRest values
    // when the panel opens again.
    w.tweens().local_move(*panel, kRest, kOutSeconds).delay(kDelay).ease(eng::Ease::OutBack);
  }
  w.pause().remove(kPauseReason);
}

void ShowImage::crossbutton() {
  close();
  set_active(CharBtn, true);
  set_active(BackBtn, true);
  set_active(UnderWaterController, true);
}

void ShowImage::addbutton() {
  // Closing comes first, so this panel's pause is lifted before the gate asks. The gate's result
  // is not used: the controls return either way.
  close();
  const std::string link = GameManager::Instance().link;
  if (!link.empty()) ask_to_open(world(), link);
  set_active(CharBtn, true);
  set_active(BackBtn, true);
  set_active(UnderWaterController, true);
}

// Releases what would outlast the component: the back handler's callback holds a raw this, and the
// pause would otherwise stay under kPauseReason.
void ShowImage::on_destroy() {
  if (open_) {
    remove_back_handler(world(), static_cast<const eng::Component*>(this));
    world().pause().remove(kPauseReason);
  }
}

bool ShowImage::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ShowImage> ops[] = {
      {"showimage", &ShowImage::showimage},
      {"crossbutton", &ShowImage::crossbutton},
      {"addbutton", &ShowImage::addbutton},
  };
  // Names not in the table fall through to Behaviour::receive.
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
