// The main menu: a sunny island under a drifting cloud, the rocking logo, the pulsing play
// button, the rate and privacy buttons, the privacy page and the first-run privacy notice.
#include "platform/render/ui.h"
#include "scene/layout.h"
#include "scene/screens.h"
#include "scene/screens_art.h"
#include "scene/scenery.h"
#include "shell/mainmenu.h"

namespace ts::scene {

namespace {

constexpr eng::Color kInk = art::rgb(40, 60, 110);
// Buttons send these names as strings, so each must match an operation that Mainmenu answers to.
// The buttons and menu_ops() share the constants and cannot drift apart.
constexpr std::string_view kPlayOp = "Play", kRateOp = "RateUs", kPrivacyOp = "PrivacyBtnClick", kOkOp = "OKBtnClick";

namespace pic = screens_art;

// The world: sky, sun, sea, an island with palms; then the drifting clouds and a still one.
constexpr SceneryRow kWorld[] = {
    {.name = "Sky", .art = pic::menu_sky, .rect = {-5, -3.3f, 5, 3.3f}, .order = 0},
    {.name = "Sun", .art = pic::menu_sun, .x = 3.7f, .y = 2.25f, .order = 2},
    {.name = "Sea", .art = pic::menu_sea, .rect = {-5, -3.3f, 5, -0.6f}, .order = 4},
    {.name = "Island", .art = pic::menu_island, .rect = {-3.5f, -3.3f, 3.5f, -1.7f}, .order = 6},
    {.glyph = "🌴", .x = -3.6f, .y = -1.2f, .size = 2.4f, .order = 8},
    {.glyph = "🌴", .x = 3.4f, .y = -1.4f, .size = 1.9f, .order = 8},
    {.glyph = "⛵", .x = -1.7f, .y = -0.75f, .size = 0.8f, .order = 7},
    {.glyph = "🐚", .x = -1.9f, .y = -2.75f, .size = 0.45f, .order = 9},
    {.glyph = "🦀", .x = 1.9f, .y = -2.7f, .size = 0.6f, .order = 9},
    {.glyph = "⭐", .x = 2.6f, .y = -2.72f, .size = 0.4f, .order = 9},  // wholly under the first-run notice card
    {.glyph = "🐬", .x = 4.2f, .y = -1.2f, .size = 0.8f, .order = 7},
};
// Drifts to the right and starts over; three clouds in a row so one is usually in view.
constexpr SceneryRow kDrift[] = {
    {.name = "CloudA", .art = pic::cloud_a, .order = 3},
    {.name = "CloudB", .art = pic::cloud_b, .x = -8.5f, .y = 0.6f, .order = 3},
    {.name = "CloudC", .art = pic::cloud_c, .x = -16, .y = -0.3f, .order = 3},
};
// Kept out of kDrift because it is laid under the scenery node, not under the moving one.
constexpr SceneryRow kStill[] = {{.name = "StillCloud", .art = pic::still_cloud, .x = -2.2f, .y = 2.5f, .order = 3}};

}  // namespace

// Lists the operations sent to Mainmenu. The notice's PrivacyOkay is absent because it is
// addressed to another component.
std::vector<std::string_view> menu_ops() { return {kPlayOp, kRateOp, kPrivacyOp, kOkOp}; }

// Builds the tree from the back forwards and connects it last. Mainmenu goes on the root before
// any button is made, since the root is the target of the menu's buttons; its references to the
// parts are filled in at the end, when all of them exist.
MenuScreen build_menu(Builder& b) {
  MenuScreen m;
  Node root = b.obj(std::string(kMenuRoot));
  m.root = &root.get();
  m.menu = &root.add<Mainmenu>();
  b.camera("MenuCamera", root);

  Node world = b.obj("Scenery", root);
  lay_scenery(b, world, kWorld);
  // The offset adds to each row's own, so the three clouds start at x -8, -16.5 and -24, left of
  // the sky's edge at -5, and enter one after another as this node moves right.
  Node cloud = b.obj("Cloud", world).at(-8, 1.8f);
  lay_scenery(b, cloud, kDrift);
  lay_scenery(b, world, kStill);

  // The buttons' canvas: logo, play, rate, privacy.
  Node btns = b.canvas("Canvas_Btn", root, 5);
  Node logo = b.image("Logo", btns, {.y = 190, .w = 720, .h = 240, .picture = pic::logo_banner(), .raycast = false});
  // Comes before LogoText so that the white letters cover it. At (4, 2) against the text's (0, 8)
  // it shows 4 pixels to the right and 6 below.
  b.text("LogoShadow", logo, {.x = 4, .y = 2, .w = 760, .h = 120, .text = "Tiny Shores", .font_size = 80, .color = art::rgb(200, 90, 40, 160), .bold = true});
  b.text("LogoText", logo, {.y = 8, .w = 760, .h = 120, .text = "Tiny Shores", .font_size = 80, .color = art::rgb(255, 255, 255), .bold = true});
  b.image("LogoShell", logo, {.x = -340, .y = -80, .w = 84, .h = 84, .picture = art::emoji("🐚", "🐚", 1), .raycast = false});
  b.image("LogoStar", logo, {.x = 340, .y = -80, .w = 84, .h = 84, .picture = art::emoji("⭐", "⭐", 1), .raycast = false});
  // Centred at -80 and 230 tall, it reaches down to -195. The notice card's top is at -225, which
  // leaves 30 pixels between them; moving or enlarging either one must keep that gap.
  b.button("PlayBtn", btns,
           {.x = 0, .y = -80, .size = 230, .face = pic::play_face(), .target = m.root, .component = std::string(Mainmenu::kTypeName), .op = std::string(kPlayOp)});
  // Its left edge is at 500 - 60 = 440, just outside the notice card's right edge at 430. The
  // privacy button mirrors it on the other side.
  b.button("RateBtn", btns,
           {.x = 500, .y = -310, .size = 120, .face = button_face(art::rgb(255, 190, 40)), .icon = art::emoji("⭐", "⭐", 1),
            .target = m.root, .component = std::string(Mainmenu::kTypeName), .op = std::string(kRateOp)});
  b.button("PrivacyBtn", btns,
           {.x = -500, .y = -310, .size = 120, .face = button_face(art::rgb(120, 170, 255)),
            .icon = art::emoji("🔒", "🔒", 1), .target = m.root, .component = std::string(Mainmenu::kTypeName), .op = std::string(kPrivacyOp)});

  // The privacy page, opened by the privacy button.
  Node privacy = b.canvas("Canvas_Privacy", root, 20);
  b.image("Shade", privacy, {.w = 1200, .h = 800, .color = art::rgb(20, 40, 80, 140)});
  // Children are placed from the page's centre. The title covers 195 to 265, the body -145 to 185
  // and the button -268 to -172, all inside the page's half height of 300, so a longer body text
  // has little room to grow.
  Node page = b.image("Page", privacy, {.y = 10, .w = 900, .h = 600, .picture = pic::page()});
  b.text("Title", page, {.y = 230, .w = 800, .h = 70, .text = "Privacy", .font_size = 52, .color = kInk, .bold = true});
  b.text("Body", page, {.y = 20, .w = 780, .h = 330, .text = "Tiny Shores keeps only a few numbers on this device: whether you have seen this page, your ad "
         "choice and whether you rated the game. Ads are shown without personal targeting. Nothing you do "
         "in the game is sent anywhere.", .font_size = 28, .color = kInk});
  Node ok = b.button("OKBtn", page, {.x = 0, .y = -220, .size = 96, .target = m.root, .component = std::string(Mainmenu::kTypeName), .op = std::string(kOkOp)});
  ok->get<eng::Image>()->sprite = pic::ok_pill();
  // The button is created square from its size of 96 and widened afterwards to a pill, which
  // leaves room for the 220 pixel label.
  ok->get<eng::UiRect>()->width = 240;
  b.text("Label", ok, {.y = 4, .w = 220, .h = 80, .text = "OK", .font_size = 40, .color = art::rgb(255, 255, 255), .bold = true});
  // Switched off only after its contents are built; Mainmenu gets its reference below.
  privacy.active(false);

  // The first-run privacy notice: a card under the play button, so that play stays in reach.
  Node notice = b.canvas("privacyPolicyPanel", root, 15);
  Node card = b.image("Card", notice, {.y = -300, .w = 860, .h = 150, .picture = panel_picture("NoticeCard", 8.6f, 1.5f, art::rgb(255, 255, 255), art::rgb(255, 190, 80))});
  b.text("Text", card, {.x = -100, .w = 600, .h = 120, .text = "We keep a few settings on this device and show ads without personal targeting.", .font_size = 24, .color = kInk});
  // Targets the notice's own canvas rather than the menu root, so this OK is separate from the
  // privacy page's OKBtnClick.
  Node accept = b.button("PrivacyOkBtn", card, {.x = 320, .y = 0, .size = 80, .target = &notice.get(), .component = "ConcentAndPolicy", .op = "PrivacyOkay"});
  accept->get<eng::Image>()->sprite = pic::ok_pill();
  // At 170 wide around x = 320 the pill covers 235 to 405, clear of the text, which ends at 200,
  // and inside the card's edge at 430.
  accept->get<eng::UiRect>()->width = 170;
  b.text("Label", accept, {.y = 3, .w = 160, .h = 70, .text = "OK", .font_size = 34, .color = art::rgb(255, 255, 255), .bold = true});

  Mainmenu& mm = *m.menu;
  // The parent of the three drifting clouds, so moving this one object carries them all.
  mm.Cloud = cloud->ref();
  // Found by name, so this string and the one given to the button above must change together; the
  // result is used at once.
  mm.PlayBtn = child_path(btns, "PlayBtn")->ref();
  mm.Logo = logo->ref();
  mm.MainmenuScene = m.root->ref();
  mm.Canvas_Privacy = privacy->ref();
  mm.Canvas_Btn = btns->ref();
  mm.privacyPolicyPanel = notice->ref();
  return m;
}

}  // namespace ts::scene
