/*
 * Checks how haptic requests are limited in rate, muted, queued and dropped. Each test loads a
 * scene with one component, moves game time forward in fixed frames and sends requests, then
 * drains the queue or looks at it. The time of the last request that counted as played applies to
 * requests of every type, so the order of requests and time steps decides each result.
 */
#include "interface/haptic_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HapticManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().SetBuildList(
        {{"Hub", [this](platform::Scene& scene) {
            haptics = scene.CreateObject("HapticManager")->AddComponent<HapticManager>();
          }}});
    const auto hub = engine.Scenes().LoadSceneNow("Hub");
    ASSERT_TRUE(hub.Ok()) << hub.Error();
  }
  // Advances game time to the given second (frames of 1/60 s, so to the nearest frame).
  void At(double seconds) {
    while (engine.Time().gameTime + kFrame / 2 < seconds) engine.Step(kFrame);
  }

  // The engine is constructed with this store, so the store is declared first: members are
  // destroyed in reverse order.
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine{prefs};
  HapticManager* haptics = nullptr;
};

TEST_F(HapticManagerTest, PatternsCloserThanTheMinimumIntervalAreDropped) {
  EXPECT_TRUE(haptics->IsDeviceReady());
  haptics->Vibrate(HapticType::LightImpact);  // the very first request plays at once
  At(0.05);
  haptics->Vibrate(HapticType::HeavyImpact);  // 0.05 s after: dropped, not queued
  At(0.1);
  // The dropped request at 0.05 s did not move the checkpoint. Had it done so, the gap here would
  // be 0.05 s and this one would be dropped too.
  haptics->Vibrate(HapticType::Success);  // 0.1 s after the first: plays
  At(0.15);
  haptics->Vibrate(HapticType::Warning);  // 0.05 s after the last played
  EXPECT_EQ(haptics->TakePending(),
            (std::vector<HapticType>{HapticType::LightImpact, HapticType::Success}));
  EXPECT_TRUE(haptics->Pending().empty());
  EXPECT_NEAR(haptics->LastPlayedTime(), 0.1, 1e-9);
  At(0.5);
  haptics->Vibrate(HapticType::Warning);
  EXPECT_EQ(haptics->TakePending(), std::vector<HapticType>{HapticType::Warning});
}

TEST_F(HapticManagerTest, WhileMutedNothingPlaysAndTheCheckpointStays) {
  At(1.0);
  haptics->Vibrate(HapticType::Selection);
  haptics->SetMuted(true);
  EXPECT_TRUE(haptics->Muted());
  At(2.0);
  haptics->Vibrate(HapticType::Failure);
  EXPECT_NEAR(haptics->LastPlayedTime(), 1.0, 1e-9);
  haptics->SetMuted(false);
  // Still at 2 s: it plays because the muted request left the checkpoint at 1 s.
  haptics->Vibrate(HapticType::MediumImpact);
  EXPECT_EQ(haptics->TakePending(),
            (std::vector<HapticType>{HapticType::Selection, HapticType::MediumImpact}));
}

TEST_F(HapticManagerTest, NoneGivesTheDeviceNothingButCountsAsPlayed) {
  haptics->Vibrate(HapticType::None);
  haptics->Vibrate(HapticType::HeavyImpact);  // within the interval of the None
  EXPECT_TRUE(haptics->Pending().empty());
  EXPECT_NEAR(haptics->LastPlayedTime(), 0.0, 1e-9);
}

TEST_F(HapticManagerTest, DisablingReleasesTheDeviceAndForgetsUnplayedPatterns) {
  haptics->Vibrate(HapticType::Success);
  haptics->SetEnabled(false);
  EXPECT_FALSE(haptics->IsDeviceReady());
  EXPECT_TRUE(haptics->Pending().empty());
  haptics->SetEnabled(true);
  EXPECT_TRUE(haptics->IsDeviceReady());
}

TEST_F(HapticManagerTest, AnUndrainedQueueKeepsOnlyTheNewestPatterns) {
  for (std::size_t i = 0; i < HapticManager::kMaxQueuedPatterns + 5; ++i) {
    haptics->Vibrate(i % 2 ? HapticType::Success : HapticType::Failure);
    // Each request comes 0.1 s after the one before, so the interval drops none and only the
    // queue's limit can hold the size down.
    At(engine.Time().gameTime + 0.1);
  }
  EXPECT_EQ(haptics->Pending().size(), HapticManager::kMaxQueuedPatterns);
}

}  // namespace
