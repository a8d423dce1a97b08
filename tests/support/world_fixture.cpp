/*
 * Adds waiting, buying and dirt control to the world, all by stepping its engine, and turns logged
 * warnings and errors into failures when the test ends.
 */
#include "support/world_fixture.h"

#include "platform/core/engine.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"

namespace test_support {

bool WorldFixture::StepUntil(const std::function<bool()>& condition, double limit) {
  const double end = Now() + limit;
  while (Now() < end) {
    if (condition()) return true;
    Step();
  }
  // The last frame may have fulfilled the condition, so it is tested once more. With a limit of 0
  // this is the only test.
  if (condition()) return true;
  ADD_FAILURE() << "the condition did not hold within " << limit << " s";
  return false;
}

void WorldFixture::BuyAndFinish(PlantParts& site) {
  hub.resources->SetCoins(site.plant->Cost());
  WalkIntoSite(*site.plant);
  StepSeconds(assets.build.DoPunchScaleDuration + 0.1);
  ASSERT_TRUE(site.stock->ActiveSelf()) << site.object->Name() << " did not finish building";
}

void WorldFixture::HoldDirtAt(PlantParts& target, float dirt) {
  ASSERT_TRUE(StepUntil([&] { return target.plant->DirtyValue() >= 1.0f; }));
  target.plant->StartClear();
  if (dirt >= 1.0f) return;
  // For a dirt of 0.25 and a clearing time of 2 s the frame lasts 1.5 s.
  engine->Step(assets.mud.ClearingDuration * (1.0 - dirt));  // one frame of that length
  target.plant->Clear();
  ASSERT_NEAR(target.plant->DirtyValue(), dirt, 1e-6f);
  Step();  // back to ordinary frames: a routine's first step takes the last frame's length
  ASSERT_NEAR(target.plant->DirtyValue(), dirt, 1e-6f);
}

void WorldFixture::TearDown() {
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Messages(platform::LogLevel::Warning).empty())
      << "first warning: " << log.Messages(platform::LogLevel::Warning).front();
  EXPECT_TRUE(log.Messages(platform::LogLevel::Error).empty())
      << "first error: " << log.Messages(platform::LogLevel::Error).front();
}

}  // namespace test_support
