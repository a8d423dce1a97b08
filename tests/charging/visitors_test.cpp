// Visitors and their pool: cars driving, queueing and charging, drivers walking to the register
// and back, and idle visitors being reused.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "charging_world.h"
#include "platform/core/log.h"

namespace charging_test {
namespace {

class VisitorsTest : public ChargingWorld {
 protected:
  void SetUp() override {
    _inPlace = VisitorBehaviour::OnVisitorInPlace.Subscribe([this] { ++inPlaceEvents; });
    _gone = VisitorBehaviour::OnVisitorGone.Subscribe([this] {
      ++goneEvents;
      // The event comes before the walk back: the driver still stands at the register.
      for (VisitorBehaviour* v : Pool())
        if (v->IsDriverOut() && v->State() == VisitorStates::Fueling) driversOutWhenGone++;
    });
  }
  void Boot(Layout layout = Layout()) {
    ChargingWorld::Boot(layout);
    // The static events outlive every launch; subscribe again after the fixture cleared them.
    SetUp();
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
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 2);
  Boot();
  Play();
  Step();
  StationParts& station = stations[0];
  VisitorBehaviour* first = VisitorOf(station, VisitorStates::Fueling);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsDriverOut());
  ExpectOneModelEach();

  // The car stops at the charging point and the charge starts; the next car is queued.
  StepUntil([&] { return station.station->IsRefueling(); });
  const glm::vec3 chargingPoint = station.road->Path().PositionAtDistance(-kRoadStart + kChargeAt);
  EXPECT_LT(glm::distance(first->Transform().Position(), chargingPoint), 0.01f);
  VisitorBehaviour* queued = VisitorOf(station, VisitorStates::InQueue);
  ASSERT_NE(queued, nullptr);
  EXPECT_NE(queued, first);
  StepSeconds(1.5);
  const glm::vec3 queuePoint = station.road->Path().PositionAtDistance(-kRoadStart + kQueueAt);
  EXPECT_LT(glm::distance(queued->Transform().Position(), queuePoint), 0.01f)
      << "waits at the queue point";
  ExpectOneModelEach();

  // The charge ends: the driver gets out and walks to the service place, the first in the queue.
  StepUntil([&] { return first->IsDriverOut(); });
  EXPECT_FALSE(first->InPlace());
  EXPECT_EQ(first->CurrentAnimator()->LastTrigger(), "Move");
  EXPECT_FLOAT_EQ(first->CurrentAnimator()->GetFloat("MoveSpeedMultiplier"), 2.0f);
  EXPECT_EQ(first->CashRegisterQueuePoint(), cashRegister.visitorPoint);
  StepUntil([&] { return first->InPlace(); });
  EXPECT_EQ(inPlaceEvents, 1);
  EXPECT_EQ(first->CurrentAnimator()->LastTrigger(), "Idle");
  EXPECT_LT(
      DistanceXZ(first->Driver()->Transform().Position(), cashRegister.visitorPoint->Position()),
      0.3f);
  StepSeconds(0.6);
  EXPECT_NEAR(first->Driver()->Transform().LocalRotation().y,
              glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f))).y, 1e-3f)
      << "turned to face the counter";

  // Served: the event comes at once, the station frees only when the driver is back in the car.
  worker->serviceDuration = 1.0f;
  worker->standing = true;
  StepUntil([&] { return goneEvents == 1; });
  worker->standing = false;
  EXPECT_EQ(driversOutWhenGone, 1);
  EXPECT_EQ(cashRegister.cashRegister->CashWaitCount(), 1);
  EXPECT_FALSE(station.station->IsFree());

  StepUntil([&] { return first->State() == VisitorStates::None; });
  EXPECT_FALSE(first->IsDriverOut());
  EXPECT_TRUE(station.station->IsFree());
  EXPECT_EQ(storage->CurrentCapacity(), 0) << "the charge took the 2 in store";
  EXPECT_EQ(VisitorOf(station, VisitorStates::InQueue), queued)
      << "no energy: the waiting car stays";

  // The served car drives off to the end of the road and goes idle.
  StepUntil([&] { return !first->Object().ActiveSelf(); });
  EXPECT_EQ(ActiveVisitors(), 1);

  // Energy again: the waiting car is sent on rather than a new one made, and the next queue car
  // is the idle visitor, reused from the start of the road.
  storage->SetCurrentCapacity(2);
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
  SaveBuilt(1);
  prefs.SetInt("Storage" + std::string(kLevelName) + "Capacity", 4);
  Boot();
  Play();
  StationParts& a = stations[0];
  StationParts& b = stations[1];
  VisitorBehaviour* first = VisitorOf(a, VisitorStates::Fueling);
  VisitorBehaviour* second = VisitorOf(b, VisitorStates::Fueling);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  StepUntil([&] { return first->InPlace() && second->InPlace(); });
  EXPECT_EQ(inPlaceEvents, 2);
  // Both charges ended in the same frame; the first in list order was enqueued first.
  EXPECT_EQ(first->CashRegisterQueuePoint(), cashRegister.visitorPoint);
  EXPECT_EQ(second->CashRegisterQueuePoint(), cashRegister.places[0]);

  worker->serviceDuration = 0.5f;
  worker->standing = true;
  StepUntil([&] { return goneEvents == 1; });
  // The next service first sends the waiting driver to the service place.
  StepUntil([&] { return second->CashRegisterQueuePoint() == cashRegister.visitorPoint; }, 1.0);
  EXPECT_FALSE(second->InPlace());
  StepUntil([&] { return goneEvents == 2; });
  EXPECT_EQ(inPlaceEvents, 2) << "a move within the register raises nothing";
  // Two payments left, some already collected by the worker standing there (10 coins each).
  EXPECT_EQ(cashRegister.cashRegister->CashWaitCount() + resources->Coins() / 10, 2);
  EXPECT_TRUE(cashRegister.cashRegister->VisitorsQueue().empty());
}

TEST_F(VisitorsTest, TheVisitorsManagerMustComeAfterTheStationsManager) {
  platform::LogCapture log;
  onFarmBuilt = [this] {
    // The visitors' object is moved in front of the stations in the hierarchy.
    platform::SceneObject* farm = manager->Object().Parent();
    platform::SceneObject* stationsObject = &manager->Object();
    stationsObject->SetParent(nullptr);
    stationsObject->SetParent(farm);
  };
  Boot();
  ASSERT_TRUE(engine->FatalError().has_value());
  EXPECT_NE(engine->FatalError()->find("/Farm/Visitors: VisitorsManager: "), std::string::npos)
      << *engine->FatalError();
  EXPECT_NE(engine->FatalError()->find("RefuelingManager on /Farm/Stations"), std::string::npos);
}

}  // namespace
}  // namespace charging_test
