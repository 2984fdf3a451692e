// Icon slots: a rounded tile that shows the downloaded icon, with a small "Ad" tag as its first
// child. The image panel: a full-screen shade that waits far off screen, the picture on a card,
// a close button and a button that leads (through the parental gate) to the promoted app.
#include "scene/promo_panels.h"

#include "characters/puppet.h"
#include "platform/render/ui.h"
#include "promo/image_panel.h"
#include "promo/promo_settings.h"
#include "promo/server_icon_ad.h"
#include "promo/ts_icon_ads.h"
#include "scene/art.h"

namespace ts::scene {

namespace {

constexpr float kSlotSize = 130;   // reference pixels
constexpr float kEdgeGap = 100;    // from the screen's left edge to a menu slot's centre
constexpr float kSlotYs[] = {130, -50};
constexpr int kMenuIds[] = {1, 2};  // the server ids the menu's slots show
constexpr int kPopupId = 3;
constexpr eng::Color kInk = art::rgb(40, 60, 110);
constexpr eng::Color kWhite = art::rgb(255, 255, 255);

// A slot: the image (with the button) that TSIconAds shows, its "Ad" tag waiting inactive.
eng::Object& icon_slot(Builder& b, eng::Object& parent, const std::string& name, float x, float y, int id) {
  Node slot = b.button(name, parent, {.x = x, .y = y, .size = kSlotSize});
  slot->get<eng::Image>()->sprite = nullptr;
  TSIconAds& ads = slot.add<TSIconAds>();
  ads.indexOfAd = id;
  Node tag = b.image("AdTag", slot, {.x = 42, .y = -52, .w = 56, .h = 30, .picture = panel_picture("AdTag", 0.56f, 0.3f, art::rgb(255, 250, 235), art::rgb(255, 190, 60)), .raycast = false});
  b.text("Label", tag, {.y = 1, .w = 56, .h = 30, .text = "Ad", .font_size = 18, .color = kInk, .bold = true});
  tag.active(false);
  return slot;
}

eng::Object& image_panel(Builder& b, const AreaParts& underwater) {
  Node canvas = b.canvas("ImageAdCanvas", *underwater.root, 60);
  ShowImage& show = canvas.add<ShowImage>();
  Node panel = b.image("ImageAdPanel", canvas, {.w = 1200, .h = 800, .color = art::rgb(20, 40, 80, 170)});
  panel.at(ShowImage::kRest);
  b.image("Picture", panel, {.y = 20, .w = 840, .h = 560, .color = kWhite, .raycast = false});
  b.button("ImageAdCloseBtn", panel, {.x = 480, .y = 320, .size = 100, .face = button_face(art::rgb(255, 140, 120)), .icon = art::emoji("✖️", "✖️", 1),
                               .icon_scale = 0.5f, .target = &canvas.get(), .component = std::string(ShowImage::kTypeName), .op = "crossbutton"});
  b.button("ImageAdGetBtn", panel, {.x = 0, .y = -320, .size = 110, .face = button_face(art::rgb(90, 200, 90)), .icon = art::emoji("⬇️", "⬇️", 1),
                             .icon_scale = 0.55f, .target = &canvas.get(), .component = std::string(ShowImage::kTypeName), .op = "addbutton"});
  show.imageToDisplay = panel->ref();
  if (underwater.canvas) {
    if (eng::Object* roster = child_path(*underwater.canvas, "RosterBtn")) show.CharBtn = roster->ref();
    if (eng::Object* back = child_path(*underwater.canvas, "BeachBtn")) show.BackBtn = back->ref();
  }
  if (underwater.container) show.UnderWaterController = underwater.container->ref();
  show.ShowAfterShownSeconds = 1;
  return canvas;
}

}  // namespace

PromoPanels build_promo_panels(Builder& b, eng::Object& icons, eng::Object* exit_dialog, const AreaParts& underwater) {
  PromoPanels p;
  ServerIconAD* server = icons.get<ServerIconAD>();
  if (server) server->fetchURL = promo_settings().icon_list_url;
  LoadImage& loader = icons.add<LoadImage>();
  loader.serverAddress = promo_settings().image_ad_url;

  Node left = b.ui("MenuIcons", icons, 0, 0, 1, 1);
  left.add<ScaleIcons>();
  p.menu_icons = &left.get();
  for (std::size_t i = 0; i < std::size(kMenuIds); ++i) {
    eng::Object& slot = icon_slot(b, left, "IconSlot" + std::to_string(i + 1), kEdgeGap, kSlotYs[i], kMenuIds[i]);
    if (server) server->iconsPlacements[i] = slot.ref();
  }
  if (exit_dialog) {
    p.popup_icon = &icon_slot(b, *exit_dialog, "PopupIconSlot", 0, -290, kPopupId);
    if (server) server->iconsPlacements[2] = p.popup_icon->ref();
  }
  p.image_canvas = &image_panel(b, underwater);
  return p;
}

void set_promo_addresses(std::string icon_list_url, std::string image_ad_url) {
  promo_settings() = {std::move(icon_list_url), std::move(image_ad_url)};
}

void add_promo_state(eng::World& world, eng::StateMap& out) {
  if (ServerIconAD* ads = ServerIconAD::serverAdInstance.get()) {
    out.emplace_back("ServerIconAD.adsFetched", ads->adsFetched);
    out.emplace_back("ServerIconAD.records", static_cast<int>(ads->fetchedAds.size()));
    out.emplace_back("ServerIconAD.ready", static_cast<int>(ads->ready_count()));
  }
  for (const TSIconAds* slot : world.find_components<TSIconAds>(true))
    out.emplace_back(slot->object().name() + ".showingAd", slot->showingAd);
  for (const ShowImage* panel : world.find_components<ShowImage>(true)) out.emplace_back("ShowImage.open", panel->open());
}

}  // namespace ts::scene
