// What the farm pushes onto the engine's happening queue, and the feedback the window makes of
// it, on the game from the project's own data.

#include "app/window/happening_feedback.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/boot/game.h"
#include "charging/refueling_controller.h"
#include "charging/refueling_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "player/player_baggage_controller.h"
#include "production/base_power_plant.h"
#include "production/power_plants_manager.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "shell/level_manager.h"
#include "shop/shop_panel_behaviour.h"
#include "support/tutorial_done.h"

namespace happening_feedback_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

using Seen = std::pair<Happening, std::string>;  // what, and the name of its object

// A test puts the saved values it needs into prefs and then calls Launch. After that it acts on
// the components it finds and compares Look with the exact list it expects, order included. Each
// Look empties the queue, so an expectation covers only what happened since the one before it.
class HappeningFeedbackTest : public ::testing::Test {
 protected:
  // Boots the game over `prefs`, listening from the start, and plays until the level has started.
  void Launch() {
    test_support::SeedTutorialDone(prefs);
    auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
    ASSERT_TRUE(created.Ok()) << created.Error();
    game = std::move(created.Value());
    // Listening starts before Start, so whatever loading a saved farm pushes is part of what the
    // first Look takes.
    game->Engine().Happenings().Listen();
    game->Start();
    ASSERT_TRUE(StepUntil(
        [this] {
          auto* levels = game->Engine().FindFirstActive<Rodizirezar::Core::LevelManager>();
          return levels &&
                 levels->LevelState() == Rodizirezar::Core::LevelManager::LevelStateType::Playing;
        },
        5.0));
  }
  // Plays game time in steps of a 60th of a second until the condition holds or limit seconds have
  // passed. The condition is tested before each step, so one that already holds costs no step, and
  // once more after the last step. A condition that is never true makes this a plain wait.
  bool StepUntil(const std::function<bool()>& condition, double limit) {
    for (double t = 0; t <= limit; t += kFrame) {
      if (condition()) return true;
      game->Step(kFrame);
    }
    return condition();
  }
  template <class T>
  T& Find() {
    T* found = game->Engine().FindFirstActive<T>();
    // Throwing lets callers use the result as a reference without a check; the test framework
    // reports the exception as a failure of the running test.
    if (!found) throw std::logic_error("the game has no active component of that type");
    return *found;
  }
  BasePowerPlant& Plant(const std::string& name) {
    for (BasePowerPlant* plant : Find<PowerPlantsManager>().PowerPlants())
      if (plant->Name() == name) return *plant;
    throw std::logic_error("no plant " + name);
  }
  // What the view shows of everything pushed since the last look.
  std::vector<Seen> Look() {
    // Objects are reduced to their names here, so expected lists can be written as plain pairs and
    // print readably when they differ.
    std::vector<Seen> seen;
    for (const HappeningAt& h : FeedbackOf(game->Engine().Happenings().Take()))
      seen.push_back({h.what, h.object->Name()});
    return seen;
  }

  // Declared before game, so it is destroyed after it and outlives the game created over it.
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game;
};

TEST_F(HappeningFeedbackTest, EveryHappeningTheViewShowsIsOneTheGameRegisters) {
  Launch();
  for (std::string_view name : ShownHappenings())
    EXPECT_TRUE(game->State().HasHappening(name)) << name << " is pushed by no subsystem";
}

// Buildings, stock and coins all come back from the preferences here, yet none of them may look
// like something that has just been built, unloaded or earned.
TEST_F(HappeningFeedbackTest, ASavedFarmComingBackShowsNothing) {
  prefs.SetInt("Windmill1LevelBuild", 1);
  prefs.SetInt("Station2LevelOpen", 1);
  prefs.SetInt("StorageLevelCapacity", 3);  // short of a charge: no car comes
  prefs.SetInt("Coins", 500);
  Launch();
  EXPECT_EQ(Look(), std::vector<Seen>());
}

TEST_F(HappeningFeedbackTest, BatteriesCoinsAndBuildsShowOnWhatTheyHappenedTo) {
  prefs.SetInt("StorageLevelCapacity", 0);  // no car takes the storage's content meanwhile
  Launch();
  StorageController& storage = Find<StorageController>();
  ResourceController& coins = Find<ResourceController>();

  // Two batteries loaded in one call give a single Unload entry.
  storage.Load(2);
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::Unload, "Storage"}}));
  // Setting the capacity directly shows nothing itself, so the empty list after the next Load
  // speaks for the refused battery as well as for this call.
  storage.SetCurrentCapacity(storage.MaxCapacity());
  storage.Load(1);
  EXPECT_EQ(Look(), std::vector<Seen>()) << "a full storage takes nothing";
  // Emptied again so that no car comes during the long waits further down.
  storage.SetCurrentCapacity(0);

  coins.SetCoins(coins.Coins() + 10);
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::Coins, "Player"}}));
  coins.SetCoins(coins.Coins());
  EXPECT_EQ(Look(), std::vector<Seen>()) << "no change, nothing to show";

  // Gives enough coins for the windmill. The Look after it throws away the entry this rise makes,
  // leaving only the build for the next expectation.
  coins.SetCoins(1000);
  (void)Look();
  ASSERT_TRUE(Plant("Windmill1").Build());
  EXPECT_EQ(Look(),
            (std::vector<Seen>{{Happening::Payment, "Player"}, {Happening::Built, "Windmill1"}}))
      << "once each, payment first, whatever order they came in";
  // A second build of the same plant is refused, and the empty list after it shows that no payment
  // was made either.
  EXPECT_FALSE(Plant("Windmill1").Build());
  EXPECT_EQ(Look(), std::vector<Seen>());

  BasePowerPlant& field = Plant("SolarField1");
  ASSERT_TRUE(StepUntil([&] { return field.Capacity() >= 2; }, 30.0));
  // The condition never holds, so this only lets about 60 frames pass; the result is of no
  // interest.
  StepUntil([] { return false; }, 1.0);  // the last battery's flight into the stock
  PlayerBaggageController& baggage = Find<PlayerBaggageController>();
  baggage.Load(&field);
  ASSERT_TRUE(StepUntil([&] { return baggage.Capacity() >= 2; }, 5.0));
  int pickups = 0;
  // Reads the raw queue instead of Look, because the claim is about the number of pushes: with two
  // batteries in the baggage there must be two "pickup" entries. Everything pushed since the last
  // Look is in this list, hence the filter by name.
  for (const platform::Happening& h : game->Engine().Happenings().Take())
    if (h.what == "pickup") ++pickups;
  EXPECT_EQ(pickups, baggage.Capacity()) << "one a battery";
}

// The same fall of 5 coins is a Purchase while the panel is open and a Payment once it is closed.
// The panel closes before Look runs, so the choice can't depend on the panel's state at the time
// of looking. The second Open must add no entry.
TEST_F(HappeningFeedbackTest, TheShopPanelOpensOnceAndWhatItSellsIsAPurchaseEvenIfClosedAtOnce) {
  prefs.SetInt("ShopLevelBuild", 1);
  Launch();
  ShopPanelBehaviour& panel = Find<ShopPanelBehaviour>();
  ResourceController& coins = Find<ResourceController>();
  panel.Open();
  panel.Open();
  coins.SetCoins(coins.Coins() - 5);
  panel.Close();
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::ShopOpened, panel.Object().Name()},
                                       {Happening::Purchase, "Player"}}));
  coins.SetCoins(coins.Coins() - 5);
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::Payment, "Player"}}));
}

TEST_F(HappeningFeedbackTest, ACarArrivesAndLeavesAndACarStoppedWithTheLevelLeavesToo) {
  prefs.SetInt("StorageLevelCapacity", 10);  // a charge for each of two stations
  prefs.SetInt("Station2LevelOpen", 1);
  Launch();
  RefuelingController& first = *Find<RefuelingManager>().Refuelings().at(0);
  RefuelingController& second = *Find<RefuelingManager>().Refuelings().at(1);
  ASSERT_TRUE(StepUntil([&] { return first.IsRefueling() && second.IsRefueling(); }, 30.0));
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::CarArrived, first.Name()},
                                       {Happening::CarArrived, second.Name()}}));
  // Stopping by hand ends the charge early and must show the same departure as the first station's
  // charge, which is left to run out below.
  second.Stop();
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::CarLeft, second.Name()}}));
  second.Stop();
  EXPECT_EQ(Look(), std::vector<Seen>()) << "a stop that finds no charge";
  ASSERT_TRUE(StepUntil([&] { return !first.IsRefueling(); }, 30.0));
  EXPECT_EQ(Look(), (std::vector<Seen>{{Happening::CarLeft, first.Name()}}));
}

TEST_F(HappeningFeedbackTest, AHappeningOfADestroyedObjectOrOfANameTheViewDoesNotKnowIsDropped) {
  Launch();
  platform::Engine& engine = game->Engine();
  StorageController& storage = Find<StorageController>();
  platform::SceneObject* gone = engine.Scenes().GetSceneAt(0)->CreateObject("Gone");
  platform::HappeningQueue& queue = engine.Happenings();
  queue.Push("pickup", *gone);
  // The storage is alive, so only the unknown name can be the reason this one is dropped.
  queue.Push("somethingNew", storage.Object());
  queue.Push("unload", storage.Object());
  engine.Destroy(gone);
  // A frame runs after Destroy and before the queue is read, so the entry for the gone object is
  // still waiting when its object has been destroyed.
  game->Step(kFrame);
  const std::vector<HappeningAt> shown = FeedbackOf(queue.Take());
  // Stops the test here if the count is off, since the lines below read the first element.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].what, Happening::Unload);
  EXPECT_EQ(shown[0].object, &storage.Object());
  EXPECT_FLOAT_EQ(shown[0].where.y, storage.Transform().Position().y + 2.6f) << "over its roof";
}

}  // namespace
}  // namespace happening_feedback_test
