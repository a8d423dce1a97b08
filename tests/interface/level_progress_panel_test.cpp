/*
 * Checks the LevelProgressPanel with its three sliders: fill, stages and race. A test calls Open
 * with a style, which stores it and runs the base SetUp; that builds the effects scene and calls
 * back into Prepare, where the panel and the sliders are made and the style is set. After that the
 * tests drive the LevelManager, the panel or a slider and read the result from texts, marks and
 * markers.
 */
#include "interface/level_progress_panel.h"

#include <gtest/gtest.h>

#include "interface/effects_fixture.h"
#include "platform/core/build.h"

namespace {

using Rodizirezar::Core::FillProgressSlider;
using Rodizirezar::Core::LevelProgressPanel;
using Rodizirezar::Core::RaceIndicatorBehaviour;
using Rodizirezar::Core::RaceProgressSlider;
using Rodizirezar::Core::StageIndicatorBehaviour;
using Rodizirezar::Core::StageProgressSlider;

// A panel of each style's slider; the style is chosen per test before the scene loads.
class LevelProgressPanelTest : public effects_test::EffectsFixture {
 protected:
  // More than the 19 stages tested at most, so there are spare marks to leave out in each case.
  static constexpr int kMarks = 20;

  // Does nothing, since the scene would otherwise be built before the test has chosen a style;
  // Open runs the base version instead.
  void SetUp() override {}
  void Open(LevelProgressPanel::ProgressSliderType style) {
    // Has to be stored first: Prepare reads it while the base SetUp runs.
    _style = style;
    EffectsFixture::SetUp();
  }
  void Prepare() override {
    platform::SceneObject* object = panel->Object().Scene()->CreateObject("ProgressPanel");
    progress = object->AddComponent<LevelProgressPanel>();
    current = object->CreateChild("Current")->AddComponent<platform::UIText>();
    next = object->CreateChild("Next")->AddComponent<platform::UIText>();

    stage = object->CreateChild("Stages")->AddComponent<StageProgressSlider>();
    // Made right to left: the slider orders its marks by x.
    for (int i = kMarks - 1; i >= 0; --i) {
      platform::SceneObject* mark = stage->Object().CreateChild("Mark" + std::to_string(i));
      mark->Transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
      auto* indicator = mark->AddComponent<StageIndicatorBehaviour>();
      indicator->stageCompletionMark = mark->AddComponent<platform::UIImage>();
    }

    fill = object->CreateChild("Fill")->AddComponent<FillProgressSlider>();
    fill->slider = fill->Object().AddComponent<platform::Slider>();

    race = object->CreateChild("Race")->AddComponent<RaceProgressSlider>();
    race->indicatorsParent = race->Object().CreateChild("Track")->AddComponent<platform::UIRect>();
    // With a track 400 wide, a progress of 0.5 stands at x 200 and 0.25 at 100.
    race->indicatorsParent->size = {400.0f, 20.0f};
    race->indicatorTemplate = {"RaceMarker"};
    for (int i = 0; i < 2; ++i) {
      platform::SceneObject* marker =
          race->indicatorsParent->Object().CreateChild("Marker" + std::to_string(i));
      auto* indicator = marker->AddComponent<RaceIndicatorBehaviour>();
      indicator->MarkImage = marker->AddComponent<platform::UIImage>();
      indicator->MarkRect = marker->AddComponent<platform::UIRect>();
    }

    test_support::SetField(*progress, "progressSliderType", _style);
    test_support::SetField(*progress, "stageProgressSlider", stage);
    test_support::SetField(*progress, "fillProgressSlider", fill);
    test_support::SetField(*progress, "raceProgressSlider", race);
    test_support::SetField(*progress, "currentLevelIndicator", current);
    test_support::SetField(*progress, "nextLevelIndicator", next);
  }
  // A mark counts when it is both flagged complete and drawn full, so one that is still filling is
  // left out.
  int FilledMarks() {
    int filled = 0;
    for (auto* mark : stage->Indicators())
      if (mark->IsComplete() && mark->stageCompletionMark->FillAmount() == 1.0f) ++filled;
    return filled;
  }

  LevelProgressPanel* progress = nullptr;
  platform::UIText *current = nullptr, *next = nullptr;
  StageProgressSlider* stage = nullptr;
  FillProgressSlider* fill = nullptr;
  RaceProgressSlider* race = nullptr;

 private:
  LevelProgressPanel::ProgressSliderType _style{};
};

TEST_F(LevelProgressPanelTest, OnlyTheChosenStyleShowsAndTheLevelTextsFollowTheLevel) {
  Open(LevelProgressPanel::ProgressSliderType::Fill);
  EXPECT_EQ(LevelProgressPanel::Instance, progress);
  EXPECT_TRUE(fill->Object().ActiveSelf());
  EXPECT_FALSE(stage->Object().ActiveSelf());
  EXPECT_FALSE(race->Object().ActiveSelf());
  EXPECT_EQ(current->Text(), "1");
  EXPECT_EQ(next->Text(), "2");
  levels->SetLevel(7);
  EXPECT_EQ(current->Text(), "7");
  EXPECT_EQ(next->Text(), "8");
}

TEST_F(LevelProgressPanelTest, TheFillStyleFollowsProgressAndClamps) {
  Open(LevelProgressPanel::ProgressSliderType::Fill);
  int filled = 0;
  auto subscription = fill->onFilled.Subscribe([&] { ++filled; });
  levels->SetProgress(0.4f);
  EXPECT_FLOAT_EQ(progress->Fill(), 0.4f);
  EXPECT_FLOAT_EQ(fill->slider->Value(), 0.4f);
  EXPECT_EQ(filled, 0);
  // Goes past the end: 1.2 is held at 1, and reaching the end is reported once through onFilled.
  fill->SetFill(1.2f);
  EXPECT_FLOAT_EQ(fill->Fill(), 1.0f);
  EXPECT_EQ(filled, 1);
}

TEST_F(LevelProgressPanelTest, StageMarksFillByStepAndNeverPastTheirNumber) {
  Open(LevelProgressPanel::ProgressSliderType::Stage);
  struct Case {
    int stages;
    float progress;
    int percent;
    int marks;
  };
  // The expected marks follow whole-number division: 3 stages make a step of 100 / 3 = 33, so 50
  // gives 1, 99 gives 3 and 32 gives 0. With 13 stages the step is 7, and 100 / 7 = 14 is held at
  // 13; with 19 it is 5, and 20 is held at 19.
  for (const Case& c : {Case{3, 0.5f, 50, 1}, Case{3, 0.99f, 99, 3}, Case{3, 0.32f, 32, 0},
                        Case{13, 1.0f, 100, 13}, Case{19, 1.0f, 100, 19},
                        Case{13, 0.5f, 50, 7}, Case{3, 0.7f, 70, 2}, Case{3, 0.1f, 10, 0}}) {
    // The same slider serves one case after another, so a case with fewer stages or less progress
    // than the one before has to take marks back.
    stage->SetStages(c.stages);
    levels->SetProgress(c.progress);
    StepSeconds(0.3);  // the marks' fill time
    const std::string what = std::to_string(c.stages) + " stages at " + std::to_string(c.percent);
    EXPECT_EQ(stage->Indicators().size(), static_cast<std::size_t>(c.stages)) << what;
    // The stage style reports a percentage, 50 for a progress of 0.5, unlike the fill style, which
    // reports the fraction.
    EXPECT_EQ(progress->Fill(), static_cast<float>(c.percent)) << what;
    EXPECT_EQ(stage->CompletedStages(), c.marks) << what;
    EXPECT_EQ(FilledMarks(), c.marks) << what << ": marks past the progress empty again";
  }
  // Left to right by position, whatever the order of the children.
  for (std::size_t i = 0; i < stage->Indicators().size(); ++i)
    EXPECT_EQ(stage->Indicators()[i]->Object().Name(), "Mark" + std::to_string(i));
}

TEST_F(LevelProgressPanelTest, RaceMarkersAreKnownByTheirPlayersNumber) {
  Open(LevelProgressPanel::ProgressSliderType::Race);
  race->Initialize();
  // The two markers on the track do not count as active until a player registers.
  EXPECT_EQ(race->ActiveCount(), 0);
  progress->RegisterRaceIndicator(1, glm::vec4(1, 0, 0, 1), 0.5f);
  EXPECT_EQ(race->Indicator(1)->MarkRect->anchoredPosition, glm::vec2(200.0f, 0.0f));
  EXPECT_EQ(race->Indicator(1)->MarkImage->color, glm::vec4(1, 0, 0, 1));

  progress->RegisterRaceIndicator(5, glm::vec4(0, 0, 1, 1), 0.25f);  // beyond the two there
  RaceIndicatorBehaviour* fifth = race->Indicator(5);
  ASSERT_NE(fifth, nullptr);
  EXPECT_EQ(fifth->MarkRect->anchoredPosition, glm::vec2(100.0f, 0.0f));
  progress->UpdateRaceIndicatorProgress(5, 1.0f);
  EXPECT_EQ(fifth->MarkRect->anchoredPosition, glm::vec2(400.0f, 0.0f));
  // The lookup goes by player number and not by place: two markers are active, but none belongs to
  // player 2.
  EXPECT_EQ(race->Indicator(2), nullptr);
  EXPECT_EQ(race->ActiveCount(), 2);
  progress->DisableRaceIndicator(5);
  EXPECT_EQ(race->ActiveCount(), 1);
}

TEST_F(LevelProgressPanelTest, LevelButtonsJumpOnlyInDevelopmentBuilds) {
  Open(LevelProgressPanel::ProgressSliderType::Fill);
  levels->Initialize();
  levels->StartLevel();
  progress->OnNextLevelClick();
  // Whether the click moves on from level 1 depends on the build, so the expected level does too.
  EXPECT_EQ(levels->Level(), platform::kDevelopmentBuild ? 2 : 1);
}

}  // namespace
