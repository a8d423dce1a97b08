#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "support/world.h"

namespace test_support {

// A test over the shared world. Each test sets `layout` as it needs, then boots.
class WorldFixture : public ::testing::Test, public World {
 protected:
  // Any warning or error logged fails the test: wiring faults (a routine refused on an inactive
  // object, a bad tween) show as warnings. A test that provokes one checks `log` and clears it.
  void TearDown() override;

  // Steps until the condition holds, testing it before each frame; false, failing the test, when
  // it has not held within `limit` seconds.
  bool StepUntil(const std::function<bool()>& condition, double limit = 60.0);

  // Buys the plant with exactly its price and waits out the build animation.
  void BuyAndFinish(PlantParts& site);
  // Brings a built plant's dirt to `dirt` and holds it there: from fully dirty, cleaning that
  // stops partway keeps its value until the cleaner leaves.
  void HoldDirtAt(PlantParts& target, float dirt);

  platform::LogCapture log;
};

}  // namespace test_support
