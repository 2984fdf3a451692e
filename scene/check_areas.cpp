// The four play areas: root, camera and pan, controller, container, roster and characters,
// buttons, sounds and named objects, and the roots each controller switches.
#include <cmath>
#include <set>
#include <string>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/names.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
#include "promo/server_icon_ad.h"
#include "props/cam_move.h"
#include "scene/check_parts.h"
#include "scene/screens.h"
#include "shell/exit_boxes.h"

namespace ts::scene::check {

namespace {

constexpr int kMinCharacters = 4;

// Checks one area through its controller, drag and pan classes. Findings pile up, and it returns
// early only where later steps would have nothing to read: no root, not exactly one controller, or
// no roster panel. After such a return the characters, buttons, sounds and content of that area go
// unreported.
template <class Ctl, class Drag, class Pan>
void check_area(std::vector<std::string>& out, eng::World& w, const AreaExpect& ex) {
  const Report r{out, std::string(ex.root)};
  eng::Object* root = root_named(w, ex.root);
  if (!root) {
    r.miss("no root");
    return;
  }
  if (root->active_self()) r.miss("is shown at start");
  check_camera(r, *root);
  // Only the first pan component has to sit on a camera; the empty test comes first because
  // front() on an empty vector is undefined.
  std::vector<Pan*> pans = root->get_all_in_children<Pan>(true);
  if (pans.empty() || !pans.front()->object().template get<eng::Camera>()) r.miss("the camera carries no " + std::string(Pan::kTypeName));
  std::vector<Ctl*> ctls = root->get_all_in_children<Ctl>(true);
  if (ctls.size() != 1) {
    r.miss(std::to_string(ctls.size()) + " " + std::string(Ctl::kTypeName) + " components inside the root");
    return;
  }
  Ctl& ctl = *ctls.front();
  eng::Object* container = find_in(*root, Ctl::kContainer);
  // Position and scale are compared exactly, while w of a rotation is the cosine of half its
  // angle, so 0.9999 lets through a turn of about 1.6 degrees.
  if (!container) {
    r.miss("no area container " + std::string(Ctl::kContainer));
  } else if (container->position() != eng::Vec3{} || container->lossy_scale() != eng::Vec3::one() ||
             container->rotation().w < 0.9999f) {
    r.miss("the area container is not at the origin, so landing heights are not world heights");
  }
  eng::Object* panel = ctl.ChrctrPopUp.get();
  if (!panel) {
    r.miss("ChrctrPopUp is not set");
    return;
  }
  // active_self reads the panel's own flag, so the hidden root demanded above does not make this
  // fail.
  if (!panel->active_self()) r.miss("the roster panel is not active (the set-up would not see its characters)");
  // The height is local, so it is measured from the camera that the next line wants as parent and
  // stays the same when the camera pans.
  if (std::fabs(panel->local_position().y - kRosterShutY) > 1e-4f) r.miss("the roster panel does not start shut at -6.51");
  if (!panel->parent() || !panel->parent()->get<eng::Camera>()) r.miss("the roster panel does not follow the camera");
  if (!find_in(*panel, kRosterHeightObject)) r.miss("no CharPopUps in the roster panel");

  if (ctl.CharactersPrefab.size() < static_cast<std::size_t>(kMinCharacters))
    r.miss("only " + std::to_string(ctl.CharactersPrefab.size()) + " characters");
  // insert().second is false for a name already seen, so the later of two namesakes is reported.
  // Names must differ because check_character derives the roster slot's name from them.
  std::set<std::string> names;
  for (std::size_t i = 0; i < ctl.CharactersPrefab.size(); ++i) {
    eng::Object* c = ctl.CharactersPrefab[i].get();
    if (!c) {
      r.miss("character " + std::to_string(i) + " is missing");
      continue;
    }
    if (!names.insert(c->name()).second) r.miss("two characters named " + c->name());
    check_character(r, *c, *panel, Ctl::kStride, ex.rig, Drag::kTypeName);
  }
  // Only buttons inside this root count, and one binding per operation is enough.
  for (std::string_view op : ex.ops)
    if (!bound(*root, op, Ctl::kTypeName)) r.miss("no button bound to " + std::string(Ctl::kTypeName) + "." + std::string(op));
  check_sound_objects(r, w, *root, ex.sounds);
  check_objects(r, *root, ex.objects);
  // Without a camera the height falls back to 0. No result rests on that, since the checks that
  // use the reach return when main_camera finds nothing.
  const eng::Camera* cam = main_camera(*root);
  const Reach reach{Pan::kBounds.min_x, Pan::kBounds.max_x, cam ? cam->object().position().y : 0};
  check_button_cover(r, *root, reach);
  check_content(r, *root, reach, ex);
}

// Compares object identity, not just names. A null reference against a root that does not exist
// compares equal and adds no line; for the four areas the absent root is reported by check_area.
template <class Ctl>
void check_root_ref(const Report& r, const eng::Ref<eng::Object>& ref, eng::World& w, std::string_view field, std::string_view root) {
  if (ref.get() != root_named(w, root)) r.miss(std::string(field) + " is not " + std::string(root));
}

// Checks the links between areas, which need the whole world and not one root. A controller that
// is not found is skipped here, because check_area already counts the controllers inside each
// root.
void check_area_refs(std::vector<std::string>& out, eng::World& w) {
  if (EntranceObj* e = first_of<EntranceObj>(w)) {
    const Report r{out, std::string(kEntranceRoot)};
    check_root_ref<EntranceObj>(r, e->EntranceScene, w, "EntranceObj.EntranceScene", kEntranceRoot);
    check_root_ref<EntranceObj>(r, e->BeachScene, w, "EntranceObj.BeachScene", kBeachRoot);
    check_root_ref<EntranceObj>(r, e->MainmenuScene, w, "EntranceObj.MainmenuScene", kMenuRoot);
    if (!e->canvas3 || !e->canvas3->get<ExitBox3>()) r.miss("EntranceObj.canvas3 is not the overlay with ExitBox3");
    if (!e->IconCanvas || !e->IconCanvas->get<ServerIconAD>()) r.miss("EntranceObj.IconCanvas is not the icon-ad canvas");
  }
  if (ClothCSceneObj* c = first_of<ClothCSceneObj>(w)) {
    const Report r{out, std::string(kClothRoot)};
    check_root_ref<ClothCSceneObj>(r, c->BeachScene, w, "ClothCSceneObj.BeachScene", kBeachRoot);
    check_root_ref<ClothCSceneObj>(r, c->ClothScene, w, "ClothCSceneObj.ClothScene", kClothRoot);
  }
  if (BeachSceneObj* b = first_of<BeachSceneObj>(w)) {
    const Report r{out, std::string(kBeachRoot)};
    check_root_ref<BeachSceneObj>(r, b->BeachScene, w, "BeachSceneObj.BeachScene", kBeachRoot);
    check_root_ref<BeachSceneObj>(r, b->UnderwaterScene, w, "BeachSceneObj.UnderwaterScene", kUnderwaterRoot);
    check_root_ref<BeachSceneObj>(r, b->ClothScene, w, "BeachSceneObj.ClothScene", kClothRoot);
    check_root_ref<BeachSceneObj>(r, b->EntranceScene, w, "BeachSceneObj.EntranceScene", kEntranceRoot);
    if (!b->canvas2 || !b->canvas2->get<ExitBox2>()) r.miss("BeachSceneObj.canvas2 is not the overlay with ExitBox2");
    if (!b->clouds) r.miss("BeachSceneObj.clouds is not set");
    if (!b->inst) r.miss("BeachSceneObj.inst is not set");
    if (!b->RateUs) r.miss("BeachSceneObj.RateUs is not set");
    if (b->Drum_sound.empty()) r.miss("BeachSceneObj.Drum_sound is empty");
    if (b->Guitar_sound.empty()) r.miss("BeachSceneObj.Guitar_sound is empty");
    // An empty list passes this loop without a line, which is why emptiness is tested on its own
    // above.
    for (const auto* list : {&b->Drum_sound, &b->Guitar_sound})
      for (const std::string& clip : *list)
        if (!w.audio().has_clip(clip)) r.miss("unknown clip \"" + clip + "\" in the instrument sounds");
    eng::Object* root = root_named(w, kBeachRoot);
    if (eng::Object* drums = root ? find_in(*root, "DrumsObj") : nullptr; drums && drums->position() != eng::Vec3{})
      r.miss("DrumsObj is not at the origin (the drum landing is local to it)");
  }
  if (UnderWaterObj* u = first_of<UnderWaterObj>(w)) {
    const Report r{out, std::string(kUnderwaterRoot)};
    check_root_ref<UnderWaterObj>(r, u->BeachScene, w, "UnderWaterObj.BeachScene", kBeachRoot);
    check_root_ref<UnderWaterObj>(r, u->UnderwaterScene, w, "UnderWaterObj.UnderwaterScene", kUnderwaterRoot);
    // An unset reference and an object without particles give the same line, so two bad mermaids
    // give it twice.
    for (const auto* m : {&u->Mermaid_Par1, &u->Mermaid_Par2})
      if (eng::Object* o = m->get(); !o || !o->get<eng::ParticleSystem>()) r.miss("a mermaid has no particle effect");
  }
}

}  // namespace

// The expectations are named locals because the last loop takes their addresses. All four have the
// same type, so the compiler cannot notice one passed with another area's classes; keep each
// pairing together. The props are checked even for an area that check_area left early.
void check_areas(std::vector<std::string>& out, eng::World& w) {
  const AreaExpect entrance = entrance_expect(), wardrobe = wardrobe_expect(), beach = beach_expect(),
                   underwater = underwater_expect();
  check_area<EntranceObj, Entrance_ChrctrDrag, CamEntranceMove>(out, w, entrance);
  check_area<ClothCSceneObj, ClothCScene_ChrctrDrag, CamClothMove>(out, w, wardrobe);
  check_area<BeachSceneObj, BeachScene_ChrctrDrag, CamBeachMove>(out, w, beach);
  check_area<UnderWaterObj, UW_ChrctrDrag, CamUnderWaterMove>(out, w, underwater);
  check_area_refs(out, w);
  for (const AreaExpect* ex : {&entrance, &wardrobe, &beach, &underwater}) check_props(out, w, *ex);
}

}  // namespace ts::scene::check
