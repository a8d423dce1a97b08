/*
 * Puts three vibration requests on a HapticManager and checks what TakeHapticPulses makes of them:
 * playable pulses with a strength and a length, in the order they were asked for.
 */
#include "app/window/haptic_requests.h"

#include <gtest/gtest.h>

#include "interface/haptic_manager.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

class HapticRequestsTest : public EngineFixture {};

TEST_F(HapticRequestsTest, TheGamesPatternsAreTakenOnceAsPulsesInOrder) {
  Scene& scene = OpenScene("Main");
  auto* haptics = scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
  Step();
  haptics->Vibrate(HapticType::LightImpact);
  Step(7);  // past the shortest interval between patterns
  haptics->Vibrate(HapticType::None);
  Step(7);
  haptics->Vibrate(HapticType::Failure);

  const std::vector<HapticPulse> pulses = TakeHapticPulses(*engine);
  ASSERT_EQ(pulses.size(), 2u) << "None has nothing to play";
  EXPECT_FLOAT_EQ(pulses[0].strength, PulseFor(HapticType::LightImpact)->strength);
  EXPECT_FLOAT_EQ(pulses[1].strength, PulseFor(HapticType::Failure)->strength);
  EXPECT_GT(pulses[1].seconds, pulses[0].seconds);
  // Taking drains the manager's own queue, so a second take right after gives nothing; otherwise a
  // pattern would be played again each time the pulses are collected.
  EXPECT_TRUE(haptics->Pending().empty());
  EXPECT_TRUE(TakeHapticPulses(*engine).empty());
}

}  // namespace
}  // namespace platform::test
