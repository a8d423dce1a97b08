/*
 * Checks that each game level becomes one generated piece that follows the level manager's life
 * cycle. MakeLevels builds the scene, the first Step makes the piece for the current level, and
 * then StartLevel, WinLevel or LoseLevel, and CompleteLevel are called in that order;
 * CompleteLevel clears the old piece and, when handling is on, makes the next one before it
 * returns. The last test uses a DefaultProvider alone to check that its sequence depends on the
 * level and that it lets go of the level manager when its scene closes.
 */
#include "generation/level_generation_manager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "generation/generation_fixture.h"
#include "generation/generation_manager.h"
#include "generation/not_supported.h"
#include "support/set_field.h"

namespace Rodizirezar::Core::test {
namespace {

using platform::SceneObject;
using platform::TemplateRef;

class LevelGenerationManagerTest : public GenerationFixture {
 protected:
  LevelGenerationManager* MakeLevels(bool handle = true) {
    LevelGenerationManager* manager = nullptr;
    OpenLevel([&](platform::Scene& scene) {
      SceneObject* object = scene.CreateObject("Levels");
      object->AddComponent<DefaultCollector>();
      auto* provider = object->AddComponent<LevelProvider>();
      // Levels 1, 2 and 3 take these in order, which is why the tests can name the template they
      // expect for each number.
      provider->levels = {{"LevelMeadow"}, {"LevelDunes"}, {"LevelIce"}};
      object->AddComponent<LevelGenerator>();
      manager = object->AddComponent<LevelGenerationManager>();
      manager->SetProvider(provider);
      // Set while the scene is still being built, because the first frame already decides whether
      // to generate.
      manager->HandleGenerationAndCleanUp = handle;
    });
    return manager;
  }
  // A missing piece reads as "none", so a comparison fails with a readable message instead of
  // dereferencing null.
  std::string TemplateOf(SceneObject* piece) {
    return piece ? piece->GetComponent<platform::PooledObject>()->TemplateName() : "none";
  }
  void Play() { levelManager->StartLevel(); }
};

TEST_F(LevelGenerationManagerTest, EachLevelIsOnePieceClearedAtCompletionAndChained) {
  LevelGenerationManager* manager = MakeLevels();
  Step();  // opened after its level's initialisation: the first frame makes level 1
  SceneObject* first = manager->GetLevel();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TemplateOf(first), "LevelMeadow");
  EXPECT_EQ(first->GetComponent<LevelInfo>()->Level(), 1);
  EXPECT_EQ(first->Transform().Position(), glm::vec3(0, 0, 0)) << "the first stays in place";
  // Copied now, since completing the level removes this piece and the next one still has to begin
  // at this spot.
  const glm::vec3 firstEnding = IntervalOf(*first).Ending->Position();
  EXPECT_EQ(LevelGenerationManager::Instance(), manager);

  Play();
  scoreManager->SetScore(7);
  levelManager->WinLevel();
  levelManager->CompleteLevel();  // clears level 1 and initialises level 2 in the same call
  EXPECT_EQ(scoreManager->Score(), 7) << "a won level keeps its score";
  EXPECT_EQ(manager->GetLevel(1), nullptr);
  SceneObject* second = manager->GetLevel(2);
  EXPECT_EQ(TemplateOf(second), "LevelDunes");
  EXPECT_NEAR(glm::distance(IntervalOf(*second).Beginning->Position(), firstEnding), 0, 1e-4);
  EXPECT_EQ(manager->BaseCollector()->Collection().size(), 1u) << "no cleared level is listed";
  EXPECT_EQ(levelManager->Progress(), 0.0f);
}

TEST_F(LevelGenerationManagerTest, AHighSavedLevelGeneratesItsPiece) {
  // Set before the level scene exists, as a loaded save would be, so generation begins at this
  // number. The list has only three templates, so the selection has to go on far past its end.
  levelManager->SetLevel(25000);
  LevelGenerationManager* manager = MakeLevels();
  Step();
  SceneObject* piece = manager->GetLevel();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->GetComponent<LevelInfo>()->Level(), 25000);
}

TEST_F(LevelGenerationManagerTest, ALostLevelResetsTheScoreBeforeItsPieceGoes) {
  LevelGenerationManager* manager = MakeLevels();
  Step();
  Play();
  // Stays -1 if no score change is seen while a piece stands. Setting 9 records 9, and the reset
  // then records 0. Had the piece been cleared before the reset, with the next one not yet made,
  // the handler would have skipped the change and left 9 here.
  int scoreWhenCleared = -1;
  auto watch = scoreManager->OnScoreChange.Subscribe([&] {
    if (manager->GetLevel()) scoreWhenCleared = scoreManager->Score();
  });
  scoreManager->SetScore(9);
  levelManager->LoseLevel();
  levelManager->CompleteLevel();
  EXPECT_EQ(scoreManager->Score(), 0);
  EXPECT_EQ(scoreWhenCleared, 0) << "the score was reset while the piece still stood";
  EXPECT_EQ(TemplateOf(manager->GetLevel(1)), "LevelMeadow") << "the same level again";
}

TEST_F(LevelGenerationManagerTest, WithoutHandlingItClearsButNeverGenerates) {
  LevelGenerationManager* manager = MakeLevels(false);
  Step();
  EXPECT_EQ(manager->GetLevel(), nullptr);
  // With handling off the caller chooses the level; the level manager itself is still at level 1.
  SceneObject* made = manager->GenerateLevel(3);
  EXPECT_EQ(TemplateOf(made), "LevelIce");
  EXPECT_EQ(manager->GetLevel<LevelInfo>(3)->Level(), 3);
  Play();
  levelManager->WinLevel();
  levelManager->CompleteLevel();
  // Completion removes the piece although it was made for level 3 and the level played was another
  // one. Nothing is made for level 2 in its place.
  EXPECT_EQ(manager->GetLevel(3), nullptr);
  EXPECT_EQ(manager->GetLevel(2), nullptr);

  manager->GenerateLevel(5);
  EXPECT_TRUE(manager->ClearFirst(5));
  // The return value tells whether a piece was removed; the only one for level 5 is already gone.
  EXPECT_FALSE(manager->ClearFirst(5));
  EXPECT_EQ(manager->GetLevel(5), nullptr);
  // Unlike GetLevel, this stays non-null after the level's only piece has been cleared.
  EXPECT_NE(manager->GetLevels(5), nullptr);
  // A chain of levels cannot be restarted: the manager, its provider and its generator each refuse
  // with an exception instead of ignoring the call.
  EXPECT_THROW(manager->ResetGeneration(), NotSupportedError);
  EXPECT_THROW(manager->Provider()->ResetState(), NotSupportedError);
  EXPECT_THROW(manager->Generator()->ResetPosition(), NotSupportedError);
}

TEST_F(LevelGenerationManagerTest, ADefaultProviderStopsListeningWhenItsSceneCloses) {
  DefaultProvider* provider = nullptr;
  OpenLevel([&](platform::Scene& scene) {
    provider = scene.CreateObject("Track")->AddComponent<DefaultProvider>();
    provider->pieces = {{"TrackStraight"}, {"TrackShort"}, {"TrackBendLeft"}};
    provider->KeepSameLevels = true;
  });
  // No generation manager sits on this object, so the test has to initialise the provider itself.
  provider->Initialize();
  std::vector<std::string> level1;
  for (int i = 0; i < 6; ++i) level1.push_back(provider->Provide()->name);
  levelManager->SetLevel(2);
  // The level is changed first and the state reset after it, so the new sequence starts from the
  // new level's choice. Six draws from three templates go past the first use of each.
  provider->ResetState();
  std::vector<std::string> level2;
  for (int i = 0; i < 6; ++i) level2.push_back(provider->Provide()->name);
  levelManager->SetLevel(1);
  provider->ResetState();
  std::vector<std::string> again;
  for (int i = 0; i < 6; ++i) again.push_back(provider->Provide()->name);
  EXPECT_EQ(again, level1) << "the same level gives the same track";
  EXPECT_NE(level2, level1);

  // Frees the provider, so the pointer must not be used from here on; the level manager stays, as
  // it belongs to the hub.
  CloseLevel();
  levelManager->SetLevel(3);  // would call into the freed selector if it still listened
  EXPECT_EQ(levelManager->OnLevelChange().HandlerCount(), 0u);
}

}  // namespace
}  // namespace Rodizirezar::Core::test
