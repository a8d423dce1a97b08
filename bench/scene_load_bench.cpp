// Loading and instantiating the farm level scene from the project's data, with the hub open.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/boot/game.h"
#include "platform/store/preference_store.h"

namespace {

void BM_LoadFarmScene(benchmark::State& state) {
  platform::MemoryPreferenceStore prefs;
  std::string error;
  auto game = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs, &error);
  if (!game) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& scenes = game->Engine().Scenes();
  if (!scenes.LoadSceneNow("MainScene", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    platform::Scene* farm = scenes.LoadSceneNow("Farm", &error);
    if (!farm) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.PauseTiming();
    scenes.UnloadSceneAsync("Farm");
    scenes.ProcessRequests();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFarmScene)->Unit(benchmark::kMillisecond);

}  // namespace
