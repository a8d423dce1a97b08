#include <benchmark/benchmark.h>

#include <string>

#include "charging/refueling_controller.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "production/storage_controller.h"
#include "support/register_worker.h"
#include "support/world.h"

namespace {

using test_support::World;

// Keeps the storage stocked above the reserve of every taken station, so that every station
// keeps calling cars.
class Supplier : public platform::Component {
 public:
  Supplier(StorageController* storage, int atLeast) : _storage(storage), _atLeast(atLeast) {}
  void OnEveryFrame() override {
    if (_storage->CurrentCapacity() < _atLeast) _storage->SetCurrentCapacity(2 * _atLeast);
  }

 private:
  StorageController* _storage;
  int _atLeast;
};

// How many stations and visitors are in each state right now.
struct Census {
  Census() = default;
  int free = 0, carComing = 0, charging = 0, driverAway = 0;
  int queued = 0, driving = 0, stopped = 0, walking = 0, atRegister = 0, leaving = 0, idle = 0;

  void Add(const World& world) {
    for (const auto& parts : world.farm.stations) {
      const RefuelingController& s = *parts.station;
      if (s.IsFree()) {
        ++free;
      } else if (s.IsRefueling()) {
        ++charging;
      } else if (const VisitorBehaviour* v = world.VisitorOf(parts, VisitorStates::Fueling);
                 v && v->IsDriverOut()) {
        ++driverAway;
      } else {
        ++carComing;
      }
    }
    for (const VisitorBehaviour* v : world.Pool()) {
      if (!v->Object().ActiveSelf()) {
        ++idle;
      } else if (v->State() == VisitorStates::InQueue) {
        ++queued;
      } else if (v->State() == VisitorStates::None) {
        ++leaving;
      } else if (v->IsDriverOut()) {
        v->InPlace() ? ++atRegister : ++walking;
      } else {
        v->Car()->Speed() != 0.0f ? ++driving : ++stopped;
      }
    }
  }
};

// One frame (Engine::Step) of a farm with 30 built stations in steady play: the storage kept
// stocked, cars driving to the chargers and waiting at the queue points, charges running,
// drivers walking to the register, queueing, being served by a worker standing at the register
// and walking back, and served cars driving off, all at once.
void BM_ChargingFrame(benchmark::State& state) {
  const auto stations = static_cast<int>(state.range(0));
  World world;
  world.layout = test_support::ChargingFarm();
  world.layout.plants.resize(2);
  world.layout.charging->stations = stations;
  world.layout.charging->queuePlaces = stations;
  world.layout.ground->min = {-20.0f, -50.0f};
  world.layout.ground->max = {3.0f * static_cast<float>(stations) + 20.0f, 20.0f};
  for (int i = 1; i < stations; ++i)
    world.prefs.SetInt(world.Key("Station" + std::to_string(i + 1), "Open"), 1);
  try {
    world.Boot();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  world.FarmScene()
      .CreateObject("Supplier")
      ->AddComponent<Supplier>(world.farm.storage.controller, 4 * stations);
  world.farm.worker->serviceDuration = 0.4f;
  world.farm.worker->standing = true;
  world.Play();
  world.StepSeconds(60.0);  // into steady play
  if (world.engine->FatalError()) {
    state.SkipWithError(world.engine->FatalError()->c_str());
    return;
  }

  for (auto _ : state) world.Step();

  // The mix the frames were made of: the mean number in each state over ten more seconds.
  constexpr int kSampleFrames = 600;
  Census census;
  for (int i = 0; i < kSampleFrames; ++i) {
    world.Step();
    census.Add(world);
  }
  auto mean = [](int total) { return static_cast<double>(total) / kSampleFrames; };
  state.counters["st_free"] = mean(census.free);
  state.counters["st_carComing"] = mean(census.carComing);
  state.counters["st_charging"] = mean(census.charging);
  state.counters["st_driverAway"] = mean(census.driverAway);
  state.counters["v_queued"] = mean(census.queued);
  state.counters["v_driving"] = mean(census.driving);
  state.counters["v_stopped"] = mean(census.stopped);
  state.counters["v_walking"] = mean(census.walking);
  state.counters["v_atRegister"] = mean(census.atRegister);
  state.counters["v_leaving"] = mean(census.leaving);
  state.counters["v_idle"] = mean(census.idle);
  state.counters["pool"] = static_cast<double>(world.Pool().size());
}
BENCHMARK(BM_ChargingFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
