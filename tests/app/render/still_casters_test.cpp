#include "app/render/still_casters.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace still_casters_test {

glm::mat4 At(float x) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, 0.5f, 0.0f)); }

// A farm of a storage and a plant that stand and a walker that moves one step a frame.
struct Farm {
  StillCasters casters;
  glm::mat4 storage = At(0.0f), plant = At(5.0f), walker = At(-3.0f);
  std::vector<char> still;

  bool Frame(bool sunMoved = false) {
    walker = glm::translate(walker, glm::vec3(0.0f, 0.0f, 0.1f));
    return casters.Sort({0, 1, 0}, {&storage, &plant, &walker}, sunMoved, still);
  }
  // Plays frames until the still map is drawn anew; how many it took.
  int UntilRedrawn(bool sunMoved = false) {
    for (int frames = 1; frames <= 2 * StillCasters::kStillFrames; ++frames)
      if (Frame(sunMoved)) return frames;
    return -1;
  }
};

TEST(StillCasters, ShapesThatStandJoinTheStillMapOnceAndTheMovingOneNever) {
  Farm farm;
  EXPECT_EQ(farm.UntilRedrawn(), StillCasters::kStillFrames + 1);
  EXPECT_EQ(farm.still, (std::vector<char>{1, 1, 0}));
  EXPECT_EQ(farm.casters.Held(), 2u);
  for (int i = 0; i < 3 * StillCasters::kStillFrames; ++i) {
    ASSERT_FALSE(farm.Frame()) << "frame " << i;
    ASSERT_EQ(farm.still, (std::vector<char>{1, 1, 0}));
  }
}

TEST(StillCasters, AHeldShapeThatMovesOrGoesIsDrawnAnewWithoutIt) {
  for (const bool vanishes : {false, true}) {
    SCOPED_TRACE(vanishes ? "vanishes" : "moves");
    Farm farm;
    farm.UntilRedrawn();
    std::vector<char> still;
    const bool redrawn =
        vanishes ? farm.casters.Sort({0, 0}, {&farm.storage, &farm.walker}, false, still)
                 : (farm.plant = At(6.0f), farm.Frame());
    EXPECT_TRUE(redrawn);
    EXPECT_EQ(farm.casters.Held(), 1u);  // the storage alone
    if (!vanishes) {
      EXPECT_EQ(farm.still, (std::vector<char>{1, 0, 0}));
    }
  }
}

TEST(StillCasters, AMovingSunDropsTheStillMapUntilItStops) {
  Farm farm;
  farm.UntilRedrawn();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(farm.Frame(true));
    EXPECT_EQ(farm.casters.Held(), 0u);
    EXPECT_EQ(farm.still, (std::vector<char>{0, 0, 0}));
  }
  // What stood still in the world all along is held again at once.
  EXPECT_TRUE(farm.Frame());
  EXPECT_EQ(farm.still, (std::vector<char>{1, 1, 0}));
}

}  // namespace still_casters_test
