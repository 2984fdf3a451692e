// The single-instance components: the first copy stays for the run, later copies remove
// themselves, the handle empties when the live one goes.
#include <gtest/gtest.h>

#include "ads/mob_ads_network.h"
#include "promo/server_icon_ad.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

template <class T>
eng::Ref<T>& slot();
template <>
eng::Ref<MobAdsNetwork>& slot<MobAdsNetwork>() { return MobAdsNetwork::instance; }
template <>
eng::Ref<ServerIconAD>& slot<ServerIconAD>() { return ServerIconAD::serverAdInstance; }

template <class T>
class SingleInstance : public ::testing::Test {};
using Kinds = ::testing::Types<MobAdsNetwork, ServerIconAD>;
TYPED_TEST_SUITE(SingleInstance, Kinds);

TYPED_TEST(SingleInstance, LaterCopiesGoAtTheFrameEndAndTheFirstStaysUntilDestroyed) {
  reset_statics();
  eng::World w;
  eng::Object& first = w.create("First");
  auto& live = first.add<TypeParam>();
  eng::Object& second = w.create("Second");
  const eng::Ref<eng::Object> copy = second.ref();
  second.add<TypeParam>();
  EXPECT_EQ(slot<TypeParam>().get(), &live);
  EXPECT_TRUE(copy);  // removed with the end of the frame, not at once
  w.step(1.0f / 60);
  EXPECT_FALSE(copy);
  EXPECT_EQ(slot<TypeParam>().get(), &live);

  w.destroy(first);
  w.step(1.0f / 60);
  EXPECT_FALSE(slot<TypeParam>());
  // A copy made after the live one has gone becomes the new instance.
  auto& next = w.create("Third").add<TypeParam>();
  EXPECT_EQ(slot<TypeParam>().get(), &next);
}

}  // namespace
}  // namespace ts::test
