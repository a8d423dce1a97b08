#include "app/window/scenery.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const GroundBounds kFarm{{-20.0f, -20.0f}, {20.0f, 20.0f}};
const glm::vec3 kToSun{0.45f, 1.0f, -0.5f};

float Clearance(glm::vec2 p, const GroundBounds& box) {
  const glm::vec2 outside = glm::max(glm::max(box.min - p, p - box.max), glm::vec2(0.0f));
  return glm::length(outside);
}

// The dressing fills the free ground and keeps off what the farm uses: nothing stands on a
// taken rectangle, and the tall things (trees) keep well away from one.
TEST(Dressing, DressesTheFreeGroundAndKeepsOffTakenGround) {
  const std::vector<GroundBounds> taken = {{{-20.0f, -20.0f}, {20.0f, -5.0f}},  // roads
                                           {{-3.0f, 0.0f}, {3.0f, 6.0f}}};     // a site
  const std::vector<MeshDraw> dressing = Dressing(kFarm, taken, 7, kToSun);
  int tall = 0, low = 0;
  for (const MeshDraw& shape : dressing) {
    const glm::vec2 at(shape.model[3].x, shape.model[3].z);
    const float height = shape.model[3].y;
    float room = 1e9f;
    for (const GroundBounds& box : taken) room = std::min(room, Clearance(at, box));
    // A shade disc or a bush's leaves reach a little beyond its middle.
    EXPECT_GT(room, 0.0f) << "a shape at (" << at.x << ", " << at.y << ") on taken ground";
    if (height > 1.0f) {
      ++tall;
      EXPECT_GT(room, 2.0f) << "a tree part at (" << at.x << ", " << at.y << ") too near";
    } else {
      ++low;
    }
    EXPECT_GE(at.x, kFarm.min.x);
    EXPECT_LE(at.x, kFarm.max.x);
    EXPECT_GE(at.y, kFarm.min.y);
    EXPECT_LE(at.y, kFarm.max.y);
  }
  EXPECT_GT(tall, 10) << "the free half of the farm has trees";
  EXPECT_GT(low, 50) << "and flowers, bushes, grass and stones";

  const std::vector<MeshDraw> again = Dressing(kFarm, taken, 7, kToSun);
  ASSERT_EQ(again.size(), dressing.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].model, dressing[i].model);
}

TEST(Dressing, AFarmTakenWholeIsLeftBare) {
  EXPECT_TRUE(Dressing(kFarm, {kFarm}, 7, kToSun).empty());
}

}  // namespace
