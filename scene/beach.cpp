// The beach: from the music stage at the far left (x < -56: the drum kit, the music system,
// the watermelon crate and the ice-cream machine) past the bay with the submarine and the boat,
// the lifeguard tower and the sand, to the ice-cream cart, the picnic table and the two food
// stalls at the right end. The camera pans between x -74.785 and 6.56.
#include <cmath>
#include <map>

#include "areas/area_controllers.h"
#include "areas/beach_touch.h"
#include "characters/beach_landings.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/beach_art.h"
#include "scene/beach_props.h"
#include "scene/check_expect.h"
#include "scene/layout.h"
#include "scene/prop_kit.h"
#include "scene/screens.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using art::rgb;
namespace pic = beach_art;
using pic::kBayLeft, pic::kBayRight, pic::kLeft, pic::kRight;

namespace chr = beach_chrctr;

// Named objects of the beach's rules.
constexpr std::string_view kMarkers[] = {"Dumm", "DummL", "DummR"};

// The drum kit's two halves, round the drummer's stool.
constexpr float kDrumKitX = -75.0f, kDrumKitY = 0.45f;
// The boat rests over the deck zone. It sits on a way whose local x there is the right end of
// its rides, so that a ride from there and back ends where it started.
constexpr float kBoatRestX = -33.3f, kBoatRideRightX = -38.67f, kHullY = -2.1f;
// Its seat is at the stern, beside the deck zone (a character let go on the deck stands on it).
constexpr float kBoatSeatX = -3.0f, kBoatSeatY = 0.05f;
// The submarine, surfaced, with its seat raised into the conning tower and the hatch open.
constexpr float kSubX = -44.0f, kSubSurfacedY = -2.0254f, kSubSeatY = 0.72f, kHatchOpen = 88;
// The vending machine (its picture is scenery) and its outlet; the music system on the stage.
constexpr float kVendingX = -65.125f, kVendingY = 0.4f, kVendingW = 3.5f, kVendingH = 3.7f;
constexpr eng::Vec3 kOutlet{-65.28f, -0.9f, 0};
constexpr float kMusicX = -61.3f, kMusicY = -0.85f, kMusicSize = 1.2f;
// Fixtures take presses through thin boxes, so a prop or character in front of them wins.
constexpr float kFixtureDepth = 0.2f;

// The ice creams the machine copies.
struct IceCreamRow {
  std::string_view picture, glyph;
  Art art = nullptr;
};
constexpr IceCreamRow kIceCreams[] = {
    {"SoftServe", "🍦"}, {"Sundae", "🍨"}, {"ShavedIce", "🍧"}, {"IceLolly", {}, pic::ice_lolly}};
constexpr float kIceCreamSize = 0.55f;

// Sky and sun; a band of clouds drifts along the whole beach.
constexpr SceneryRow kSky[] = {
    {.name = "Sky", .art = pic::sky, .rect = {kLeft, 0.2f, kRight, 3.5f}, .order = 0},
    {.name = "Sun", .art = pic::sun, .x = -20, .y = 2.4f, .order = 1},
};
constexpr int kClouds = 32;

// The sea on the horizon, the sand either side of the bay, and the bay starting where the
// horizon's sea ends, in its colour.
// Tiles run from the end that must not be passed: the sand stops at the bay on both sides.
struct TileRow {
  std::string_view name;
  Art art;
  float x0, x1, y0, y1, tile_w;
  int order;
  bool from_right = false;
};
constexpr TileRow kTiles[] = {
    {"Sea", pic::sea, kLeft, kRight, -0.9f, 0.9f, pic::kSeaTile, 3},
    {"Sand", pic::sand, kLeft, kBayLeft, -3.5f, -0.6f, pic::kSandTile, 4, true},
    {"Sand", pic::sand, kBayRight, kRight, -3.5f, -0.6f, pic::kSandTile, 4},
    {"Bay", pic::bay, kBayLeft, kBayRight, -3.5f, -0.9f, pic::kBayTile, 5},
};

constexpr SceneryRow kScenery[] = {
    // The shores reach a little past the bay's ends, over the hair of overlap between tiles.
    {.name = "ShoreLeft", .art = pic::shore_left, .rect = {kBayLeft - 0.1f, -3.5f, kBayLeft + 3.0f, -0.6f}, .order = 6},
    {.name = "ShoreRight", .art = pic::shore_right, .rect = {kBayRight - 3.0f, -3.5f, kBayRight + 0.1f, -0.6f}, .order = 6},
    // The music stage (x < -56): the drum kit on its riser, speakers, the watermelon crate and
    // the ice-cream machine.
    {.name = "StageBack", .art = pic::stage_back, .rect = {kLeft, -1.4f, -57.0f, 3.3f}, .order = 7},
    {.name = "StageFront", .art = pic::stage_front, .rect = {kLeft, -3.5f, -57.0f, -1.4f}, .order = 8},
    {.name = "Riser", .art = pic::riser, .rect = {-77.2f, -1.45f, -73.0f, -0.15f}, .order = 9},
    {.name = "SpeakerLeft", .art = pic::speaker, .rect = {-79.4f, -1.45f, -78.2f, 0.45f}, .order = 9},
    {.name = "SpeakerMid", .art = pic::speaker, .rect = {-71.9f, -1.45f, -70.7f, 0.45f}, .order = 9},
    {.name = "SpeakerRight", .art = pic::speaker, .rect = {-60.0f, -1.45f, -58.8f, 0.45f}, .order = 9},
    {.glyph = "🎶", .x = -71.3f, .y = 1.4f, .size = 0.7f, .order = 10},
    {.glyph = "🎵", .x = -62.0f, .y = 2.0f, .size = 0.6f, .order = 10},
    {.glyph = "🎤", .x = -58.2f, .y = -0.9f, .size = 0.9f, .order = 10},
    {.glyph = "🌴", .x = -56.0f, .y = -0.4f, .size = 2.6f, .order = 10},
    {.name = "TarboozCrate", .art = pic::crate, .rect = {-68.1f, -1.4f, -66.95f, 0.28f}, .order = 9},
    {.name = "Vending", .art = pic::vending, .rect = {-66.95f, -1.45f, -63.3f, 2.25f}, .order = 9},
    {.glyph = "🍦", .x = -65.6f, .y = 1.97f, .size = 0.45f, .order = 10},
    {.glyph = "🍨", .x = -64.6f, .y = 1.97f, .size = 0.45f, .order = 10},
    // The drummer sits at (-75.09, -0.17) between the kit's two halves: the cymbals and toms
    // behind, the bass drum and snare in front.
    {.name = "DrumKitBack", .art = pic::drum_kit_back, .x = kDrumKitX, .y = kDrumKitY, .order = 10},
    {.name = "DrumKit", .art = pic::drum_kit, .x = kDrumKitX, .y = kDrumKitY, .order = 400, .layer = "Default"},
    // The bay; the lifeguard tower on the sand to the right.
    {.glyph = "🐠", .x = -48.0f, .y = -2.6f, .size = 0.5f, .order = 6},
    {.glyph = "🐟", .x = -40.0f, .y = -3.0f, .size = 0.45f, .order = 6},
    {.glyph = "🦭", .x = -50.0f, .y = -1.3f, .size = 0.9f, .order = 6},
    {.glyph = "🐬", .x = -38.5f, .y = -0.3f, .size = 0.9f, .order = 6},
    // The lifeguard's platform is where a character let go up the tower lands.
    {.name = "Tower", .art = pic::tower, .x = chr::kZoneCX, .y = chr::kZoneCY - pic::kTowerPlatform, .order = 7},
    {.glyph = "🚩", .x = chr::kZoneCX + 1.2f, .y = 2.7f, .size = 0.6f, .order = 8},
    {.name = "Parasol", .art = pic::parasol, .rect = {-15.1f, -2.2f, -12.9f, 0.4f}, .order = 7},
    {.glyph = "🏰", .x = -18.5f, .y = -1.9f, .size = 1.2f, .order = 7},
    {.name = "Towel", .art = pic::beach_towel, .rect = {-17.0f, -3.15f, -14.8f, -2.6f}, .order = 6},
    {.glyph = "🪣", .x = -16.4f, .y = -2.2f, .size = 0.6f, .order = 7},
    {.glyph = "🕶️", .x = -15.3f, .y = -2.9f, .size = 0.45f, .order = 7},
    {.glyph = "🐚", .x = -9.5f, .y = -2.9f, .size = 0.4f, .order = 7},
    {.glyph = "🦀", .x = -20.5f, .y = -3.0f, .size = 0.5f, .order = 7},
    {.glyph = "⭐", .x = 0.0f, .y = -3.05f, .size = 0.35f, .order = 7},
    {.glyph = "🌴", .x = -27.5f, .y = -0.3f, .size = 2.4f, .order = 6},
    {.glyph = "🌴", .x = 11.0f, .y = -0.3f, .size = 2.6f, .order = 6},
    // The right end: the ice-cream cart (the cone stand), the picnic table (the collector
    // spots, either side of its parasol), the food truck (burger spots 3, 4) and the burger
    // stall (burger spots 1, 2).
    {.name = "ConeCart", .art = pic::cone_cart, .rect = {-6.5f, -2.45f, -3.7f, 1.3f}, .order = 7},
    {.name = "CartParasol", .art = pic::cart_parasol, .rect = {-6.4f, 0.45f, -3.8f, 2.05f}, .order = 6},
    {.name = "PicnicParasol", .art = pic::picnic_parasol, .rect = {-1.5f, -2.4f, 1.5f, 1.0f}, .order = 6},
    {.name = "Picnic", .art = pic::picnic, .rect = {-2.15f, -2.5f, 2.15f, -0.9f}, .order = 7},
    {.name = "Truck", .art = pic::truck, .rect = {3.55f, -2.45f, 6.05f, 2.1f}, .order = 7},
    {.glyph = "🌭", .x = 4.8f, .y = 1.8f, .size = 0.6f, .order = 8},
    {.name = "BurgerStall", .art = pic::burger_stall, .rect = {7.25f, -2.45f, 9.85f, 1.5f}, .order = 7},
    {.glyph = "🍔", .x = 8.55f, .y = 1.85f, .size = 0.7f, .order = 8},
};

// The two bins; thin volumes, so that presses on props and characters in front win.
struct BinRow {
  std::string_view name, picture;
  float x;
  eng::Color tint;
};
constexpr BinRow kBins[] = {{"OrgCol", "OrgBin", -11.8f, rgb(140, 230, 140)}, {"MetalCol", "MetalBin", -10.7f, rgb(170, 200, 255)}};

// The beach's own sound objects, after every area's.
struct BeachSound {
  std::string_view name, clip;
  bool loop = false;
  float volume = 1;
  bool play_on_awake = false;
};
constexpr BeachSound kSounds[] = {
    {"WaveSound", clips::kWaves, true, 0.6f, true},
    {"GuitarSound", clips::kGuitar[0]},
    {"DrumSound", clips::kDrums[0]},
    {"MusicSound", clips::kBoombox, true},
    {"DrinkingSound", clips::kGulp},
    {"TrashSound", clips::kClang},
};

constexpr NavRow kButtons[] = {
    {.name = "EntranceBtn", .x = kLeftX, .y = kTopY, .glyph = "🏠", .ring = rgb(255, 150, 80), .op = "EntranceClick"},
    {.name = "ClothBtn", .x = kRightX - 130, .y = kTopY, .glyph = "👕", .ring = rgb(170, 130, 255), .op = "ClothClick"},
    {.name = "UnderWaterBtn", .x = kRightX, .y = kTopY, .glyph = "🤿", .ring = rgb(40, 160, 230), .op = "UnderWaterClick"},
    {.name = "RosterBtn", .x = kRosterButtonX, .y = kRosterButtonY, .glyph = "👫", .ring = rgb(255, 110, 150),
     .op = "ChrctrBtn_Click"},
};

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Beach,
          .params = {std::string(kDrumPose), std::string(kBallPose), std::string(kGuitarPose)}, .sway_phase = phase};
}

eng::Object& lay_clouds(Builder& b, eng::Object& scenery) {
  Node clouds = b.obj("Clouds", scenery);
  const eng::PictureRef big = pic::big_cloud(), small = pic::small_cloud();
  for (int i = 0; i < kClouds; ++i) {
    const float x = -205.0f + 6.8f * static_cast<float>(i);
    b.obj("Cloud", clouds).at(x, 2.0f + 0.6f * static_cast<float>((i * 7) % 3) / 2).sprite(i % 3 ? big : small, 2);
  }
  return clouds;
}

// Repeats each row's picture side by side, one tile step apart.
void lay_tiles(Builder& b, eng::Object& scenery) {
  std::map<Art, eng::PictureRef> painted;
  for (const TileRow& t : kTiles) {
    eng::PictureRef& pic = painted[t.art];
    if (!pic) pic = t.art();
    const int n = static_cast<int>(std::ceil((t.x1 - t.x0) / t.tile_w - 1e-4f));
    const float start = t.from_right ? t.x1 - t.tile_w * static_cast<float>(n) : t.x0;
    for (int i = 0; i < n; ++i) {
      const float x = start + t.tile_w * static_cast<float>(i);
      put(b, scenery, std::string(t.name), {.picture = pic, .rect = {x, t.y0, x + t.tile_w, t.y1}, .order = t.order});
    }
  }
}

// The boat on its way, with its deck behind the hull's rim and its seat at the stern; the hull
// draws in front of whoever sits or stands in it, the sails behind.
void lay_boat(Builder& b, eng::Object& ctn) {
  Node way = b.obj("BoatWay", ctn).at(kBoatRestX - kBoatRideRightX, 0);
  Node boat =
      b.obj("Boat", way).at(kBoatRideRightX, kHullY).sprite({.picture = pic::hull(), .order = 300, .layer = "DLayer"});
  b.obj("Deck", boat)
      .at(0.1f, pic::kHullHeight / 2 + 0.05f)
      .sprite({.picture = pic::deck(), .order = 0, .layer = "DLayer"});
  b.obj("Sails", boat).at(0.8f, 1.95f).sprite({.picture = pic::sails(), .order = 0, .layer = "DLayer"});
  b.obj(std::string(chr::kBoatSeat), boat).at(kBoatSeatX, kBoatSeatY);
}

// The submarine, its hull in front of its passenger (who sits on "Default") and behind the
// characters swimming round it (on "DLayer"); the hatch hinges at the tower's edge.
void lay_submarine(Builder& b, eng::Object& ctn) {
  Node sub = b.obj("Submarine", ctn)
                 .at(kSubX, kSubSurfacedY)
                 .sprite({.picture = pic::submarine(), .order = 0, .layer = "DLayer"});
  Node cap = b.obj("SubCap", sub).at(0.4f, pic::kSubTowerTop).rot(kHatchOpen);
  b.obj("Hatch", cap).at(-0.4f, 0.04f).sprite({.picture = pic::hatch(), .order = 1, .layer = "DLayer"});
  b.obj(std::string(chr::kSubmarineSeat), sub).at(0, kSubSeatY);
}

// A fixture that runs a controller operation when pressed.
void touchable(Builder& b, eng::Object& ctn, std::string name, float x, float y, float w, float h, std::string op) {
  Node n = b.obj(std::move(name), ctn).at(x, y).box({.size = {w, h, kFixtureDepth}});
  n.add<BeachTouch>().op = std::move(op);
}

// The drummer's stool (landings there are local to the origin), the boat, the submarine, the
// markers, the bins, the music system and the vending machine with its outlet, where new ice
// creams appear.
eng::Object& lay_rule_objects(Builder& b, eng::Object& ctn) {
  b.obj(std::string(chr::kDrumSeat), ctn);
  lay_boat(b, ctn);
  lay_submarine(b, ctn);
  for (std::string_view m : kMarkers) b.obj(std::string(m), ctn);
  for (const BinRow& bin : kBins)
    b.obj(std::string(bin.name), ctn)
        .at(bin.x, -2.35f)
        .box({.size = {0.7f, 0.8f, 0.2f}, .trigger = true})
        .sprite({.picture = art::emoji(std::string(bin.picture), "🗑️", 0.9f), .order = 8, .layer = "Background", .color = bin.tint});
  touchable(b, ctn, "MusicSystem", kMusicX, kMusicY, kMusicSize, kMusicSize * 0.8f, "MusicPlay");
  b.obj("Boombox", *ctn.find_child("MusicSystem")).sprite(art::emoji("Boombox", "📻", kMusicSize), 9);
  touchable(b, ctn, "VendingMachine", kVendingX, kVendingY, kVendingW - 0.2f, kVendingH - 0.2f, "VendingTouch");
  return b.obj("VendingOutlet", ctn).at(kOutlet);
}

// The templates of the machine's ice creams, kept hidden: each copy is a beach food prop whose
// drag the machine switches on when it has landed.
std::vector<eng::Ref<eng::Object>> ice_cream_templates(Builder& b, eng::Object& root) {
  Node shelf = b.obj("IceCreamTemplates", root).active(false);
  std::vector<eng::Ref<eng::Object>> out;
  for (const IceCreamRow& r : kIceCreams) {
    const eng::PictureRef picture =
        r.art ? r.art() : art::emoji(std::string(r.picture), std::string(r.glyph), kIceCreamSize);
    Node ice = add_prop<BeachDup_ObjDrag, BeachScene_CollectableObj>(
        b, shelf, {.name = std::string(r.picture), .picture = picture, .x = kOutlet.x, .y = kOutlet.y});
    ice->get<BeachDup_ObjDrag>()->set_enabled(false);
    ice->get<BeachScene_CollectableObj>()->set_enabled(false);
    out.push_back(ice->ref());
  }
  return out;
}

// The rating prompt, over whatever screen is shown (it comes up as the beach gives way to the
// entrance) and over the progress overlays, which stand still while it freezes the game; under
// the exit dialog and the parental gate, which its "rate" button brings up. The set-up hides
// it, the rating check shows it. Its shade takes every press.
constexpr int kRatePromptOrder = 60;

eng::Object& rate_panel(Builder& b, eng::Object& controller) {
  Node rate = b.canvas("RateUs", kRatePromptOrder);
  b.image("Shade", rate, {.w = 1200, .h = 800, .color = rgb(20, 40, 80, 140)});
  Node card = b.image(
      "Card", rate,
      {.w = 700, .h = 440, .picture = panel_picture("RateCard", 7, 4.4f, rgb(255, 250, 235), rgb(255, 190, 60))});
  b.text("Title", card,
         {.y = 140,
          .w = 640,
          .h = 80,
          .text = "Do you like Tiny Shores?",
          .font_size = 40,
          .color = rgb(40, 60, 110),
          .bold = true});
  for (int i = 0; i < 5; ++i)
    b.image("Star", card,
            {.x = -200.0f + 100.0f * static_cast<float>(i),
             .y = 45,
             .w = 76,
             .h = 76,
             .picture = art::emoji("⭐", "⭐", 1),
             .raycast = false});
  struct Choice {
    const char* name;
    const char* glyph;
    const char* label;
    float x;
    eng::Color ring;
  };
  for (const Choice& c : {Choice{"RateBtn", "👍", "Rate", -140, rgb(255, 190, 40)},
                          Choice{"LaterBtn", "⏰", "Later", 140, rgb(120, 190, 255)}}) {
    b.button(c.name, card,
             {.x = c.x,
              .y = -75,
              .size = 120,
              .face = button_face(c.ring),
              .icon = art::emoji(c.glyph, c.glyph, 1),
              .target = &controller,
              .component = std::string(BeachSceneObj::kTypeName),
              .op = c.name});
    b.text(std::string(c.name) + "Label", card,
           {.x = c.x,
            .y = -165,
            .w = 220,
            .h = 50,
            .text = c.label,
            .font_size = 34,
            .color = rgb(40, 60, 110),
            .bold = true});
  }
  rate.active(false);
  return rate;
}

}  // namespace

std::vector<CharacterDef> beach_characters() {
  return {
      kid("Nora",
          {.skin = rgb(165, 105, 75), .hair = rgb(30, 20, 20), .hair_style = Hair::Braids, .eyes = rgb(60, 40, 30),
           .shirt_name = "CoralTank", .shirt = rgb(255, 120, 110), .shirt_trim = rgb(255, 230, 120), .pattern = Pattern::Stripes,
           .sleeveless = true, .pants_name = "WhiteShorts", .pants = rgb(245, 245, 245), .bottom = Bottom::Shorts,
           .shoes = rgb(255, 200, 40)},
          0.2f),
      kid("Eli",
          {.skin = rgb(255, 222, 190), .hair = rgb(250, 220, 120), .hair_style = Hair::Short, .eyes = rgb(70, 150, 230),
           .mouth = Mouth::Grin, .shirt_name = "PalmShirt", .shirt = rgb(255, 220, 60), .shirt_trim = rgb(60, 180, 90),
           .pattern = Pattern::Dots, .pants_name = "BlueShorts", .pants = rgb(50, 120, 220), .bottom = Bottom::Shorts,
           .shoes = rgb(60, 60, 60)},
          1.4f),
      kid("Ruby",
          {.skin = rgb(240, 200, 165), .hair = rgb(190, 50, 40), .hair_style = Hair::Curly, .eyes = rgb(60, 120, 70),
           .freckles = true, .shirt_name = "AquaTank", .shirt = rgb(60, 210, 200), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Heart, .sleeveless = true, .pants_name = "PinkShorts", .pants = rgb(255, 130, 190),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 255, 255)},
          2.3f),
      kid("Max",
          {.skin = rgb(120, 80, 55), .hair = rgb(20, 20, 25), .hair_style = Hair::Spiky, .eyes = rgb(50, 35, 25),
           .mouth = Mouth::Open, .shirt_name = "SunsetTee", .shirt = rgb(255, 140, 60), .shirt_trim = rgb(255, 220, 80),
           .pattern = Pattern::Star, .pants_name = "GreenShorts", .pants = rgb(60, 170, 100), .bottom = Bottom::Shorts,
           .shoes = rgb(230, 60, 60)},
          0.9f),
  };
}

AreaScreen<BeachSceneObj> build_beach(Builder& b) {
  AreaScreen<BeachSceneObj> s;
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kBeachRoot), kBeachContainer, 0);
  a.camera->add<CamBeachMove>();
  lay_scenery(b, *a.scenery, kSky);
  eng::Object& clouds = lay_clouds(b, *a.scenery);
  lay_tiles(b, *a.scenery);
  lay_scenery(b, *a.scenery, kScenery);
  eng::Object& outlet = lay_rule_objects(b, *a.container);
  build_beach_props(b, a);

  BeachSceneObj& ctl = a.container->add<BeachSceneObj>();
  s.ctl = &ctl;
  roster_panel(b, a, rgb(120, 210, 240));
  add_roster<BeachScene_ChrctrDrag>(b, a, ctl, beach_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  for (auto c : clips::kDrums) ctl.Drum_sound.emplace_back(c);
  for (auto c : clips::kGuitar) ctl.Guitar_sound.emplace_back(c);
  ctl.clouds = clouds.ref();
  ctl.inst = outlet.ref();
  ctl.iceCream = ice_cream_templates(b, *a.root);

  area_sounds(b, a);
  eng::Object& sounds = *a.root->find_child("Sounds");
  for (const BeachSound& d : kSounds)
    b.obj(std::string(d.name), sounds)
        .sound({.clip = std::string(d.clip), .loop = d.loop, .volume = d.volume, .play_on_awake = d.play_on_awake});
  ctl.RateUs = rate_panel(b, *a.container).ref();
  lay_buttons(b, a, BeachSceneObj::kTypeName, kButtons);
  a.root->set_active(false);
  return s;
}

AreaExpect beach_expect() {
  AreaExpect ex{.root = kBeachRoot,
                .container = kBeachContainer,
                .ops = ops_of(kButtons),
                .sounds = area_sound_names(),
                .objects = {chr::kDrumSeat, chr::kSubmarineSeat, chr::kBoatSeat, "VendingOutlet"},
                .rig = RigKind::Beach};
  for (const BeachSound& d : kSounds) ex.sounds.push_back(d.name);
  for (std::string_view m : kMarkers) ex.objects.push_back(m);
  for (const BinRow& bin : kBins) ex.objects.push_back(bin.name);
  add_beach_props_expect(ex);
  return ex;
}

}  // namespace ts::scene
