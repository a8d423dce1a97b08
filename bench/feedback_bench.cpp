// What the window's feedback costs a frame on the default farm with nobody playing, after two
// minutes of warm-up: each frame the game is stepped and the view takes what happened in it
// (the happenings the subsystems pushed, as sparks, bounces and sounds would show them). Compare
// with headless_bench's BM_DefaultFarmFrame, the step alone.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/boot/game.h"
#include "app/window/happening_feedback.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "support/boot_farm.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_DefaultFarmFrameWithFeedback(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game = bench_support::BootFarm(state, prefs);
  if (!game) return;
  platform::HappeningQueue& happenings = game->Engine().Happenings();
  happenings.Listen();
  for (int i = 0; i < 7200; ++i) {
    game->Step(kFrame);
    (void)happenings.Take();
  }
  long shown = 0;
  for (auto _ : state) {
    game->Step(kFrame);
    shown += static_cast<long>(FeedbackOf(happenings.Take()).size());
  }
  state.counters["shown_per_frame"] =
      static_cast<double>(shown) / static_cast<double>(state.iterations());
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_DefaultFarmFrameWithFeedback)->Unit(benchmark::kMicrosecond);

}  // namespace
