#include "promo/server_icon_ad.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

void ServerIconAD::awake() {
  // One icon-ad manager for the whole run: a later copy removes itself.
  if (serverAdInstance && serverAdInstance.get() != this) {
    world().destroy(object());
    return;
  }
  serverAdInstance = ref<ServerIconAD>();
  if (!object().parent()) object().dont_destroy_on_load();
}

void ServerIconAD::on_destroy() {
  if (serverAdInstance.get() == this) serverAdInstance.reset();
}

}  // namespace ts
