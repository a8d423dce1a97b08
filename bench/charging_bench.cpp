#include <benchmark/benchmark.h>

#include <string>

#include "charging/charging_farm.h"
#include "platform/core/engine.h"

namespace {

using charging_test::ChargingFarm;
using charging_test::Layout;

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

  void Add(const ChargingFarm& farm) {
    for (const auto& parts : farm.stations) {
      const RefuelingController& s = *parts.station;
      if (s.IsFree()) {
        ++free;
      } else if (s.IsRefueling()) {
        ++charging;
      } else if (const VisitorBehaviour* v = farm.VisitorOf(parts, VisitorStates::Fueling);
                 v && v->IsDriverOut()) {
        ++driverAway;
      } else {
        ++carComing;
      }
    }
    for (const VisitorBehaviour* v : farm.Pool()) {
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
  ChargingFarm farm;
  Layout layout;
  layout.stations = stations;
  layout.queuePlaces = stations;
  layout.plants = 2;
  layout.groundMin = {-20.0f, -50.0f};
  layout.groundMax = {3.0f * static_cast<float>(stations) + 20.0f, 20.0f};
  for (int i = 1; i < stations; ++i) farm.SaveBuilt(i);
  try {
    farm.Boot(layout);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  farm.engine->Scenes()
      .GetSceneByName("Farm")
      ->CreateObject("Supplier")
      ->AddComponent<Supplier>(farm.storage, 4 * stations);
  farm.worker->serviceDuration = 0.4f;
  farm.worker->standing = true;
  farm.Play();
  farm.StepSeconds(60.0);  // into steady play
  if (farm.engine->FatalError()) {
    state.SkipWithError(farm.engine->FatalError()->c_str());
    return;
  }

  for (auto _ : state) farm.Step();

  // The mix the frames were made of: the mean number in each state over ten more seconds.
  constexpr int kSampleFrames = 600;
  Census census;
  for (int i = 0; i < kSampleFrames; ++i) {
    farm.Step();
    census.Add(farm);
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
  state.counters["pool"] = static_cast<double>(farm.Pool().size());
}
BENCHMARK(BM_ChargingFrame)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace
