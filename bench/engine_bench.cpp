#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

class Ticker : public platform::Component {
 public:
  explicit Ticker(long* ticks) : _ticks(ticks) {}
  void OnEveryFrame() override { ++*_ticks; }

 private:
  long* _ticks;
};

// Has no frame callback of its own, so the routines started on it are the only per-frame work it
// brings.
class Host : public platform::Component {};

// Counts before it waits, so each resume adds exactly one. The loop has no exit, which keeps the
// number of running routines constant through the measurement.
platform::Routine CountFrames(long* steps) {
  while (true) {
    ++*steps;
    co_await platform::NextFrame();
  }
}

// One frame with N components that each have an every-frame callback, one per root object, as
// a level full of small behaviours has. Arg 0 is the frame's fixed cost.
void BM_StepWithEveryFrameComponents(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine(prefs);
  long ticks = 0;
  engine.Scenes().SetBuildList(
      {{"Bench", [&](platform::Scene& scene) {
          for (int i = 0; i < count; ++i)
            scene.CreateObject("Ticker" + std::to_string(i))->AddComponent<Ticker>(&ticks);
        }}});
  if (const auto scene = engine.Scenes().LoadSceneNow("Bench"); !scene) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  engine.Step(kFrameSeconds);  // first frames and the first physics pass out of the way
  // Drops the ticks of the untimed frame, so that the total below covers the timed frames alone.
  ticks = 0;
  for (auto _ : state) engine.Step(kFrameSeconds);
  // Every component must tick once per timed frame: 10000 components over 50 iterations have to
  // give 500000. With an argument of 0 both sides are 0.
  if (ticks != static_cast<long>(state.iterations()) * count)
    state.SkipWithError("a component missed a frame");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_StepWithEveryFrameComponents)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// One frame in which N routines each resume from `co_await NextFrame()`.
void BM_StepResumingWaitingRoutines(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine(prefs);
  Host* host = nullptr;
  engine.Scenes().SetBuildList({{"Bench", [&](platform::Scene& scene) {
                                   // The callback runs during the load below, so host is set only
                                   // once that load has succeeded.
                                   host = scene.CreateObject("Host")->AddComponent<Host>();
                                 }}});
  if (const auto scene = engine.Scenes().LoadSceneNow("Bench"); !scene) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  long steps = 0;
  for (int i = 0; i < count; ++i) host->StartRoutine(CountFrames(&steps));
  // This untimed frame, with the reset after it, brings every routine to its wait, so each timed
  // frame resumes it once.
  engine.Step(kFrameSeconds);
  steps = 0;
  for (auto _ : state) engine.Step(kFrameSeconds);
  if (steps != static_cast<long>(state.iterations()) * count)
    state.SkipWithError("a routine missed a frame");
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_StepResumingWaitingRoutines)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

platform::Routine WaitForever() {
  while (true) co_await platform::NextFrame();
}

// Starting N routines one after another on one component, as a burst of effects does.
void BM_StartRoutines(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Building the engine and its scene is kept out of the timing. The inner block ends while
    // timing is paused, so destroying them is not counted either.
    state.PauseTiming();
    {
      platform::MemoryPreferenceStore prefs;
      platform::Engine engine(prefs);
      Host* host = nullptr;
      engine.Scenes().SetBuildList({{"Bench", [&](platform::Scene& scene) {
                                       host = scene.CreateObject("Host")->AddComponent<Host>();
                                     }}});
      if (const auto scene = engine.Scenes().LoadSceneNow("Bench"); !scene) {
        state.SkipWithError(scene.Error().c_str());
        return;
      }
      state.ResumeTiming();
      // Creating the coroutines and registering them are both timed. No frame is stepped here, so
      // later resumes are not.
      for (int i = 0; i < count; ++i) host->StartRoutine(WaitForever());
      state.PauseTiming();
      // WaitForever never finishes, so every routine started must still be running.
      if (engine.Routines().RunningCount() != static_cast<std::size_t>(count))
        state.SkipWithError("a routine did not start");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_StartRoutines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The frame that unloads a scene of N root objects, each with an every-frame component and a
// routine.
void BM_UnloadScene(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      platform::MemoryPreferenceStore prefs;
      platform::Engine engine(prefs);
      long ticks = 0;
      engine.Scenes().SetBuildList(
          {{"Bench", [&](platform::Scene& scene) {
              for (int i = 0; i < count; ++i)
                scene.CreateObject("Ticker" + std::to_string(i))->AddComponent<Ticker>(&ticks);
            }}});
      auto scene = engine.Scenes().LoadSceneNow("Bench");
      if (!scene) {
        state.SkipWithError(scene.Error().c_str());
        return;
      }
      engine.Step(kFrameSeconds);
      for (const auto& root : scene.Value()->Roots())
        root->GetComponent<Ticker>()->StartRoutine(WaitForever());
      state.ResumeTiming();
      // The unload is requested here and has to be complete by the end of the following step, so
      // both calls are timed together.
      engine.Scenes().UnloadSceneAsync("Bench");
      engine.Step(kFrameSeconds);
      state.PauseTiming();
      // Unloading must take the scene's components off the tick list and end their routines, even
      // though those would otherwise wait forever.
      if (engine.TickingCount(platform::Component::kTickEveryFrame) != 0 ||
          engine.Routines().RunningCount() != 0)
        state.SkipWithError("the scene left components or routines behind");
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_UnloadScene)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(3);

class Sought : public platform::Component {};

// FindAll of a type that 16 of N objects carry, in 100 rooms of N/100 objects each with a
// component of another type, as the window asks for its renderers and zones every frame. Arg 1
// moves an object from room to room before each call, so that the order of the objects is
// worked out anew each time.
void BM_FindAll(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const bool moving = state.range(1) != 0;
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine(prefs);
  std::vector<platform::SceneObject*> rooms;
  auto build = [&](platform::Scene& scene) {
    for (int i = 0; i < 100; ++i) rooms.push_back(scene.CreateObject("Room" + std::to_string(i)));
    for (int i = 0; i < count; ++i) {
      platform::SceneObject* object = rooms[i % 100]->CreateChild("Object" + std::to_string(i));
      object->AddComponent<Host>();
      if (i % (count / 16) == 0 && i / (count / 16) < 16) object->AddComponent<Sought>();
    }
  };
  engine.Scenes().SetBuildList({{"Bench", build}});
  if (const auto scene = engine.Scenes().LoadSceneNow("Bench"); !scene) {
    state.SkipWithError(scene.Error().c_str());
    return;
  }
  platform::SceneObject* mover = rooms[0]->CreateChild("Mover");
  int turn = 0;
  for (auto _ : state) {
    if (moving) mover->SetParent(rooms[++turn % 2], false);
    benchmark::DoNotOptimize(engine.FindAll<Sought>());
  }
  if (engine.FindAll<Sought>().size() != 16) state.SkipWithError("FindAll missed one");
}
BENCHMARK(BM_FindAll)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
