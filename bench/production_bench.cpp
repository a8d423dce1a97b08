#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"
#include "platform/physics/physics.h"
#include "platform/standard_systems.h"
#include "platform/store/preference_store.h"
#include "production/farm_builder.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Takes the next battery from every plant at a fixed pace, as carriers do, so that the stocks
// keep falling and the plants keep producing and animating.
class Carrier : public platform::Component {
 public:
  Carrier(std::vector<BasePowerPlant*> plants, double everySeconds)
      : _plants(std::move(plants)), _every(everySeconds) {}
  void OnEveryFrame() override {
    if (Time().gameTime < _next) return;
    _next = Time().gameTime + _every;
    for (BasePowerPlant* plant : _plants) {
      platform::Transform* slot = nullptr;
      if (plant->Unload(slot)) {
        plant->SetCapacity(plant->Capacity() - 1);
        ++taken;
      }
    }
  }
  long taken = 0;

 private:
  std::vector<BasePowerPlant*> _plants;
  double _every;
  double _next = 0.0;
};

// One frame (Engine::Step) of a playing farm with N built plants, half solar fields with a tilted
// panel and half windmills, each producing a battery every half second or so while it gets
// dirtier, and a carrier taking a battery from each twice a second.
void BM_FarmFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  platform::MemoryPreferenceStore prefs;
  production_test::FarmAssets assets;
  assets.mud.Delay = 0.0f;
  assets.mud.DirtyingDuration = 1.0e6f;  // dirt rises for the whole run
  production_test::FarmLayout layout;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Plant" + std::to_string(i);
    layout.plants.push_back({.name = name,
                             .kind = i % 2 ? production_test::PlantKind::Windmill
                                           : production_test::PlantKind::SolarField,
                             .productionSpeed = 0.5f,
                             .maxProductionSpeed = 1.0f});
    prefs.SetInt(name + "Level" + assets.keys.BuildKey, 1);
  }

  Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
  platform::Engine engine(prefs, platform::AddStandardSystems);
  engine.System<platform::TweenManager>();
  engine.System<platform::Physics>();
  production_test::HubParts hub;
  production_test::LevelParts level;
  engine.Scenes().SetBuildList(
      {{"Hub", [&](platform::Scene& scene) { hub = production_test::BuildHub(scene); }},
       {"Farm", [&](platform::Scene& scene) {
          level = production_test::BuildLevel(scene, layout, assets);
        }}});
  engine.Scenes().SetSharedScene("Hub");
  for (const char* name : {"Hub", "Farm"})
    if (const auto scene = engine.Scenes().LoadSceneNow(name); !scene) {
      state.SkipWithError(scene.Error().c_str());
      return;
    }
  std::vector<BasePowerPlant*> plants;
  for (const auto& parts : level.plants) plants.push_back(parts.plant);
  auto* carrier =
      engine.Scenes().GetSceneByName("Farm")->CreateObject("Carrier")->AddComponent<Carrier>(plants,
                                                                                             0.5);
  hub.levels->StartLevel();
  for (int i = 0; i < 120; ++i) engine.Step(kFrameSeconds);  // stocks and animations under way

  const long takenBefore = carrier->taken;
  for (auto _ : state) engine.Step(kFrameSeconds);

  if (count > 0) {
    if (level.manager->BuildedCount() != count) state.SkipWithError("not every plant is built");
    if (carrier->taken == takenBefore && state.iterations() > 60)
      state.SkipWithError("the plants stopped producing");
    if (!(plants.front()->DirtyValue() > 0.0f)) state.SkipWithError("the plants do not get dirty");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_FarmFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
