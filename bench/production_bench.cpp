#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "production/base_power_plant.h"
#include "production/power_plants_manager.h"
#include "support/world.h"

namespace {

using test_support::World;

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

// One frame (Engine::Step) of a playing farm with N built plants in a line 10 m apart, half solar
// fields with a tilted panel and half windmills, each producing a battery every half second or so
// while it gets dirtier, and a carrier taking a battery from each twice a second.
void BM_FarmFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  world.layout.mud.Delay = 0.0f;
  world.layout.mud.DirtyingDuration = 1.0e6f;  // dirt rises for the whole run
  world.layout.plants.clear();
  for (int i = 0; i < count; ++i) {
    const std::string name = "Plant" + std::to_string(i);
    world.layout.plants.push_back(
        {.name = name,
         .kind = i % 2 ? test_support::PlantKind::Windmill : test_support::PlantKind::SolarField,
         .position = glm::vec3(10.0f * static_cast<float>(i), 0.0f, 0.0f),
         .productionSpeed = 0.5f,
         .maxProductionSpeed = 1.0f});
    world.prefs.SetInt(world.Key(name, world.assets.keys.BuildKey), 1);
  }
  try {
    world.Boot();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  std::vector<BasePowerPlant*> plants;
  for (const auto& parts : world.farm.plants) plants.push_back(parts.plant);
  auto* carrier = world.FarmScene().CreateObject("Carrier")->AddComponent<Carrier>(plants, 0.5);
  world.Play();
  world.Step(120);  // stocks and animations under way

  const long takenBefore = carrier->taken;
  for (auto _ : state) world.Step();

  if (count > 0) {
    if (world.farm.plantsManager->BuildedCount() != count)
      state.SkipWithError("not every plant is built");
    if (carrier->taken == takenBefore && state.iterations() > 60)
      state.SkipWithError("the plants stopped producing");
    if (!(plants.front()->DirtyValue() > 0.0f)) state.SkipWithError("the plants do not get dirty");
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_FarmFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
