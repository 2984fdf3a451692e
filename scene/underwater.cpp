// The underwater world: a sandy sea floor with three flat rocks (the three surfaces props hop
// onto), seaweed, coral, a treasure chest, a turtle and two mermaids. The camera pans between x -2.37
// and 2.39.
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "objects/underwater_zones.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "props/cam_move.h"
#include "scene/check_expect.h"
#include "scene/layout.h"
#include "scene/screens.h"
#include "scene/sounds.h"
#include "scene/underwater_art.h"

namespace ts::scene {

namespace {

using art::rgb;
using namespace underwater;
namespace pic = underwater_art;

// A row is either a painted picture with a rect (left, bottom, right, top in world units) or a
// glyph with a centre and a size. The painter of a picture works at a fixed size, so a rect and
// its painter change together: the chest's rect is 2.9 - 1.6 = 1.3 wide and 1.0 high, as drawn in
// its painter. The tops of the three hop-on rocks come from the zone constants, so that the
// picture and the landing height can't drift apart.
constexpr SceneryRow kScenery[] = {
    {.name = "Water", .art = pic::water, .rect = {-7.5f, -3.4f, 7.5f, 3.4f}, .order = 0},
    {.name = "Rays", .art = pic::rays, .rect = {-7.5f, -2.0f, 7.5f, 3.4f}, .order = 1},
    {.name = "Seabed", .art = pic::seabed, .rect = {-7.5f, -3.4f, 7.5f, -1.9f}, .order = 2},
    // The three surfaces: rocks whose tops meet the props that land on them.
    {.name = "Rock1", .art = pic::rock1, .rect = {-1.56f, -2.7f, -0.36f, kRock1.top}, .order = 4},
    {.name = "Rock2", .art = pic::rock2, .rect = {-3.02f, -2.6f, -1.82f, kRock2.top}, .order = 4},
    {.name = "Rock3", .art = pic::rock3, .rect = {-5.55f, -2.7f, -4.45f, kRock3.top}, .order = 4},
    {.name = "BigRock", .art = pic::big_rock, .rect = {4.4f, -2.8f, 6.8f, -1.0f}, .order = 3},
    {.name = "Seaweed1", .art = pic::seaweed1, .rect = {-6.9f, -2.6f, -6.0f, -0.2f}, .order = 3},
    {.name = "Seaweed2", .art = pic::seaweed2, .rect = {-3.9f, -2.5f, -3.1f, -0.5f}, .order = 3},
    {.name = "Seaweed3", .art = pic::seaweed3, .rect = {2.6f, -2.6f, 3.5f, 0.0f}, .order = 3},
    {.name = "Coral1", .art = pic::coral1, .rect = {0.3f, -2.5f, 1.5f, -1.2f}, .order = 3},
    {.name = "Coral2", .art = pic::coral2, .rect = {6.1f, -2.4f, 7.1f, -1.3f}, .order = 3},
    {.name = "Chest", .art = pic::chest, .rect = {1.6f, -2.65f, 2.9f, -1.65f}, .order = 4},
    {.glyph = "🐙", .x = -6.2f, .y = 1.45f, .size = 0.9f, .order = 5},
    {.name = "Turtle", .art = pic::turtle, .rect = {3.15f, 1.55f, 4.65f, 2.45f}, .order = 5},
    {.glyph = "🐠", .x = -1.6f, .y = 1.75f, .size = 0.55f, .order = 5},
    {.glyph = "🐟", .x = 0.9f, .y = 1.5f, .size = 0.5f, .order = 5},
    {.glyph = "🦑", .x = 6.4f, .y = 0.6f, .size = 0.8f, .order = 5},
    {.glyph = "🦀", .x = 4.0f, .y = -2.9f, .size = 0.45f, .order = 5},
};
constexpr float kSeaBubblesX[] = {-5.0f, 0.9f, 5.2f};
// The two mermaids, each with her sparkle effect (silent until her button is pressed).
constexpr DecoDef kMermaid1{.glyph = "🧜‍♀️", .x = -6.3f, .y = -0.9f, .size = 1.6f, .order = 6};
constexpr DecoDef kMermaid2{.glyph = "🧜", .x = 5.6f, .y = 0.2f, .size = 1.5f, .order = 6};

// Coins and a crown on the rocks and the chest, shells on the sand.
constexpr float kFloorY = UWObjDragTraits::floor_y;
// A quarter unit above the chest's top edge at -1.65. The coin that uses it sits at x 2.25, the
// middle of the chest's 1.6 to 2.9, so moving the chest means changing both values.
constexpr float kOnChest = -1.4f;
// Props on a rock take the rock's rest height, and their x has to stay inside that rock's rect:
// -1.0 lies within Rock1's -1.56 to -0.36. The three coins share one name, so a name does not
// single out a prop.
constexpr PropRow kProps[] = {
    {.name = "GoldCoin", .picture = "Coin", .glyph = "🪙", .size = 0.45f, .x = -1.0f, .y = kRock1.rest,
     .order = kUWCoinLooseOrder},
    {.name = "GoldCoin", .picture = "Coin", .glyph = "🪙", .size = 0.45f, .x = -2.45f, .y = kRock2.rest,
     .order = kUWCoinLooseOrder},
    {.name = "GoldCoin", .picture = "Coin", .glyph = "🪙", .size = 0.45f, .x = 2.25f, .y = kOnChest,
     .order = kUWCoinLooseOrder},
    {.name = "Crown", .picture = "Crown", .glyph = "👑", .size = 0.55f, .x = -5.0f, .y = kRock3.rest,
     .order = kUWCoinLooseOrder},
    {.name = "Shell", .picture = "Shell", .glyph = "🐚", .size = 0.45f, .x = 0.9f, .y = kFloorY,
     .order = kUWCoinLooseOrder},
    {.name = "Starfish", .picture = "Starfish", .glyph = "⭐", .size = 0.45f, .x = -0.9f, .y = kFloorY,
     .order = kUWCoinLooseOrder},
};

// The op strings are matched by name against the controller type given to lay_buttons. The
// expectations below read this same table, so a row added here reaches both the screen and its
// check.
constexpr NavRow kButtons[] = {
    {.name = "BeachBtn", .x = kLeftX, .y = kTopY, .glyph = "🏖️", .ring = rgb(60, 190, 230), .op = "BeachBtnClick"},
    {.name = "RosterBtn", .x = kRosterButtonX, .y = kRosterButtonY, .glyph = "👫", .ring = rgb(255, 110, 150),
     .op = "ChrctrBtn_Click"},
};
// The open roster's close control: a tab standing on the card's top edge, shown only while the
// roster is open. Reference pixels, from the card's place on the open panel.
constexpr std::string_view kCloseOp = "PopChrctr_Down";
// Dividing a world length by this gives reference pixels, which is how the roster card's world
// measurements become a canvas position below.
constexpr float kPixel = 2 * kCameraSize / eng::kUiHeight;  // world units per reference pixel
// The same 150 to 56 proportion as the close tab's picture, which is painted 1.5 by 0.56; a change
// to one alone would stretch the face.
constexpr float kTabW = 150, kTabH = 56;
constexpr float kTabX = kRosterCardX / kPixel;
// The open panel's y plus the card's y gives the card's centre, and half the card's height leads
// up to its top edge. After the change to pixels, half the tab's height (28) is added because the
// position is the tab's centre, which leaves its bottom on the card's edge.
constexpr float kTabY = (kRosterOpenY + kRosterCardY + kRosterCardH / 2) / kPixel + kTabH / 2;

// The phase differs from child to child (0.5, 1.2, 2.0, 2.8) so that they do not sway in step.
CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Underwater, .sway_phase = phase};
}

// Two bubbles a second living four seconds keep about eight in view per emitter. Unlike the
// mermaids' sparkles, play_on_awake keeps its default here.
void sea_bubbles(Builder& b, eng::Object& scenery) {
  for (float x : kSeaBubblesX) {
    auto& ps = b.obj("SeaBubbles", scenery).at(x, -2.4f).add<eng::ParticleSystem>();
    ps.kind = eng::ParticleSystem::Kind::Bubbles;
    ps.rate = 2;
    ps.lifetime = 4;
    ps.spread = 0.2f;
    ps.speed = 0.9f;
    ps.sorting_layer = "Background";
    ps.sorting_order = 6;
  }
}

// Returns the sparkle object, not the mermaid. The sparkles must stay a direct child of her and
// keep the given name: add_underwater_living finds them by that name, hangs the notes under them
// and makes their parent the thing to touch.
eng::Object& mermaid(Builder& b, eng::Object& scenery, const DecoDef& def, const char* sparkles) {
  Node m = deco(b, scenery, def);
  Node n = b.obj(sparkles, m).at(0, 0.3f);
  auto& ps = n.add<eng::ParticleSystem>();
  ps.kind = eng::ParticleSystem::Kind::Sparkles;
  ps.play_on_awake = false;
  ps.rate = 14;
  ps.spread = 0.6f;
  ps.sorting_layer = "Background";
  ps.sorting_order = 7;
  return n;
}

// Needs the canvas and the container in place. The press goes to the UnderWaterObj on the
// container, under the same string that names the button.
void close_tab(Builder& b, AreaParts& a) {
  Node tab = b.button(std::string(kCloseOp), *a.canvas,
                      {.x = kTabX, .y = kTabY, .size = kTabH, .face = pic::close_tab(), .icon = pic::close_chevron(),
                       .icon_scale = 0.7f, .target = a.container, .component = std::string(UnderWaterObj::kTypeName),
                       .op = std::string(kCloseOp)});
  // The button takes a single size, here the height of 56, so the width is set to 150 afterwards.
  tab->get<eng::UiRect>()->width = kTabW;
  tab.add<ShowWhileRosterOpen<UnderWaterObj>>();
}

}  // namespace

// Fields left out of a Look keep their defaults; Ivy and Luna, for example, name no mouth. The
// fields have to be written in the order Look declares them, or the initialiser does not compile.
std::vector<CharacterDef> underwater_characters() {
  return {
      kid("Ivy",
          {.skin = rgb(250, 215, 190), .hair = rgb(60, 40, 120), .hair_style = Hair::Long, .eyes = rgb(60, 120, 200),
           .goggles = true, .shirt_name = "WaveSwimTop", .shirt = rgb(255, 90, 150), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Dots, .sleeveless = true, .pants_name = "WaveSwimShorts", .pants = rgb(255, 90, 150),
           .bottom = Bottom::Shorts, .shoes = rgb(60, 200, 220)},
          0.5f),
      kid("Finn",
          {.skin = rgb(200, 140, 100), .hair = rgb(230, 190, 90), .hair_style = Hair::Short, .eyes = rgb(50, 120, 90),
           .mouth = Mouth::Grin, .goggles = true, .shirt_name = "RashGuard", .shirt = rgb(40, 170, 240),
           .shirt_trim = rgb(255, 230, 80), .pattern = Pattern::Stripes, .pants_name = "OrangeTrunks", .pants = rgb(255, 140, 40),
           .bottom = Bottom::Shorts, .shoes = rgb(40, 60, 160)},
          1.2f),
      kid("Luna",
          {.skin = rgb(140, 95, 65), .hair = rgb(25, 20, 25), .hair_style = Hair::Buns, .eyes = rgb(60, 40, 30),
           .goggles = true, .shirt_name = "StarSwimTop", .shirt = rgb(150, 90, 230), .shirt_trim = rgb(255, 230, 90),
           .pattern = Pattern::Star, .sleeveless = true, .pants_name = "StarSwimShorts", .pants = rgb(150, 90, 230),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 200, 60)},
          2.0f),
      kid("Theo",
          {.skin = rgb(250, 220, 195), .hair = rgb(150, 80, 40), .hair_style = Hair::Curly, .eyes = rgb(90, 60, 40),
           .mouth = Mouth::Open, .freckles = true, .goggles = true, .shirt_name = "LimeRashGuard", .shirt = rgb(140, 220, 60),
           .shirt_trim = rgb(255, 255, 255), .pattern = Pattern::Plain, .pants_name = "NavyTrunks", .pants = rgb(40, 60, 140),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 90, 90)},
          2.8f),
  };
}

// Builds the whole screen and hands it back inactive. The order matters: the controller exists
// before the roster that is given it, and the panel is set up before the controller takes a
// reference to it.
AreaScreen<UnderWaterObj> build_underwater(Builder& b) {
  AreaScreen<UnderWaterObj> s;
  // A reference into the result, so whatever the helpers fill in on the parts is returned with the
  // screen.
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kUnderwaterRoot), kUnderWaterContainer, 0);
  a.camera->add<CamUnderWaterMove>();
  a.camera->get<eng::Camera>()->background[0] = 0.1f;
  lay_scenery(b, *a.scenery, kScenery);
  sea_bubbles(b, *a.scenery);
  eng::Object& par1 = mermaid(b, *a.scenery, kMermaid1, "Mermaid_Par1");
  eng::Object& par2 = mermaid(b, *a.scenery, kMermaid2, "Mermaid_Par2");
  place_props<UW_ObjDrag, UW_CollectableObj>(b, *a.container, kProps);

  UnderWaterObj& ctl = a.container->add<UnderWaterObj>();
  // The controller belongs to the container; this pointer is good only as long as that object
  // lives.
  s.ctl = &ctl;
  ctl.Mermaid_Par1 = par1.ref();
  ctl.Mermaid_Par2 = par2.ref();
  roster_panel(b, a, rgb(90, 200, 230));
  add_roster<UW_ChrctrDrag>(b, a, ctl, underwater_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);
  // The result of find_child is dereferenced at once, so the Sounds child has to exist on the root
  // by this point.
  b.obj("ReefSound", *a.root->find_child("Sounds"))
      .sound({.clip = std::string(clips::kReef), .loop = true, .volume = 0.7f, .play_on_awake = true});
  lay_buttons(b, a, UnderWaterObj::kTypeName, kButtons);
  // Kept out of the button table because it needs its own width and shows only with the roster
  // open, so underwater_expect has to add its op by hand.
  close_tab(b, a);
  // Done last, once everything hangs under the root; whoever shows the area has to activate it.
  a.root->set_active(false);
  return s;
}

AreaExpect underwater_expect() {
  AreaExpect ex{.root = kUnderwaterRoot,
          .container = kUnderWaterContainer,
          .ops = ops_of(kButtons),
          .sounds = area_sound_names(),
          .objects = {},
          .rig = RigKind::Underwater,
          .drags = {{UW_ObjDrag::kTypeName, UW_CollectableObj::kTypeName}},
          .prop_names = props_of<UnderWaterCollectableTraits>(),
          .landings = kLandings};
  // The close tab is not a row of kButtons, so ops_of does not report it.
  ex.ops.push_back(kCloseOp);
  return ex;
}

}  // namespace ts::scene
