// The underwater world's own controls: the two mermaids, each a toggle between singing (her
// song and her sparkles with their child effect) and silent.
#include <string>

#include "areas/area_controllers.h"
#include "common/sound.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace ts {

namespace {

// The mermaid's effect and its first child's; a missing one is skipped with one log line.
void mermaid_effects(eng::World& w, const eng::Ref<eng::Object>& par, bool on) {
  eng::Object* p = par.get();
  if (!p) {
    w.log().warn_once("underwater: a mermaid has no particle effect");
    return;
  }
  eng::Object* child = p->child(0);
  for (eng::Object* o : {p, child}) {
    eng::ParticleSystem* ps = o ? o->get<eng::ParticleSystem>() : nullptr;
    if (!ps) {
      w.log().warn_once("underwater: no particle effect on " + (o ? o->name() : "the child of " + p->name()));
      continue;
    }
    if (on)
      ps->play();
    else
      ps->stop();
  }
}

void mermaid_song(eng::World& w, std::string_view sound, bool on) {
  eng::AudioSource* s = sound_source(w, sound);
  if (!s) {
    w.log().warn_once("underwater: no sound " + std::string(sound));
    return;
  }
  if (on)
    s->play();
  else
    s->stop();
}

}  // namespace

void UnderWaterObj::toggle_mermaid(bool& silent, const eng::Ref<eng::Object>& par, std::string_view sound) {
  const bool start = silent;
  mermaid_song(world(), sound, start);
  mermaid_effects(world(), par, start);
  silent = !start;
}

void UnderWaterObj::MermaidClick1() { toggle_mermaid(Mermaid_bool1, Mermaid_Par1, kMermaid1Sound); }
void UnderWaterObj::MermaidClick2() { toggle_mermaid(Mermaid_bool2, Mermaid_Par2, kMermaid2Sound); }

// Hiding the area silences a singing mermaid (her sound and effects stop with it); showing it
// again lets her sing on, as her toggle says, once her sound object is back a frame later.
void UnderWaterObj::on_enable() {
  if (!Mermaid_bool1 || !Mermaid_bool2) start_routine(resume_mermaids());
}

eng::Routine UnderWaterObj::resume_mermaids() {
  co_await eng::next_frame();
  if (!Mermaid_bool1) {
    mermaid_song(world(), kMermaid1Sound, true);
    mermaid_effects(world(), Mermaid_Par1, true);
  }
  if (!Mermaid_bool2) {
    mermaid_song(world(), kMermaid2Sound, true);
    mermaid_effects(world(), Mermaid_Par2, true);
  }
}

}  // namespace ts
