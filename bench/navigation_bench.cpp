#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/navigation.h"
#include "platform/standard_systems.h"

namespace {

using namespace platform;

// A 40 x 60 m farm: a grid of 30 buildings and plant beds of assorted sizes, every third turned.
NavMeshDescription Farm(float cellSize) {
  NavMeshDescription farm;
  farm.AddGroundRectangle({0, 0}, {40, 60});
  std::mt19937 random(7);
  std::uniform_real_distribution<float> side(1.0f, 4.5f);
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 5; ++column) {
      const glm::vec3 center(4.0f + column * 8.0f, 0.0f, 5.0f + row * 10.0f);
      farm.AddBlocked(center, {side(random), side(random)},
                      (row * 5 + column) % 3 == 0 ? 30.0f : 0.0f);
    }
  farm.agentRadius = 0.4f;
  farm.cellSize = cellSize;
  return farm;
}

// The cost of building the farm's mesh, which is also what carving an obstacle costs.
void BM_BuildFarmNavMesh(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  const NavMeshDescription farm = Farm(static_cast<float>(state.range(0)) / 100.0f);
  int polygons = 0;
  for (auto _ : state) {
    NavMeshBuildResult built = NavMesh::Build(farm);
    if (!built.IsOk()) {
      state.SkipWithError(built.error.c_str());
      break;
    }
    polygons = built.mesh->PolygonCount();
    benchmark::DoNotOptimize(built.mesh.get());
  }
  state.counters["polygons"] = polygons;
  Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_BuildFarmNavMesh)
    ->Arg(10)
    ->Arg(15)
    ->Arg(20)
    ->ArgName("cell_cm")
    ->Unit(benchmark::kMillisecond);

// One 0.02 s engine frame (one physics step) with 50 agents walking across the farm: the crowd
// update, path requests and writing positions back. Arrived agents get a new destination
// outside the timing.
void BM_PhysicsStepFiftyAgentsWalking(benchmark::State& state) {
  Log::SetMinimumLevel(LogLevel::Warning);
  MemoryPreferenceStore prefs;
  Engine engine(prefs, AddStandardSystems);
  Navigation& navigation = engine.System<Navigation>();
  if (platform::Status built = navigation.Build(Farm(0.1f)); !built) {
    state.SkipWithError(built.Error().c_str());
    return;
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(1.0f, 39.0f), z(1.0f, 59.0f);
  auto walkablePoint = [&] {  // spread over the farm, not piled on the edges nearest a footprint
    for (;;)
      if (const glm::vec3 point(x(random), 0.0f, z(random)); navigation.IsWalkable(point))
        return point;
  };
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    SceneObject* object =
        engine.Scenes().PersistentScene().CreateObject("Worker" + std::to_string(i));
    object->Transform().SetPosition(walkablePoint());
    agents.push_back(object->AddComponent<NavAgent>());
  }
  auto giveWork = [&] {
    for (NavAgent* agent : agents)
      if (!agent->HasPath() && !agent->PathPending())
        while (!agent->SetDestination(walkablePoint())) {
        }
  };
  giveWork();
  long steps = 0;
  for (auto _ : state) {
    engine.Step(Time::kPhysicsStep);
    if (++steps % 50 == 0) {
      state.PauseTiming();
      giveWork();
      state.ResumeTiming();
    }
  }
  int walking = 0;
  for (const NavAgent* agent : agents) walking += glm::length(agent->Velocity()) > 0.5f ? 1 : 0;
  state.counters["walking_at_end"] = walking;
  Log::SetMinimumLevel(LogLevel::Info);
}
BENCHMARK(BM_PhysicsStepFiftyAgentsWalking)->Unit(benchmark::kMicrosecond);

}  // namespace
