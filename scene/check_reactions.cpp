// Every piece of scenery a child might tap answers: each scenery object of each area has a
// reaction (or is one of the big backdrops), and each area hides at least three surprises that
// a real tap can start.
#include <algorithm>
#include <set>
#include <string>

#include "scene/check_parts.h"
#include "scene/scenery_reactions.h"

namespace ts::scene::check {

void check_reactions(std::vector<std::string>& out, eng::World& w) {
  for (std::string_view area : {"EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"}) {
    const Report r{out, std::string(area)};
    eng::Object* root = root_named(w, area);
    if (!root) continue;  // the areas' own check reports a missing root
    eng::Object* scenery = root->find_child("Scenery");
    eng::Object* taps = root->find_child(kSceneryTapObject);
    if (!taps || !taps->get<SceneryTap>()) r.miss("no " + std::string(kSceneryTapObject) + " with its scenery's reactions");
    if (!scenery) continue;
    const auto rows = reaction_rows(area);
    const auto backdrops = backdrop_names();
    std::set<std::string> missing;
    for (std::size_t i = 0; i < scenery->child_count(); ++i) {
      const std::string name = scenery->child(i)->name();
      auto row = std::find_if(rows.begin(), rows.end(), [&](const ReactionRow& x) { return x.name == name; });
      if (row == rows.end() && std::find(backdrops.begin(), backdrops.end(), name) == backdrops.end())
        if (missing.insert(name).second) r.miss("scenery " + name + " has no reaction");
    }
    std::set<std::string> surprises;
    for (const SurpriseSpot& s : surprise_spots(*root)) surprises.insert(s.piece->name());
    if (surprises.size() < kMinSurprises)
      r.miss("surprises a tap can start: " + std::to_string(surprises.size()) + ", fewer than " +
             std::to_string(kMinSurprises));
  }
}

}  // namespace ts::scene::check
