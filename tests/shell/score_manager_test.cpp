// The score and the best score kept across runs.

#include "shell/score_manager.h"

#include <gtest/gtest.h>

#include "platform/view/ui.h"
#include "shell/score_panel.h"
#include "support/engine_fixture.h"

using Rodizirezar::Core::ScorePanel;

namespace {

// The score manager, with a panel showing the best score.
class ScoreManagerTest : public platform::test::EngineFixture {
 protected:
  // Preferences must be seeded before this call, because the manager is built inside it and the
  // test expects the stored best straight afterwards.
  void Open() {
    OpenScene("Hub", [this](platform::Scene& scene) {
      manager = scene.CreateObject("Score")->AddComponent<ScoreManager>();
      // The panel below is handed its two texts but no pointer to the manager; this binding is the
      // link the scene offers it.
      EXPECT_TRUE(scene.Container().Bind(manager));
      auto* ui = scene.CreateObject("ScorePanel");
      bestText = ui->CreateChild("Best")->AddComponent<platform::UIText>();
      auto* panel = ui->AddComponent<ScorePanel>();
      panel->ScoreText = ui->CreateChild("Score")->AddComponent<platform::UIText>();
      panel->BestScoreText = bestText;
    });
  }
  ScoreManager* manager = nullptr;
  platform::UIText* bestText = nullptr;
};

TEST_F(ScoreManagerTest, ARisingScoreRaisesTheStoredBestAndAResetLeavesIt) {
  prefs.SetInt("BestScore", 20);
  Open();
  EXPECT_EQ(manager->BestScore(), 20);
  EXPECT_EQ(bestText->Text(), "Best: 20");
  // 10 is below the stored 20, so the best must not follow the score down.
  manager->SetScore(10);
  EXPECT_EQ(manager->BestScore(), 20);
  manager->SetScore(25);
  EXPECT_EQ(manager->BestScore(), 25);
  // The store already holds 25 here, with no frame stepped and no quit in between.
  EXPECT_EQ(prefs.GetInt("BestScore"), 25);
  manager->SetScore(0);
  EXPECT_EQ(manager->BestScore(), 25);
}

}  // namespace
