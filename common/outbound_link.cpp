/*
 * Passes a request to the scene's gate and returns its answer; a missing or disabled gate gives a
 * warning and false.
 */
#include "common/outbound_link.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace ts {

bool ask_to_open(eng::World& world, std::string url, std::function<void()> on_opened) {
  OutboundGate* gate = world.find_component<OutboundGate>();
  if (!gate || !gate->is_active_and_enabled()) {
    world.log().warn("link: no parental gate to ask, nothing opened");
    return false;
  }
  return gate->ask(std::move(url), std::move(on_opened));
}

}  // namespace ts
