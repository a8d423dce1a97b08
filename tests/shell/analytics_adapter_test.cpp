// The parameters of the level events, prepared for the analytics service.

#include "shell/analytics_adapter.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

using namespace Rodizirezar::Core;

namespace {

class AnalyticsAdapterTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    // Both classes keep static state, which would otherwise carry an instance or a last event name
    // from one test into the next.
    AnalyticsAdapter::ResetStatics();
    AnalyticsService::ResetStatics();
    OpenScene("Hub", [this](platform::Scene& scene) {
      levelManager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
      scene.Container().Bind(levelManager);
      adapter = scene.CreateObject("Analytics")->AddComponent<AnalyticsAdapter>();
    });
    levelManager->Initialize();
  }
  void TearDown() override { AnalyticsAdapter::ResetStatics(); }
  // Sets the clock directly without running a frame, so the times in a test are exact.
  void At(double seconds) { engine->Time().gameTime = seconds; }

  LevelManager* levelManager = nullptr;
  AnalyticsAdapter* adapter = nullptr;
};

TEST_F(AnalyticsAdapterTest, AWonLevelReportsItsWholeSecondsResultAndProgress) {
  levelManager->SetLevel(3);
  // The start keeps its fraction while the finish loses it: 75 - 10.25 = 64.75. These values are
  // exact in binary, so the floats can be compared for equality.
  At(10.25);
  levelManager->StartLevel();
  EXPECT_EQ(AnalyticsService::LastEventName(), AnalyticsAdapter::kLevelStartEvent);
  EXPECT_EQ(adapter->EventParameters(), (AnalyticsParameters{{"level", 3}}));
  At(75.6);
  // 0.625 is exact as a float, so 62.5 is a true tie and tests the rounding rule.
  levelManager->SetProgress(0.625f);
  levelManager->WinLevel();
  // The clock truncated to 75 less the start; 62.5 % rounds half to even.
  EXPECT_EQ(adapter->EventParameters(),
            (AnalyticsParameters{
                {"level", 3}, {"result", std::string("win")}, {"time", 64.75f}, {"progress", 62}}));
  EXPECT_EQ(AnalyticsAdapter::Instance(), adapter);
}

TEST_F(AnalyticsAdapterTest, ALevelLostWithinItsFirstSecondIsNeverNegative) {
  At(10.75);
  levelManager->StartLevel();
  At(10.9);  // the clock truncated: 10 - 10.75 = -0.75
  levelManager->LoseLevel();
  // The raw difference of -0.75 is raised to zero. std::get also throws if the parameter is not
  // held as a float.
  EXPECT_EQ(std::get<float>(adapter->EventParameters().at("time")), 0.0f);
  EXPECT_EQ(std::get<std::string>(adapter->EventParameters().at("result")), "lose");
  EXPECT_EQ(AnalyticsService::LastEventName(), AnalyticsAdapter::kLevelFinishEvent);
}

}  // namespace
