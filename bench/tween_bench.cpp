#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/standard_systems.h"
#include "support/allocation_count.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// An engine with one open scene, built by the given function.
struct Bench {
  explicit Bench(const std::function<void(platform::Scene&)>& build) {
    engine.Scenes().SetBuildList({{"Bench", build}});
    if (auto loaded = engine.Scenes().LoadSceneNow("Bench")) scene = loaded.Value();
  }
  platform::MemoryPreferenceStore prefs;
  platform::Engine engine{prefs, platform::AddStandardSystems};
  platform::Scene* scene = nullptr;
};

// Times frames of the tweens writing into values (after one warm-up frame), with the heap
// allocations per frame.
template <class Value>
void TimeFrames(benchmark::State& state, platform::TweenManager& tweens, const Value* values,
                int count) {
  tweens.Update(kFrameSeconds, kFrameSeconds);
  const long before = AllocationCount();
  for (auto _ : state) {
    tweens.Update(kFrameSeconds, kFrameSeconds);
    benchmark::DoNotOptimize(values);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * count);
}

// One frame's pass over N endless float tweens through a getter and a setter.
void BM_FloatTweensUpdate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Bench bench([](platform::Scene&) {});
  auto& tweens = bench.engine.System<platform::TweenManager>();
  std::vector<float> values(count, 0.0f);
  for (int i = 0; i < count; ++i)
    tweens
        .ToFloat([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f,
                 1.0f)
        .SetLoops(-1, platform::LoopType::Yoyo);
  TimeFrames(state, tweens, values.data(), count);
}
BENCHMARK(BM_FloatTweensUpdate)->Arg(100)->Arg(10000)->Arg(100000);

// The same with vectors.
void BM_VectorTweensUpdate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  Bench bench([](platform::Scene&) {});
  auto& tweens = bench.engine.System<platform::TweenManager>();
  std::vector<glm::vec3> values(count, glm::vec3(0.0f));
  for (int i = 0; i < count; ++i)
    tweens
        .ToVector([&values, i] { return values[i]; },
                  [&values, i](const glm::vec3& v) { values[i] = v; }, glm::vec3(1.0f, 2.0f, 3.0f),
                  1.0f)
        .SetLoops(-1, platform::LoopType::Yoyo);
  TimeFrames(state, tweens, values.data(), count);
}
BENCHMARK(BM_VectorTweensUpdate)->Arg(100)->Arg(10000)->Arg(100000);

// One frame's pass over N endless world moves, one per object, each checking its target alive.
void BM_MoveTweensUpdate(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<platform::SceneObject*> objects;
  Bench bench([&](platform::Scene& scene) {
    for (int i = 0; i < count; ++i)
      objects.push_back(scene.CreateObject("Mover" + std::to_string(i)));
  });
  auto& tweens = bench.engine.System<platform::TweenManager>();
  for (auto* object : objects)
    tweens.Move(object->Transform(), {5, 0, 5}, 2.0f).SetLoops(-1, platform::LoopType::Yoyo);
  for (auto _ : state) tweens.Update(kFrameSeconds, kFrameSeconds);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MoveTweensUpdate)->Arg(100)->Arg(10000)->Arg(100000);

// Making and killing a tween, as short effects do all the time; after warm-up neither should
// allocate.
void BM_TweenCreateAndKill(benchmark::State& state) {
  Bench bench([](platform::Scene&) {});
  auto& tweens = bench.engine.System<platform::TweenManager>();
  float value = 0.0f;
  auto makeAndKill = [&] {
    platform::Tween t =
        tweens.ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f);
    t.Kill();
    tweens.Update(0.0, 0.0);
  };
  makeAndKill();
  const long before = AllocationCount();
  for (auto _ : state) makeAndKill();
  state.counters["allocs_per_tween"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenCreateAndKill);

// One physics step over N colliders spread over a 100 m square farm (a sixth of them
// triggers), most pairs staying from step to step: the broad phase, the overlap tests and the
// hand-out of the stays to a listener per trigger.
class StayCounter : public platform::Component {
 public:
  explicit StayCounter(long* stays) : _stays(stays) {}
  void OnTriggerStay(platform::Collider&) override { ++*_stays; }

 private:
  long* _stays;
};

void BM_PhysicsStep(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  long stays = 0;
  Bench bench([&](platform::Scene& scene) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f), unit(0.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
      platform::SceneObject* object = scene.CreateObject("C" + std::to_string(i));
      object->Transform().SetPosition({place(random), 0.0f, place(random)});
      auto* collider = object->AddComponent<platform::Collider>();
      if (i % 3 == 0) {
        collider->SetBox({1.0f + unit(random), 1.0f, 1.0f + unit(random)});
      } else {
        collider->SetCapsule(0.3f + 0.3f * unit(random), 1.8f);
      }
      if (i % 6 == 0) {
        collider->isTrigger = true;
        collider->SetSphere(1.5f + 2.0f * unit(random));
        object->AddComponent<StayCounter>(&stays);
      }
    }
  });
  auto& physics = bench.engine.System<platform::Physics>();
  physics.Step();
  for (auto _ : state) physics.Step();
  state.counters["overlaps"] = physics.OverlapCount();
  state.SetItemsProcessed(state.iterations() * count);
  benchmark::DoNotOptimize(stays);
}
BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(3000);

}  // namespace
