#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "farm_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/motion/tween_manager.h"
#include "platform/physics/physics.h"
#include "platform/standard_systems.h"
#include "platform/store/preference_store.h"
#include "production/i_contaminable.h"

namespace production_test {

// Stands in for whoever cleans a thing (the player in its zone, the repairer): StartClear when
// it begins, Clear once per physics step, EndClear when it stops.
class Cleaner : public platform::Component {
 public:
  void Begin(IContaminable& target) {
    _target = &target;
    steps = 0;
    clean = false;
    stepsUntilClean = -1;
    target.StartClear();
  }
  void End() {
    IContaminable* target = std::exchange(_target, nullptr);
    target->EndClear();
  }
  void OnPhysicsStep() override {
    if (!_target) return;
    ++steps;
    clean = _target->Clear();
    if (clean && stepsUntilClean < 0) stepsUntilClean = steps;
  }

  int steps = 0;
  bool clean = false;
  int stepsUntilClean = -1;

 private:
  IContaminable* _target = nullptr;
};

// Hears the coin event from before the balance loads: it is made ahead of the hub's services.
class CoinsWatcher : public platform::Component {
 public:
  void Construct(ResourceController* resources) { _resources = resources; }
  void OnEnabled() override {
    _subscription = _resources->OnCoinsCountChanged.Subscribe([this] {
      ++raised;
      seenCoins.push_back(_resources->Coins());
      seenStored.push_back(Prefs().GetInt(ResourceController::kCoinsKey, -1));
    });
  }
  int raised = 0;
  std::vector<int> seenCoins;   // the balance each listener saw
  std::vector<int> seenStored;  // what the store held at that moment

 private:
  ResourceController* _resources = nullptr;
  platform::Subscription _subscription;
};

inline FarmLayout ThreePlants() {
  FarmLayout layout;
  layout.plants = {{.name = "SolarField1", .kind = PlantKind::SolarField},
                   {.name = "Windmill1", .kind = PlantKind::Windmill},
                   {.name = "SolarField2", .kind = PlantKind::SolarField}};
  return layout;
}

// An engine over memory preferences with the hub's coin services and one farm level, stepped in
// frames of 1/60 s. Nothing runs until a test steps; the level starts playing half a second
// after its first frame, or at once through Play().
class FarmFixture : public ::testing::Test {
 protected:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr const char* kLevelName = "Level";  // the level controller's object

  void Boot(FarmLayout layout = ThreePlants()) {
    _layout = std::move(layout);
    Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
    engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
    engine->System<platform::TweenManager>();
    engine->System<platform::Physics>();
    engine->Scenes().SetBuildList(
        {{"Hub",
          [this](platform::Scene& scene) {
            hub = BuildHub(scene, defaultCoins, [this](platform::SceneObject& first) {
              watcher = first.AddComponent<CoinsWatcher>();
            });
          }},
         {"Farm", [this](platform::Scene& scene) { level = BuildLevel(scene, _layout, assets); }}});
    engine->Scenes().SetSharedScene("Hub");
    Load("Hub");
    Load("Farm");
  }
  // A new launch over the same saved progress.
  void Restart() {
    engine.reset();
    Boot(_layout);
  }

  void Play() { hub.levels->StartLevel(); }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Step(kFrameSeconds);
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / kFrameSeconds))); }
  // Steps until the condition holds; fails the test after `limit` seconds.
  template <class F>
  int StepUntil(F condition, double limit = 60.0) {
    const int maxFrames = static_cast<int>(limit / kFrameSeconds);
    for (int frames = 0; frames < maxFrames; ++frames) {
      if (condition()) return frames;
      Step();
    }
    ADD_FAILURE() << "condition not met within " << limit << " s";
    return maxFrames;
  }

  platform::Scene& farmScene() { return *engine->Scenes().GetSceneByName("Farm"); }
  PlantParts& plant(std::size_t index) { return level.plants.at(index); }
  ResourceController& resources() { return *hub.resources; }
  std::string Key(const std::string& objectName, const std::string& suffix) const {
    return objectName + kLevelName + suffix;
  }
  int Stored(const std::string& objectName, const std::string& suffix, int fallback = -999) const {
    return prefs.GetInt(Key(objectName, suffix), fallback);
  }

  // What the player's walk into an unbuilt site does, the coin flight aside: its landing runs
  // the build callback at once.
  void WalkIntoSite(BasePowerPlant& site) {
    if (site.CanBuild()) {
      if (auto landed = site.Build()) landed();
      return;
    }
    if (const int balance = resources().Coins(); balance > 0) {
      site.DoContribution(balance);
      resources().SetCoins(0);
    }
  }
  // Buys the site with exactly its price and waits out the build animation.
  void BuyAndFinish(PlantParts& site) {
    resources().SetCoins(site.plant->Cost());
    WalkIntoSite(*site.plant);
    StepSeconds(assets.build.DoPunchScaleDuration + 0.1);
    ASSERT_TRUE(site.stock->ActiveSelf()) << site.object->Name() << " did not finish building";
  }

  // Brings a built plant's dirt to `dirt` and holds it there: from fully dirty, cleaning that
  // stops partway keeps its value until the cleaner leaves.
  void HoldDirtAt(PlantParts& target, float dirt) {
    StepUntil([&] { return target.plant->DirtyValue() >= 1.0f; });
    target.plant->StartClear();
    if (dirt >= 1.0f) return;
    engine->Step(assets.mud.ClearingDuration * (1.0 - dirt));  // one frame of that length
    target.plant->Clear();
    ASSERT_NEAR(target.plant->DirtyValue(), dirt, 1e-6f);
    Step();  // back to ordinary frames: a routine's first step takes the last frame's length
    ASSERT_NEAR(target.plant->DirtyValue(), dirt, 1e-6f);
  }

  Cleaner& AddCleaner() { return *farmScene().CreateObject("Cleaner")->AddComponent<Cleaner>(); }

  void TearDown() override {
    // Wiring faults (a routine refused on an inactive object, a bad tween) show as warnings.
    EXPECT_TRUE(log.Messages(platform::LogLevel::Warning).empty())
        << "first warning: " << log.Messages(platform::LogLevel::Warning).front();
    EXPECT_TRUE(log.Messages(platform::LogLevel::Error).empty())
        << "first error: " << log.Messages(platform::LogLevel::Error).front();
    engine.reset();
  }

  platform::LogCapture log;
  platform::MemoryPreferenceStore prefs;
  FarmAssets assets;
  int defaultCoins = 50;
  std::unique_ptr<platform::Engine> engine;
  HubParts hub;
  CoinsWatcher* watcher = nullptr;
  LevelParts level;

 private:
  void Load(const std::string& name) {
    if (const auto scene = engine->Scenes().LoadSceneNow(name); !scene)
      throw std::runtime_error(scene.Error());
  }

  FarmLayout _layout;
};

}  // namespace production_test
