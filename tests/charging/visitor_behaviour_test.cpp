// A visit: the car driving, queueing and charging, the driver walking to the register and back,
// and the idle visitor being reused.

#include "charging/visitor_behaviour.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "charging/cash_register_controller.h"
#include "charging/refueling_controller.h"
#include "charging/road_spline.h"
#include "platform/core/scene_object.h"
#include "platform/motion/animator.h"
#include "platform/motion/spline.h"
#include "production/resource_controller.h"
#include "production/storage_controller.h"
#include "support/register_worker.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::StationParts;
using test_support::WorldFixture;

class VisitorsTest : public WorldFixture {
 protected:
  VisitorsTest() { layout = test_support::ChargingFarm(); }
  // The visitors' events are static, and every boot forgets their listeners: listen after it.
  void Boot() {
    WorldFixture::Boot();
    _inPlace = VisitorBehaviour::OnVisitorInPlace.Subscribe([this] { ++inPlaceEvents; });
    _gone = VisitorBehaviour::OnVisitorGone.Subscribe([this] {
      ++goneEvents;
      // The event comes before the walk back: the driver still stands at the register.
      for (VisitorBehaviour* v : Pool())
        if (v->IsDriverOut() && v->State() == VisitorStates::Fueling) driversOutWhenGone++;
    });
  }
  static float DistanceXZ(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }
  // Every active visitor shows exactly one driver model and one car model.
  void ExpectOneModelEach() const {
    for (const VisitorBehaviour* v : Pool()) {
      if (!v->Object().ActiveSelf()) continue;
      int cars = 0, drivers = 0;
      for (const char* model : {"Sedan", "Van", "Hatchback"})
        cars += v->Object().FindChild(model)->ActiveSelf() ? 1 : 0;
      for (const auto& model : v->Driver()->Object().Children())
        drivers += model->ActiveSelf() ? 1 : 0;
      EXPECT_EQ(cars, 1) << v->Object().Path();
      EXPECT_EQ(drivers, 1) << v->Object().Path();
      ASSERT_NE(v->CurrentAnimator(), nullptr);
      EXPECT_TRUE(v->CurrentAnimator()->Object().ActiveSelf())
          << "the animator is the shown model's";
    }
  }

  int inPlaceEvents = 0;
  int goneEvents = 0;
  int driversOutWhenGone = 0;

 private:
  platform::Subscription _inPlace, _gone;
};

TEST_F(VisitorsTest, AVisitGoesAlongTheRoadToTheRegisterAndBackAndTheCarIsReused) {
  prefs.SetInt(Key("Storage", "Capacity"), 2);
  Boot();
  Play();
  Step();
  StationParts& station = farm.stations[0];
  VisitorBehaviour* first = VisitorOf(station, VisitorStates::Fueling);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsDriverOut());
  ExpectOneModelEach();

  // The car stops at the charging point and the charge starts; the next car is queued.
  StepUntil([&] { return station.station->IsRefueling(); });
  const glm::vec3 chargingPoint =
      station.road->Path().PositionAtDistance(-StationParts::kRoadStart + StationParts::kChargeAt);
  EXPECT_LT(glm::distance(first->Transform().Position(), chargingPoint), 0.01f);
  VisitorBehaviour* queued = VisitorOf(station, VisitorStates::InQueue);
  ASSERT_NE(queued, nullptr);
  EXPECT_NE(queued, first);
  StepSeconds(1.5);
  const glm::vec3 queuePoint =
      station.road->Path().PositionAtDistance(-StationParts::kRoadStart + StationParts::kQueueAt);
  EXPECT_LT(glm::distance(queued->Transform().Position(), queuePoint), 0.01f)
      << "waits at the queue point";
  ExpectOneModelEach();

  // The charge ends: the driver gets out and walks to the service place, the first in the queue.
  StepUntil([&] { return first->IsDriverOut(); });
  EXPECT_FALSE(first->InPlace());
  EXPECT_EQ(first->CurrentAnimator()->LastTrigger(), "Move");
  EXPECT_FLOAT_EQ(first->CurrentAnimator()->GetFloat("MoveSpeedMultiplier"), 2.0f);
  EXPECT_EQ(first->CashRegisterQueuePoint(), farm.cashRegister.visitorPoint);
  StepUntil([&] { return first->InPlace(); });
  EXPECT_EQ(inPlaceEvents, 1);
  EXPECT_EQ(first->CurrentAnimator()->LastTrigger(), "Idle");
  EXPECT_LT(DistanceXZ(first->Driver()->Transform().Position(),
                       farm.cashRegister.visitorPoint->Position()),
            0.3f);
  StepSeconds(0.6);
  EXPECT_NEAR(first->Driver()->Transform().LocalRotation().y,
              glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))).y, 1e-3f)
      << "turned to face the counter";

  // Served: the event comes at once, the station frees only when the driver is back in the car.
  farm.worker->serviceDuration = 1.0f;
  farm.worker->standing = true;
  StepUntil([&] { return goneEvents == 1; });
  farm.worker->standing = false;
  EXPECT_EQ(driversOutWhenGone, 1);
  EXPECT_EQ(farm.cashRegister.cashRegister->CashWaitCount(), 1);
  EXPECT_FALSE(station.station->IsFree());

  StepUntil([&] { return first->State() == VisitorStates::None; });
  EXPECT_FALSE(first->IsDriverOut());
  EXPECT_TRUE(station.station->IsFree());
  EXPECT_EQ(farm.storage.controller->CurrentCapacity(), 0) << "the charge took the 2 in store";
  EXPECT_EQ(VisitorOf(station, VisitorStates::InQueue), queued)
      << "no energy: the waiting car stays";

  // The served car drives off to the end of the road and goes idle.
  StepUntil([&] { return !first->Object().ActiveSelf(); });
  EXPECT_EQ(ActiveVisitors(), 1);

  // Energy again: the waiting car is sent on rather than a new one made, and the next queue car
  // is the idle visitor, reused from the start of the road.
  farm.storage.controller->SetCurrentCapacity(2);
  EXPECT_EQ(queued->State(), VisitorStates::Fueling);
  EXPECT_FALSE(station.station->IsFree());
  EXPECT_EQ(Pool().size(), 2u);
  StepUntil([&] { return station.station->IsRefueling(); });
  EXPECT_EQ(Pool().size(), 2u);
  EXPECT_TRUE(first->Object().ActiveSelf());
  EXPECT_EQ(first->State(), VisitorStates::InQueue);
  EXPECT_LT(
      glm::distance(first->Transform().Position(), station.road->Path().PositionAtDistance(0.0f)),
      1.0f)
      << "it starts again from the beginning of the road";
  ExpectOneModelEach();
  EXPECT_EQ(inPlaceEvents, 1);
  EXPECT_EQ(goneEvents, 1);
}

TEST_F(VisitorsTest, ADriverMovedFromAWaitingPlaceToTheServicePlaceIsNotAnnouncedAgain) {
  prefs.SetInt(Key("Station2", "Open"), 1);
  prefs.SetInt(Key("Storage", "Capacity"), 4);
  Boot();
  Play();
  StationParts& a = farm.stations[0];
  StationParts& b = farm.stations[1];
  VisitorBehaviour* first = VisitorOf(a, VisitorStates::Fueling);
  VisitorBehaviour* second = VisitorOf(b, VisitorStates::Fueling);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  StepUntil([&] { return first->InPlace() && second->InPlace(); });
  EXPECT_EQ(inPlaceEvents, 2);
  // Both charges ended in the same frame; the first in list order was enqueued first.
  EXPECT_EQ(first->CashRegisterQueuePoint(), farm.cashRegister.visitorPoint);
  EXPECT_EQ(second->CashRegisterQueuePoint(), farm.cashRegister.places[0]);

  farm.worker->serviceDuration = 0.5f;
  farm.worker->standing = true;
  StepUntil([&] { return goneEvents == 1; });
  // The next service first sends the waiting driver to the service place.
  StepUntil([&] { return second->CashRegisterQueuePoint() == farm.cashRegister.visitorPoint; },
            1.0);
  EXPECT_FALSE(second->InPlace());
  StepUntil([&] { return goneEvents == 2; });
  EXPECT_EQ(inPlaceEvents, 2) << "a move within the register raises nothing";
  // Two payments left, some already collected by the worker standing there (10 coins each).
  EXPECT_EQ(farm.cashRegister.cashRegister->CashWaitCount() + hub.resources->Coins() / 10, 2);
  EXPECT_TRUE(farm.cashRegister.cashRegister->VisitorsQueue().empty());
}

}  // namespace
}  // namespace charging_test
