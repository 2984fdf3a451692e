#include "effects/collectables.h"

namespace ts {

// The family's shared code, compiled once for every member.
template class CollectableObj<Entrance_CollectableObj, EntranceCollectableTraits>;
template class CollectableObj<ClothCScene_CollectableObj, ClothCollectableTraits>;
template class CollectableObj<UW_CollectableObj, UnderWaterCollectableTraits>;

}  // namespace ts
