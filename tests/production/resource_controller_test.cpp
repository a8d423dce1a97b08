// The coin balance: loaded from the saved progress or the designer's default, and every change
// saved before anyone hears of it.

#include "production/resource_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "production/ui_hub_behaviour.h"
#include "support/world_fixture.h"

namespace production_test {
namespace {

using test_support::WorldFixture;

// Hears the coin event from before the balance loads: it is made ahead of the hub's services.
class CoinsWatcher : public platform::Component {
 public:
  // Must run before OnEnabled, which uses the pointer to subscribe.
  void Construct(ResourceController* resources) { _resources = resources; }
  void OnEnabled() override {
    _subscription = _resources->OnCoinsCountChanged.Subscribe([this] {
      ++raised;
      seenCoins.push_back(_resources->Coins());
      // The -1 stands for a missing key, so a balance announced before it was written would show
      // up as a mismatch with seenCoins.
      seenStored.push_back(Prefs().GetInt(ResourceController::kCoinsKey, -1));
    });
  }
  int raised = 0;
  std::vector<int> seenCoins;   // the balance each listener saw
  std::vector<int> seenStored;  // what the store held at that moment

 private:
  ResourceController* _resources = nullptr;
  // Held as a member so that the subscription lasts beyond OnEnabled.
  platform::Subscription _subscription;
};

class BalanceTest : public WorldFixture {
 protected:
  BalanceTest() {
    // Only registers the hook; the watcher is created when Boot runs it, so the pointer is null
    // until then.
    beforeHubServices = [this](platform::SceneObject& hubRoot) {
      watcher = hubRoot.CreateChild("Watcher")->AddComponent<CoinsWatcher>();
    };
  }
  std::string Shown() const { return hub.coinsText->Text(); }

  CoinsWatcher* watcher = nullptr;
};

// An empty stored value means no saved balance, which is different from a saved 0.
struct LoadCase {
  const char* name;
  std::optional<int> stored;
  int defaultCoins;
  int expected;
};

class BalanceLoadTest : public BalanceTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(BalanceLoadTest, TheBalanceShowsAtOnceWhenLoadedAndNothingIsAnnouncedOrWritten) {
  const LoadCase& c = GetParam();
  // Leaving the key unset, rather than writing a default, is what makes this a new game to the
  // loader.
  if (c.stored) prefs.SetInt("Coins", *c.stored);
  layout.hub.defaultCoins = c.defaultCoins;
  Boot();
  // Any saved number wins over the default, including 0 and a debt: stored -30 with a default of
  // 50 gives -30.
  EXPECT_EQ(hub.resources->Coins(), c.expected);
  EXPECT_EQ(Shown(), std::to_string(c.expected));
  EXPECT_EQ(hub.hud->CurrentVisualCoinsValue(), c.expected);
  EXPECT_EQ(watcher->raised, 0);
  // Loading a default must not create the key; it appears only once the balance changes.
  EXPECT_EQ(prefs.HasKey("Coins"), c.stored.has_value());
  // A few more frames show that no count towards the balance was started by the load.
  Step(3);
  EXPECT_EQ(Shown(), std::to_string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Loads, BalanceLoadTest,
    ::testing::Values(LoadCase{"NewGame", std::nullopt, 50, 50},
                      LoadCase{"NewGameWithTheDesignersDefault", std::nullopt, 75, 75},
                      LoadCase{"Saved", 120, 50, 120}, LoadCase{"SavedZero", 0, 50, 0},
                      LoadCase{"SavedDebt", -30, 50, -30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalanceTest, EveryChangeIsSavedBeforeListenersHearOfIt) {
  Boot();
  Step();
  const int saves = prefs.SaveCount();
  hub.resources->SetCoins(80);
  // Without an argument this adds 100, so 80 becomes 180.
  hub.resources->AddCoins();
  EXPECT_EQ(hub.resources->Coins(), 180);
  EXPECT_EQ(prefs.GetInt("Coins"), 180);
  // One save for each change, not one for the pair.
  EXPECT_EQ(prefs.SaveCount(), saves + 2);
  EXPECT_EQ(watcher->seenCoins, (std::vector<int>{80, 180}));
  // The store already held the new balance each time the event was raised, which proves the order
  // of saving and announcing.
  EXPECT_EQ(watcher->seenStored, (std::vector<int>{80, 180}));
}

}  // namespace
}  // namespace production_test
