// The flights of batteries and coins and the pools of their models.

#include "player/player_effects_controller.h"

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "interface/haptic_manager.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/type_registry.h"
#include "platform/physics/collider.h"
#include "player/flying_item_pool.h"
#include "player/player_interaction_controller.h"
#include "support/world_fixture.h"

namespace player_test {
namespace {

using test_support::WorldFixture;

// Checks how battery and coin models are lent out by their pools, flown to a target and put back.
// An item counts as free while its object is inactive, so showing it is what takes it and hiding
// it is what returns it. The flights are routines that a test starts on one of the player's
// components and then advances by stepping the world. Routines run up to their first wait inside
// StartRoutine, so some results can be checked before any step. Callbacks record the order and
// moment of events, which the tests compare with the positions and the number of items in the air.
class PlayerEffectsTest : public WorldFixture {
 protected:
  void SetUp() override {
    layout = test_support::PlayerFarm();
    Boot();
    Step();  // flights started from here advance by a whole frame
  }
  // Makes an empty object in the farm to serve as one end of a flight. It belongs to the scene, so
  // a test can move or destroy it while the flight is on.
  platform::Transform& Point(const char* name, glm::vec3 at) {
    platform::SceneObject* object = FarmScene().CreateObject(name);
    object->Transform().SetPosition(at);
    return object->Transform();
  }
};

TEST_F(PlayerEffectsTest, PoolsStartHiddenUnderThePlayerAndGrowOnlyWhenEveryItemFlies) {
  ASSERT_EQ(player.effects->BattareysPool().Items().size(), 3u);
  ASSERT_EQ(player.effects->MoneyPool().Items().size(), 3u);
  for (platform::Transform* item : player.effects->BattareysPool().Items()) {
    EXPECT_FALSE(item->Object().ActiveSelf());
    EXPECT_EQ(item->Object().Parent(), player.object);
    // Any collider under an item must be off from the start, before the item is first shown.
    for (auto* collider : item->Object().GetComponentsInChildren<platform::Collider>(true))
      EXPECT_FALSE(collider->Enabled()) << "a flying battery is no body of its own";
  }

  // Two requests before either item is shown get the same item.
  platform::Transform* first = player.effects->GetBattareyPart();
  EXPECT_EQ(player.effects->GetBattareyPart(), first);
  std::vector<platform::Transform*> taken;
  for (int i = 0; i < 4; ++i) {
    platform::Transform* item = player.effects->GetBattareyPart();
    // Showing the item is what marks it as taken. Without this line all four requests would return
    // the same item and the pool would stay at three.
    item->Object().SetActive(true);
    taken.push_back(item);
  }
  EXPECT_EQ(taken.front(), first);
  EXPECT_EQ(player.effects->BattareysPool().Items().size(), 4u)
      << "one more copy once all three were taken";
  // Hiding is all it takes to free an item, so the next request finds this one and the pool stays
  // at four.
  taken[1]->Object().SetActive(false);
  EXPECT_EQ(player.effects->GetBattareyPart(), taken[1]) << "a freed item is reused";
  EXPECT_EQ(player.effects->BattareysPool().Items().size(), 4u);
}

// The pools are filled at once when the player appears: a start size past the bound is bad data,
// refused on its field before anything is made.
TEST_F(PlayerEffectsTest, PoolStartSizesOutsideTheirBoundsAreRefusedOnTheirField) {
  const platform::TypeRegistry registry;
  for (const char* field : {"_battareyPoolStartSize", "_moneyPoolStartSize"}) {
    // One just below the range, one just above it and one far beyond it, where filling the pool
    // would be very costly if the check came too late.
    for (const int size : {-1, PlayerEffectsController::kMaxPoolStartSize + 1, 60000000}) {
      SCOPED_TRACE(std::string(field) + " " + std::to_string(size));
      const std::string text = "{\"" + std::string(field) + "\": " + std::to_string(size) + "}";
      const platform::Status read =
          platform::FromJsonText(text, *player.effects, registry, "player");
      ASSERT_FALSE(read) << "accepted";
      // The message must begin its complaint with the field's name, so that whoever edits the data
      // can find the wrong entry.
      EXPECT_NE(read.Error().find(std::string(field) + ": must be from 0 to 1000"),
                std::string::npos)
          << read.Error();
    }
    // Both ends of the range are themselves allowed.
    for (const int size : {0, PlayerEffectsController::kMaxPoolStartSize})
      EXPECT_TRUE(
          platform::FromJsonText("{\"" + std::string(field) + "\": " + std::to_string(size) + "}",
                                 *player.effects, registry, "player"));
  }
}

TEST_F(PlayerEffectsTest, ABatteryFlightRunsItsStartAtOnceTracksAMovingEndAndLandsOnIt) {
  platform::Transform& start = Point("Start", {0, 1, 0});
  platform::Transform& end = Point("End", {4, 1, 0});
  platform::Transform* item = player.effects->GetBattareyPart();
  std::vector<std::string> calls;
  player.effects->StartRoutine(player.effects->BattareyMoveRoutine(
      item, &start, &end, [&] { calls.push_back("start"); }, [&] { calls.push_back("end"); }));
  // The start action has run before any frame has passed, because the routine begins inside
  // StartRoutine.
  EXPECT_EQ(calls, std::vector<std::string>{"start"});

  // One frame less than a quarter second is stepped, since the flight has already advanced by a
  // frame when it was started. Half way from x = 0 to x = 4 is 2, and the curve lifts the item by
  // 1 above the ends' height of 1.
  StepSeconds(0.25 - kFrameSeconds);  // half way: raised by the curve's top
  EXPECT_NEAR(item->Position().x, 2.0f, 0.15f);
  EXPECT_NEAR(item->Position().y, 1.0f + 1.0f, 0.05f);
  end.SetPosition({4, 1, 6});  // the end walks away
  // The item started and was aimed at z = 0, so a z above 1 can come just from reading the end's
  // position again during the flight.
  StepSeconds(0.1);
  EXPECT_GT(item->Position().z, 1.0f) << "the flight follows the end";
  EXPECT_TRUE(calls.size() == 1);
  StepSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end"}));
  // The landing point is where the end stands now, z = 6, not where it stood when the flight
  // began.
  EXPECT_NEAR(glm::distance(item->Position(), end.Position()), 0.0f, 1e-4f);
}

TEST_F(PlayerEffectsTest, AFlightOverADestroyedEndStopsWithoutItsEndAction) {
  platform::Transform& start = Point("Start", {0, 1, 0});
  platform::Transform& end = Point("End", {4, 1, 0});
  bool ended = false;
  // The start action may be null, and the flight then simply begins.
  player.effects->StartRoutine(player.effects->BattareyMoveRoutine(
      player.effects->GetBattareyPart(), &start, &end, nullptr, [&] { ended = true; }));
  // A few frames put the item in mid-air, so the end disappears during the flight and not before
  // it. The routine must notice this and stop instead of reading the destroyed transform.
  Step(5);
  engine->Destroy(&end.Object());
  StepSeconds(1.0);
  EXPECT_FALSE(ended);
}

TEST_F(PlayerEffectsTest, APaymentFliesCoinsApartWithATapEachAndRunsTheCallbackAfterTheLast) {
  struct Case {
    int count;
    int coins;
  };
  // The number of coins follows the count, except that a payment of 0 still flies one coin, so
  // there is a last landing for the callback to follow.
  for (const Case& c : {Case{5, 5}, Case{1, 1}, Case{0, 1}}) {
    SCOPED_TRACE(c.count);
    // Empties the taps left from the case before, which would otherwise be counted in this one.
    hub.haptics->TakePending();
    // Stays at -1 if the callback never runs, so a missing callback cannot pass for one that found
    // no coins in the air.
    int landedAtCallback = -1;
    std::vector<double> tapTimes;
    player.interaction->StartRoutine(player.effects->DoContribution(
        c.count, {0, 0, 8}, [&] { landedAtCallback = player.FlyingCoins(); }));
    for (int frame = 0; frame < 120; ++frame) {
      Step();
      for (std::size_t i = 0; i < hub.haptics->TakePending().size(); ++i)
        tapTimes.push_back(engine->Time().gameTime);
    }
    EXPECT_EQ(tapTimes.size(), static_cast<std::size_t>(c.coins));
    for (std::size_t i = 1; i < tapTimes.size(); ++i)
      EXPECT_NEAR(tapTimes[i] - tapTimes[i - 1], 0.2, 1.5 * kFrameSeconds);
    EXPECT_EQ(landedAtCallback, 0) << "the callback comes after the last coin has landed";
    for (platform::Transform* coin : player.effects->MoneyPool().Items()) {
      EXPECT_FALSE(coin->Object().ActiveSelf());
      // Landed coins must return to the player, or the pool would lose them along with whatever
      // they were flown to.
      EXPECT_EQ(coin->Object().Parent(), player.object);
    }
  }
}

TEST_F(PlayerEffectsTest, CollectingManyCoinsShowsThemAllAtOnceAndStartsFiveFlightsAFrame) {
  platform::SceneObject* cashRegister = FarmScene().CreateObject("Register");
  cashRegister->Transform().SetPosition({10, 0, 0});
  std::vector<platform::Transform*> cash;
  for (int i = 0; i < 12; ++i) {
    platform::SceneObject* model = cashRegister->CreateChild("Cash" + std::to_string(i));
    // The models are stacked 0.1 apart, far more than the 1e-4 used for matching below, so a
    // waiting coin matches a single model.
    model->Transform().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
    cash.push_back(&model->Transform());
  }
  // Coins shown where a cash model stands, their flight not started yet.
  auto waiting = [&] {
    int count = 0;
    for (platform::Transform* coin : player.effects->MoneyPool().Items()) {
      if (!coin->Object().ActiveSelf()) continue;
      for (platform::Transform* model : cash)
        if (glm::distance(coin->Position(), model->Position()) < 1e-4f) {
          ++count;
          break;
        }
    }
    return count;
  };

  platform::RoutineHandle collecting =
      player.interaction->StartRoutine(player.effects->CollectMoney(cash));
  EXPECT_EQ(player.FlyingCoins(), 12) << "every coin shows at once";
  // The first five flights start inside StartRoutine, leaving 12 - 5 = 7. The next frames leave 2
  // and then 0, the last batch being just two coins.
  EXPECT_EQ(waiting(), 7);
  Step();
  EXPECT_EQ(waiting(), 2);
  Step();
  EXPECT_EQ(waiting(), 0);
  EXPECT_TRUE(collecting.IsRunning()) << "one more frame after the last start";
  Step();
  EXPECT_FALSE(collecting.IsRunning());
  // The routine ends once the flights have been started, without waiting for them, so the coins
  // need this extra time to land.
  StepSeconds(0.6);
  EXPECT_EQ(player.FlyingCoins(), 0);

  // With an empty list the routine finishes inside StartRoutine, without even the one extra frame
  // seen above.
  EXPECT_FALSE(player.interaction
                   ->StartRoutine(player.effects->CollectMoney(std::vector<platform::Transform*>{}))
                   .IsRunning())
      << "nothing to collect";
}

}  // namespace
}  // namespace player_test
