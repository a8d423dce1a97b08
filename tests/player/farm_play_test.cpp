// The player in the farm as the game's data builds it, steered with the HUD's joystick like a
// person would: the walk, the walkable ground and what stands on it, a round of batteries from
// the first plant to the storage, and the player's entry of the state dump.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "app/boot/game.h"
#include "app/headless/state_dump.h"
#include "platform/navigation/nav_agent.h"
#include "platform/store/preference_store.h"
#include "platform/view/joystick.h"
#include "player/player_baggage_controller.h"
#include "production/storage_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_manager.h"
#include "support/tutorial_done.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class FarmPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::SeedTutorialDone(prefs);
    auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created).Value();
    game->Start();
    ASSERT_TRUE(StepUntil([this] {
      auto* manager = Engine().FindFirstActive<Rodizirezar::Core::LevelManager>();
      return manager &&
             manager->LevelState() == Rodizirezar::Core::LevelManager::LevelStateType::Playing;
    }));
    ASSERT_FALSE(game->FatalError()) << *game->FatalError();
    baggage = Engine().FindFirstActive<PlayerBaggageController>();
    ASSERT_NE(baggage, nullptr) << "the farm has no player";
    joystick = Engine().FindFirstActive<UIHubBehaviour>()->Joystick();
    ASSERT_NE(joystick, nullptr);
  }

  platform::Engine& Engine() { return game->Engine(); }
  glm::vec3 At() const { return baggage->Transform().Position(); }
  glm::vec3 Position(const char* path) {
    platform::SceneObject* object = Engine().Scenes().GetSceneByName("Farm")->Find(path);
    if (!object) throw std::runtime_error(std::string("no ") + path + " in the farm");
    return object->Transform().Position();
  }
  template <class F>
  bool StepUntil(F condition, double limit = 10.0) {
    const double end = Engine().Time().gameTime + limit;
    while (Engine().Time().gameTime < end) {
      game->Step(kFrame);
      if (condition()) return true;
    }
    return false;
  }
  // Steers straight at a point with the stick, as a person would, and lets go there.
  bool WalkTo(const glm::vec3& target, double limit = 10.0) {
    const bool arrived = StepUntil(
        [&] {
          const glm::vec2 toTarget(target.x - At().x, target.z - At().z);
          if (glm::length(toTarget) < 0.3f) return true;
          joystick->Hold(glm::normalize(toTarget));
          return false;
        },
        limit);
    joystick->PointerUp();
    return arrived;
  }
  void HoldFor(glm::vec2 axes, double seconds) {
    joystick->Hold(axes);
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) game->Step(kFrame);
    joystick->PointerUp();
  }

  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
  PlayerBaggageController* baggage = nullptr;
  platform::Joystick* joystick = nullptr;
};

TEST_F(FarmPlayTest, TheDumpShowsThePlayerAndHoldingTheStickWalksIt) {
  nlohmann::json player = DumpState(*game)["player"];
  EXPECT_EQ(player["name"], "Player");
  EXPECT_EQ(player["carried"], 0);
  EXPECT_EQ(player["limit"], 3);
  ASSERT_EQ(player["position"].size(), 3u);
  const glm::vec3 start(player["position"][0], player["position"][1], player["position"][2]);
  EXPECT_LT(glm::distance(start, At()), 1e-4f);

  HoldFor({-1, 0}, 1.0);  // towards the open ground west of the storage
  const glm::vec3 walked = At() - start;
  // About six units in a second, less the short ramp up.
  EXPECT_LT(walked.x, -5.0f);
  EXPECT_GT(walked.x, -6.1f);
  EXPECT_NEAR(walked.z, 0.0f, 0.05f);
  const glm::vec3 released = At();
  for (int i = 0; i < 60; ++i) game->Step(kFrame);
  EXPECT_LT(glm::distance(At(), released), 0.2f) << "the player stops when the stick is let go";
  nlohmann::json after = DumpState(*game)["player"];
  EXPECT_NEAR(after["position"][0].get<float>(), At().x, 1e-4f);
}

TEST_F(FarmPlayTest, WhatStandsOnTheGroundBlocksTheWalk) {
  // Straight at the storage's body from the plants' side, then out past the edge of the farm.
  const glm::vec3 storage = Position("/Farm/Storage");
  baggage->Transform().SetPosition(storage + glm::vec3(0, 0, 4));
  HoldFor({0, -1}, 2.0);
  EXPECT_GT(At().z, storage.z + 1.5f + 0.2f) << "stopped at the body, 3 units deep";
  EXPECT_NEAR(At().x, storage.x, 0.1f);

  HoldFor({-1, 0}, 6.0);
  EXPECT_GT(At().x, -20.0f) << "the ground ends at x = -20";
  EXPECT_LT(At().x, -19.0f);
}

TEST_F(FarmPlayTest, ARoundOfBatteriesFromTheFirstPlantToTheStorage) {
  auto* storage = Engine().FindFirstActive<StorageController>();
  const int stored = storage->CurrentCapacity();
  // The first plant is built; give it time to fill its stock.
  for (int i = 0; i < static_cast<int>(20.0 / kFrame); ++i) game->Step(kFrame);

  ASSERT_TRUE(WalkTo(Position("/Farm/PowerPlants/SolarField1/Zone")));
  ASSERT_TRUE(StepUntil([this] { return baggage->Capacity() >= 2; }, 3.0))
      << "carried " << baggage->Capacity();
  for (int i = 0; i < 30; ++i) game->Step(kFrame);
  const int carried = baggage->Capacity();

  ASSERT_TRUE(WalkTo(Position("/Farm/Storage/Zone"), 15.0))
      << "stuck at " << At().x << ", " << At().z;
  EXPECT_TRUE(StepUntil([this] { return baggage->Capacity() == 0; }, 1.0));
  EXPECT_EQ(storage->CurrentCapacity(), stored + carried);
  EXPECT_EQ(DumpState(*game)["player"]["carried"], 0);
}

}  // namespace
