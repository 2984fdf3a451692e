#include "promo/server_icon_ad.h"

#include "common/single_instance.h"

namespace ts {

void ServerIconAD::awake() { claim_single_instance(serverAdInstance, *this); }

void ServerIconAD::on_destroy() { release_single_instance(serverAdInstance, *this); }

}  // namespace ts
