// The real game through the headless runner: it starts, draws and dumps.
#include <gtest/gtest.h>

#include "tests/e2e/e2e.h"

namespace ts::e2e {
namespace {

TEST(GameSmoke, OneSecondThenAScreenshotAndADump) {
  const Result r = run("wait 1\nshot a.png\ndump a.json\n", "smoke");
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(std::filesystem::exists(r.dir / "a.png"));
  ASSERT_TRUE(r.dumps.count("a.json"));
  const auto& d = r.dumps.at("a.json");
  EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-3);
  ASSERT_TRUE(d["objects"].is_array());
  EXPECT_FALSE(d["objects"].empty());
  // A camera tagged MainCamera is active, so the screenshot shows a view.
  int cameras = 0;
  for (const auto& o : d["objects"]) cameras += o["tag"] == "MainCamera" && o["activeInHierarchy"] == true ? 1 : 0;
  EXPECT_GE(cameras, 1);
  std::filesystem::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
