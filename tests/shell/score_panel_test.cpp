// The panel that shows the score and the best score, counting towards new values.

#include "shell/score_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/view/ui.h"
#include "shell/score_manager.h"
#include "support/engine_fixture.h"

using Rodizirezar::Core::ScorePanel;

namespace {

// A score panel showing the score manager's values.
class ScorePanelTest : public platform::test::EngineFixture {
 protected:
  // With `tween` false the panel writes a new score at once instead of counting up to it.
  void Open(bool tween = true) {
    OpenScene("Hub", [this, tween](platform::Scene& scene) {
      manager = scene.CreateObject("Score")->AddComponent<ScoreManager>();
      EXPECT_TRUE(scene.Container().Bind(manager));
      auto* ui = scene.CreateObject("ScorePanel");
      scoreText = ui->CreateChild("Score")->AddComponent<platform::UIText>();
      bestText = ui->CreateChild("Best")->AddComponent<platform::UIText>();
      panel = ui->AddComponent<ScorePanel>();
      panel->ScoreText = scoreText;
      panel->BestScoreText = bestText;
      panel->tweenScore = tween;
    });
  }
  ScoreManager* manager = nullptr;
  ScorePanel* panel = nullptr;
  platform::UIText* scoreText = nullptr;
  platform::UIText* bestText = nullptr;
};

TEST_F(ScorePanelTest, TheCountIsRetargetedFromTheNumberOnScreenAndNeverJumpsBack) {
  Open();
  manager->SetScore(100);
  Step(9);  // 0.15 s of the 0.3 s count
  // The strict bounds rule out a panel that has not begun counting or has jumped to 100, without
  // tying the test to one exact halfway number.
  const int midway = panel->Score();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  manager->SetScore(200);
  std::vector<int> shown;
  // Thirty frames are 0.5 s, longer than the 0.3 s count, so the last sample is the settled value.
  for (int i = 0; i < 30; ++i) {
    Step();
    shown.push_back(panel->Score());
  }
  EXPECT_GE(shown.front(), midway);
  // Equal neighbours pass this check, which the frames after the count reaches 200 need.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(shown.back(), 200);
  EXPECT_EQ(scoreText->Text(), "200");
  EXPECT_EQ(bestText->Text(), "Best: 200");
}

TEST_F(ScorePanelTest, WithoutCountingAChangeShowsBothValuesAtOnce) {
  Open(/*tween=*/false);
  // No frame is stepped before the checks, so both texts must change within this call; with no
  // stored best, 42 is also the new best.
  manager->SetScore(42);
  EXPECT_EQ(scoreText->Text(), "42");
  EXPECT_EQ(bestText->Text(), "Best: 42");
}

}  // namespace
