#pragma once

#include <memory>

#include <benchmark/benchmark.h>

#include "app/boot/game.h"
#include "platform/core/preference_store.h"
#include "support/tutorial_done.h"

namespace bench_support {

// The game's own farm over the given store, its guidance done, started; none (and the benchmark
// skipped, saying why) when the data does not load.
inline std::unique_ptr<Game> BootFarm(benchmark::State& state, platform::PreferenceStore& prefs) {
  test_support::SeedTutorialDone(prefs);
  auto created = Game::Create(AMPFIELD_SOURCE_ASSETS, prefs);
  if (!created) {
    state.SkipWithError(created.Error().c_str());
    return nullptr;
  }
  std::unique_ptr<Game> game = std::move(created.Value());
  game->Start();
  return game;
}

}  // namespace bench_support
