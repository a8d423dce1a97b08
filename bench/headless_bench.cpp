// The game as the headless runner plays it: the default farm from the game's data at a fixed
// 1/60 s frame, idle and with a busy scripted player. `x_real_time` is game seconds played per
// second of the benchmark's time; `allocs_per_frame` counts heap allocations in the measured
// frames.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/boot/game.h"
#include "app/headless/script.h"
#include "app/headless/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preference_store.h"
#include "support/allocation_count.h"
#include "support/boot_farm.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

using bench_support::BootFarm;

// One frame of the default farm with nobody playing, after two minutes of warm-up: the plants
// produce, cars come and wait at the stations, the dirt has begun (its first frame gives each
// dusty renderer its opacity property, an allocation each once).
void BM_DefaultFarmFrame(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  platform::MemoryPreferenceStore prefs;
  std::unique_ptr<Game> game = BootFarm(state, prefs);
  if (!game) return;
  for (int i = 0; i < 7200; ++i) game->Step(kFrame);
  if (game->FatalError()) {
    state.SkipWithError(game->FatalError()->c_str());
    return;
  }
  const long allocationsBefore = AllocationCount();
  for (auto _ : state) game->Step(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - allocationsBefore) / frames;
  state.counters["x_real_time"] = benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_DefaultFarmFrame)->Unit(benchmark::kMicrosecond);

// Launching the default farm up to its first frame of play: the loads and the navigation mesh.
void BM_DefaultFarmLaunch(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  for (auto _ : state) {
    platform::MemoryPreferenceStore prefs;
    std::unique_ptr<Game> game = BootFarm(state, prefs);
    if (!game) return;
    for (int i = 0; i < 10; ++i) game->Step(kFrame);
  }
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_DefaultFarmLaunch)->Unit(benchmark::kMillisecond);

// A busy player walking a loop of the first plant, the storage, the cash register and the next
// site, over and over for about an hour of game time, through the script runner as `--script`
// plays it: game time over benchmark time. The launch (the navigation mesh is built when the
// player's agent comes up) is timed too, once an hour as in play.
void BM_BusyScriptedPlayer(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  std::ostringstream text;
  text << "wait-until levelState == Playing 5\n";
  constexpr int kLoops = 560;  // a loop takes about 6.5 s
  for (int i = 0; i < kLoops; ++i)
    text << "walk-to SolarField1 60\nwalk-to Storage 60\nwalk-to CashRegister 60\n"
            "walk-to Windmill1 60\n";
  std::istringstream in(text.str());
  auto lines = script::Parse(in);
  if (!lines) {
    state.SkipWithError(lines.Error().c_str());
    return;
  }
  double played = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    platform::MemoryPreferenceStore prefs;
    std::unique_ptr<Game> game = BootFarm(state, prefs);
    if (!game) return;
    for (int i = 0; i < 10; ++i) game->Step(kFrame);  // past the launch
    const double start = game->Engine().Time().gameTime;
    state.ResumeTiming();
    ScriptRunner runner(*game, "busy", kFrame);
    if (platform::Status run = runner.Run(*lines); !run) {
      state.SkipWithError(run.Error().c_str());
      return;
    }
    state.PauseTiming();
    played += game->Engine().Time().gameTime - start;
    game.reset();
    state.ResumeTiming();
  }
  state.counters["x_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
  state.counters["game_seconds"] = played / static_cast<double>(state.iterations());
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_BusyScriptedPlayer)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
