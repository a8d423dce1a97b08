// The showcase's endless track as the headless runner plays it: pieces are generated ahead of
// the runner and collected behind it, from the object pool. `allocs_per_frame` counts heap
// allocations in the measured frames, once a minute of play has warmed the pool;
// `pieces_per_frame` says how much generating those frames did.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/boot/game.h"
#include "generation/default_generator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "support/allocation_count.h"
#include "support/temp_folder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_EndlessTrackFrame(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Error);
  const std::filesystem::path dataDir = test_support::TempPath("generation-bench");
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  {
    auto created = Game::Create({AMPFIELD_SOURCE_ASSETS, dataDir, {}, "ShowcaseTrack"});
    if (!created) {
      state.SkipWithError(created.Error().c_str());
      return;
    }
    std::unique_ptr<Game> game = std::move(created.Value());
    game->Start();
    for (int i = 0; i < 3600; ++i) game->Step(kFrame);
    auto* generator = game->Engine().FindFirstActive<Rodizirezar::Core::DefaultGenerator>();
    if (!generator) {
      state.SkipWithError("the showcase track did not open");
      return;
    }
    const long generatedBefore = generator->GeneratedCount();
    const long allocationsBefore = AllocationCount();
    for (auto _ : state) game->Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / frames;
    state.counters["pieces_per_frame"] =
        static_cast<double>(generator->GeneratedCount() - generatedBefore) / frames;
  }
  std::filesystem::remove_all(dataDir);
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_EndlessTrackFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
