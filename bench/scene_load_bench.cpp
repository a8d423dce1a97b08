// Loading and instantiating the farm level scene from the project's data, with the hub open.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/boot/game.h"
#include "platform/core/preference_store.h"

namespace {

void BM_LoadFarmScene(benchmark::State& state) {
  // Declared before the game, so it is destroyed after the game created over it.
  platform::MemoryPreferenceStore prefs;
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  if (!created) {
    state.SkipWithError(created.Error().c_str());
    return;
  }
  auto& game = created.Value();
  auto& scenes = game->Engine().Scenes();
  // Loaded ahead of the loop, so the hub's own load is not in the measured time.
  if (const auto hub = scenes.LoadSceneNow("MainScene"); !hub) {
    state.SkipWithError(hub.Error().c_str());
    return;
  }
  for (auto _ : state) {
    if (const auto farm = scenes.LoadSceneNow("Farm"); !farm) {
      state.SkipWithError(farm.Error().c_str());
      return;
    }
    // The unload is requested and processed with the clock stopped, so each pass times loading
    // alone and the next one starts with the previous farm gone.
    state.PauseTiming();
    scenes.UnloadSceneAsync("Farm");
    scenes.ProcessRequests();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFarmScene)->Unit(benchmark::kMillisecond);

}  // namespace
