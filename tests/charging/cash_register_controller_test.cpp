// The cash register: places in the queue, serving the first driver, the pile of payments and
// collecting it, as the player does by standing in the zone and leaving it.

#include "charging/cash_register_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "interface/haptic_manager.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/spline_follower.h"
#include "platform/view/ui.h"
#include "production/resource_controller.h"
#include "support/register_worker.h"
#include "support/world_fixture.h"

namespace charging_test {
namespace {

using test_support::WorldFixture;

class CashRegisterTest : public WorldFixture {
 protected:
  CashRegisterTest() { layout = test_support::ChargingFarm(); }
  CashRegisterController& Register() { return *farm.cashRegister.cashRegister; }

  // A driver out of its car and walking to the register, its car held still on the road.
  VisitorBehaviour* SendDriver() {
    VisitorBehaviour* visitor = farm.visitors->GetVisitor();
    visitor->GoToRefueling(farm.stations[0].station, &Register(), farm.visitors);
    visitor->Car()->SetSpeed(0.0f);
    visitor->GoTOCashRegister();
    return visitor;
  }
  // Payments waiting, as served drivers leave them.
  void LeavePayments(int count) {
    for (int i = 0; i < count; ++i) Register().AddWaitCoin();
  }
};

TEST_F(CashRegisterTest, DriversGetTheServicePlaceThenTheWaitingPlacesInArrivalOrder) {
  layout.charging->queuePlaces = 2;
  Boot();
  std::vector<platform::Transform*> given;
  for (int i = 0; i < 4; ++i) {
    VisitorBehaviour* visitor = farm.visitors->GetVisitor();
    given.push_back(Register().GetPointInQueue(visitor));
  }
  // Every place there is, then the last one shared once they are all given.
  EXPECT_EQ(given, (std::vector<platform::Transform*>{
                       farm.cashRegister.visitorPoint, farm.cashRegister.places[0],
                       farm.cashRegister.places[1], farm.cashRegister.places[1]}));
  EXPECT_EQ(Register().VisitorsQueue().size(), 4u);
  EXPECT_EQ(log.Messages(platform::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "4 drivers in the queue but only 2 waiting places"));
  log.Clear();
}

// A served driver's leaving moves everyone behind up one place, so the next arrival never gets a
// place that a driver still holds, and the new first driver always walks to the service place
// (with places given by the queue length at arrival, two drivers could share a place and the
// first of them never reach it: the register stalled for good).
TEST_F(CashRegisterTest, TheQueueMovesUpWhenADriverLeavesAndArrivalsGetFreePlaces) {
  layout.charging->queuePlaces = 3;
  Boot();
  Play();
  std::vector<VisitorBehaviour*> drivers;
  for (int i = 0; i < 3; ++i) drivers.push_back(SendDriver());
  StepUntil([&] { return drivers[0]->InPlace(); });
  farm.worker->serviceDuration = 0.5f;
  farm.worker->standing = true;
  StepUntil([&] { return Register().VisitorsQueue().size() == 2; });
  farm.worker->standing = false;
  EXPECT_EQ(drivers[1]->CashRegisterQueuePoint(), farm.cashRegister.visitorPoint);
  EXPECT_EQ(drivers[2]->CashRegisterQueuePoint(), farm.cashRegister.places[0]);
  VisitorBehaviour* late = SendDriver();
  EXPECT_EQ(late->CashRegisterQueuePoint(), farm.cashRegister.places[1]);
  // Everyone reaches a place, and each in turn is served.
  StepUntil([&] { return drivers[1]->InPlace() && drivers[2]->InPlace() && late->InPlace(); });
  farm.worker->standing = true;
  EXPECT_TRUE(StepUntil([&] { return Register().VisitorsQueue().empty(); }))
      << "the register stopped serving";
}

TEST_F(CashRegisterTest,
       AServiceTakesItsDurationOfServingResumesWhenInterruptedAndLeavesOnePayment) {
  Boot();
  Play();
  const glm::vec4 barColor = farm.cashRegister.serviceFill->color;
  VisitorBehaviour* driver = SendDriver();
  StepUntil([&] { return driver->InPlace(); });
  ASSERT_EQ(driver->CashRegisterQueuePoint(), farm.cashRegister.visitorPoint);
  EXPECT_FALSE(farm.cashRegister.notification->Object().ActiveSelf());

  farm.worker->serviceDuration = 2.0f;
  farm.worker->standing = true;
  StepSeconds(1.0);
  EXPECT_NEAR(farm.cashRegister.serviceFill->FillAmount(), 0.5f, 0.02f);
  EXPECT_TRUE(Register().BeingServed());
  EXPECT_EQ(farm.cashRegister.serviceFill->color, barColor);
  // Nobody serves for a while: the time spent stays, on a bar gone grey.
  farm.worker->standing = false;
  StepSeconds(3.0);
  EXPECT_NEAR(farm.cashRegister.serviceFill->FillAmount(), 0.5f, 0.02f);
  EXPECT_FALSE(Register().BeingServed());
  const glm::vec4 idle = farm.cashRegister.serviceFill->color;
  EXPECT_NE(idle, barColor);
  EXPECT_NEAR(idle.r, idle.g, 0.05f) << "grey";
  EXPECT_NEAR(idle.g, idle.b, 0.05f) << "grey";
  EXPECT_EQ(Register().VisitorsQueue().size(), 1u);
  farm.worker->standing = true;
  StepSeconds(0.9);
  EXPECT_EQ(farm.cashRegister.serviceFill->color, barColor) << "serving again";
  EXPECT_GT(farm.cashRegister.serviceFill->FillAmount(), 0.9f);
  EXPECT_EQ(Register().CashWaitCount(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(Register().CashWaitCount(), 1);
  EXPECT_TRUE(Register().VisitorsQueue().empty());
  EXPECT_FLOAT_EQ(farm.cashRegister.serviceFill->FillAmount(), 0.0f);
  EXPECT_EQ(farm.cashRegister.ShownModels(), 1);
  EXPECT_TRUE(farm.cashRegister.notification->Object().ActiveSelf());
}

TEST_F(CashRegisterTest, WithACashierHiredThePlayerServesNobodyButStillCollects) {
  layout.charging->collectInterval = 0.5f;
  Boot();
  Play();
  VisitorBehaviour* driver = SendDriver();
  StepUntil([&] { return driver->InPlace(); });
  LeavePayments(1);
  farm.worker->cashierHired = true;
  farm.worker->standing = true;
  StepSeconds(3.0);
  EXPECT_EQ(Register().VisitorsQueue().size(), 1u) << "the player does not serve";
  EXPECT_EQ(hub.resources->Coins(), 10) << "but collects";
  EXPECT_EQ(farm.worker->coinsFrom.size(), 1u);
}

TEST_F(CashRegisterTest, AServiceTimeOfZeroServesTheFirstDriverOnTheFirstCall) {
  Boot();
  Play();
  VisitorBehaviour* driver = SendDriver();
  StepUntil([&] { return driver->InPlace(); });
  Register().DoService(0.0f);
  EXPECT_EQ(Register().CashWaitCount(), 1);
  EXPECT_TRUE(Register().VisitorsQueue().empty());
}

TEST_F(CashRegisterTest,
       StandingCollectsOnePaymentPerIntervalEachFlyingFromTheModelAboveTheOneItHides) {
  layout.charging->cashModels = 3;
  layout.charging->collectInterval = 1.0f;
  layout.charging->income = 10;
  Boot();
  Play();
  LeavePayments(3);
  ASSERT_EQ(farm.cashRegister.ShownModels(), 3);
  farm.worker->standing = true;
  StepSeconds(0.9);
  EXPECT_EQ(hub.resources->Coins(), 0);
  StepSeconds(0.2);
  EXPECT_EQ(hub.resources->Coins(), 10);
  EXPECT_EQ(farm.cashRegister.ShownModels(), 2);
  StepSeconds(1.0);
  EXPECT_EQ(hub.resources->Coins(), 20);
  StepSeconds(1.0);
  EXPECT_EQ(hub.resources->Coins(), 30);
  EXPECT_EQ(farm.cashRegister.ShownModels(), 0);
  EXPECT_FALSE(farm.cashRegister.notification->Object().ActiveSelf());
  // Waiting 2, 1, 0 after each: models min(w + 1, 2) = 2, 2, 1.
  const std::vector<platform::Transform*> expected{&farm.cashRegister.models[2]->Transform(),
                                                   &farm.cashRegister.models[2]->Transform(),
                                                   &farm.cashRegister.models[1]->Transform()};
  EXPECT_EQ(farm.worker->coinsFrom, expected);
  EXPECT_EQ(hub.haptics->Pending().size(), 3u);
  StepSeconds(2.0);
  EXPECT_EQ(hub.resources->Coins(), 30) << "nothing more waits";
}

TEST_F(CashRegisterTest, LeavingCollectsEverythingAtOnceFromTheShownModels) {
  struct Case {
    int payments;
    int models;
    int expectedPoints;
  };
  // Payments beyond the pile are paid in full; the pile simply stays full.
  const Case cases[] = {{3, 3, 3}, {2, 3, 2}, {5, 3, 3}, {0, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.payments) + " payments, " + std::to_string(c.models) + " models");
    Wipe();
    layout = test_support::ChargingFarm();
    layout.charging->cashModels = c.models;
    layout.charging->income = 10;
    Boot();
    Play();
    LeavePayments(c.payments);
    EXPECT_EQ(farm.cashRegister.ShownModels(), std::min(c.payments, c.models));
    const std::vector<platform::Transform*> points = Register().OnPlayerLeave();
    EXPECT_EQ(hub.resources->Coins(), 10 * c.payments);
    ASSERT_EQ(static_cast<int>(points.size()), c.expectedPoints);
    for (int i = 0; i < c.expectedPoints; ++i)
      EXPECT_EQ(points[static_cast<std::size_t>(i)],
                &farm.cashRegister.models[static_cast<std::size_t>(i)]->Transform())
          << "in pile order";
    EXPECT_EQ(farm.cashRegister.ShownModels(), 0);
    EXPECT_FALSE(farm.cashRegister.notification->Object().ActiveSelf());
    EXPECT_EQ(hub.haptics->Pending().size(), c.payments > 0 ? 1u : 0u);
    EXPECT_TRUE(Register().OnPlayerLeave().empty()) << "a second leave finds nothing";
  }
}

// A balance near the largest int (an edited save) stops there, collected one payment at a time or
// all at once, instead of wrapping round to a negative balance that would be saved.
TEST_F(CashRegisterTest, IncomeStopsAtTheLargestIntInsteadOfWrapping) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  layout.charging->collectInterval = 1.0f;
  layout.charging->income = 10;
  prefs.SetInt("Coins", kLargest - 15);
  Boot();
  Play();
  LeavePayments(4);
  farm.worker->standing = true;
  StepSeconds(1.1);
  EXPECT_EQ(hub.resources->Coins(), kLargest - 5);
  StepSeconds(1.0);
  EXPECT_EQ(hub.resources->Coins(), kLargest);
  farm.worker->standing = false;
  Register().OnPlayerLeave();
  EXPECT_EQ(hub.resources->Coins(), kLargest);
  EXPECT_EQ(prefs.GetInt("Coins"), kLargest);
}

TEST_F(CashRegisterTest, ARestartEmptiesThePileWithoutPayingIt) {
  layout.hub.defaultCoins = 5;
  Boot();
  Play();
  LeavePayments(2);
  Restart();
  EXPECT_EQ(Register().CashWaitCount(), 0);
  EXPECT_EQ(farm.cashRegister.ShownModels(), 0);
  EXPECT_EQ(hub.resources->Coins(), 5);
}

}  // namespace
}  // namespace charging_test
