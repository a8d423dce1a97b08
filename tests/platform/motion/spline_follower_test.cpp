/*
 * Tests a component that moves its object along a spline by speed and game time, raising an event
 * for each control point passed and another when an end is reached. The fixture loads a scene with
 * one car on a straight road and records both events. Most tests set a speed, run a few frames and
 * compare the points passed, in order, with the distance reached. Setting a distance, by contrast,
 * places the object at once and raises nothing.
 */
#include "platform/motion/spline_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine.h"
#include "platform/core/preference_store.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/motion/spline.h"
#include "support/set_field.h"

namespace platform {
namespace {

// Compares each component by itself, so a failure names the axis; a tolerance of 0 demands an
// exact match.
void ExpectFollowerNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A follower on a straight road along x with control points every 10 units: distances and
// positions are exact in float, so passing exactly onto a point is a real case.
class SplineFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Scenes().SetBuildList({{"Road", [](Scene&) {}}});
    const auto loaded = engine.Scenes().LoadSceneNow("Road");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    Scene* scene = loaded.Value();
    car = scene->CreateObject("Car");
    follower = car->AddComponent<SplineFollower>();
    // Control point i lies at distance 10 * i and the whole path is 40 long, which the expected
    // points and distances below build on.
    follower->SetPath(SplinePath({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}}));
    passedSub = follower->OnControlPointPassed.Subscribe([this](int i) { passed.push_back(i); });
    endSub = follower->OnEndReached.Subscribe([this] { ++ends; });
  }

  // Runs frames and returns the points passed during them.
  std::vector<int> Run(double seconds, int frames = 1) {
    // Only the points are reset for each run; the count of ends reached adds up over the whole
    // test.
    passed.clear();
    for (int i = 0; i < frames; ++i) engine.Step(seconds);
    return passed;
  }

  MemoryPreferenceStore prefs;
  Engine engine{prefs};
  SceneObject* car = nullptr;
  SplineFollower* follower = nullptr;
  std::vector<int> passed;
  int ends = 0;
  // Declared last, so these are destroyed before the list and counter their handlers write to, and
  // before the engine.
  Subscription passedSub, endSub;
};

using Passed = std::vector<int>;

TEST_F(SplineFollowerTest, MovesByGameTimeAndPlacesTheObject) {
  follower->SetSpeed(3.0f);
  // The point the follower starts on is not reported when it leaves.
  EXPECT_EQ(Run(1.0), Passed{});
  EXPECT_FLOAT_EQ(follower->Distance(), 3.0f);
  // One second now counts as two of game time: 3 + 2 * 3 = 9.
  engine.Time().timeScale = 2.0;
  Run(1.0);
  EXPECT_FLOAT_EQ(follower->Distance(), 9.0f);
  ExpectFollowerNear(car->Transform().Position(), {9, 0, 0}, 1e-5f);
  ExpectFollowerNear(car->Transform().Forward(), {1, 0, 0}, 1e-5f);
  ExpectFollowerNear(car->Transform().Up(), {0, 1, 0}, 1e-5f);
}

TEST_F(SplineFollowerTest, ZeroSpeedStands) {
  follower->SetDistance(15.0f);
  EXPECT_EQ(Run(0.5, 10), Passed{});
  EXPECT_FLOAT_EQ(follower->Distance(), 15.0f);
  ExpectFollowerNear(car->Transform().Position(), {15, 0, 0}, 1e-5f);
  EXPECT_EQ(ends, 0);
}

// A follower standing still puts its object back where the path says whenever something else
// moved or turned it (or its parent), and follows a path replaced at the same address.
TEST_F(SplineFollowerTest, StandingFollowerPutsBackWhatOthersMovedAndFollowsAReplacedPath) {
  SceneObject* trailer = car->Scene()->CreateObject("Trailer");
  car->SetParent(trailer);
  SplinePath road({{0, 0, 0}, {10, 0, 0}});
  // Passing the address shares the path, so assigning to road later changes what is followed;
  // passing a path by value, as in SetUp, would not show this.
  follower->SetPath(&road);
  follower->SetDistance(4.0f);
  Run(0.1);
  car->Transform().SetPosition({1, 2, 3});
  car->Transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  Run(0.1);
  ExpectFollowerNear(car->Transform().Position(), {4, 0, 0}, 1e-5f);
  ExpectFollowerNear(car->Transform().Forward(), {1, 0, 0}, 1e-5f);
  // The parent would carry the car to z = 7; the follower restores the world position, not the
  // local one.
  trailer->Transform().SetPosition({0, 0, 7});
  Run(0.1);
  ExpectFollowerNear(car->Transform().Position(), {4, 0, 0}, 1e-5f);
  // The distance of 4 is kept across the replacement, so the car lands at z = 5 + 4 = 9.
  road = SplinePath({{0, 0, 5}, {0, 0, 15}});
  Run(0.1);
  ExpectFollowerNear(car->Transform().Position(), {0, 0, 9}, 1e-5f);
  ExpectFollowerNear(car->Transform().Forward(), {0, 0, 1}, 1e-5f);
}

TEST_F(SplineFollowerTest, SeveralPointsInOneFrameAreRaisedInOrderThenTheEnd) {
  follower->SetSpeed(25.0f);
  EXPECT_EQ(Run(1.0), (Passed{1, 2}));
  // The move from 25 to 50 is cut off at 40, which raises point 4 and then the end.
  EXPECT_EQ(Run(1.0), (Passed{3, 4}));
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(follower->Distance(), 40.0f);
  // Clamped: further frames pass nothing and do not reach the end again.
  EXPECT_EQ(Run(1.0, 3), Passed{});
  EXPECT_EQ(ends, 1);
}

TEST_F(SplineFollowerTest, ReverseRaisesPointsInReverseOrder) {
  follower->SetDistance(40.0f);
  follower->SetSpeed(-25.0f);
  // From 40 down to 15 the follower crosses 30 and 20; point 4, where it stood, is not raised.
  EXPECT_EQ(Run(1.0), (Passed{3, 2}));
  EXPECT_EQ(Run(1.0), (Passed{1, 0}));
  // Going backwards, the start of the path counts as the end reached, while setting the distance
  // to 40 did not.
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(follower->Distance(), 0.0f);
}

TEST_F(SplineFollowerTest, ArrivingExactlyOnAPointCountsOnce) {
  follower->SetSpeed(5.0f);
  EXPECT_EQ(Run(1.0), Passed{});
  // Landing on a point raises it in that frame, so neither the next frame onwards nor a turn back
  // may raise it again.
  EXPECT_EQ(Run(1.0), Passed{1});  // lands on 10
  EXPECT_FLOAT_EQ(follower->Distance(), 10.0f);
  EXPECT_EQ(Run(1.0), Passed{});  // leaves it
  EXPECT_EQ(Run(1.0), Passed{2});
  follower->SetSpeed(-5.0f);
  EXPECT_EQ(Run(1.0), Passed{});  // turning back off the point it stands on
  EXPECT_EQ(Run(1.0), Passed{1});
  // Landing exactly on the end point raises it and the end once.
  follower->SetSpeed(30.0f);
  // From 10, a move of 30 lands exactly on 40.
  EXPECT_EQ(Run(1.0), (Passed{2, 3, 4}));
  EXPECT_EQ(Run(1.0), Passed{});
  EXPECT_EQ(ends, 1);
}

TEST_F(SplineFollowerTest, HandlerThatStopsTheFollowerEndsTheMoveAtThePoint) {
  Subscription stop = follower->OnControlPointPassed.Subscribe([this](int i) {
    // Handlers run in the middle of the move, with distance and object already at the point being
    // raised and not at the frame's final 35.
    EXPECT_FLOAT_EQ(follower->Distance(), 10.0f * i);
    ExpectFollowerNear(car->Transform().Position(), {10.0f * i, 0, 0}, 1e-5f);
    if (i == 2) follower->SetSpeed(0.0f);  // the queue place
  });
  follower->SetSpeed(35.0f);
  // Stopping at point 2 drops the remaining 15 units, so point 3 at 30 is not reached.
  EXPECT_EQ(Run(1.0), (Passed{1, 2}));
  EXPECT_FLOAT_EQ(follower->Distance(), 20.0f);
  EXPECT_EQ(Run(1.0), Passed{});
  ExpectFollowerNear(car->Transform().Position(), {20, 0, 0}, 1e-5f);
}

TEST_F(SplineFollowerTest, LoopCarriesOnFromTheStart) {
  follower->SetWrap(SplineWrap::Loop);
  follower->SetSpeed(20.0f);
  EXPECT_EQ(Run(1.0), (Passed{1, 2}));
  // Points 4 and 0 share the seam, so both are raised, and the distance becomes 0 rather than 40.
  EXPECT_EQ(Run(1.0), (Passed{3, 4, 0}));  // exactly onto the seam
  EXPECT_FLOAT_EQ(follower->Distance(), 0.0f);
  EXPECT_EQ(Run(0.5), Passed{1});
  // From 10, 90 units lead to 100, which is two laps of 40 and 20 more.
  EXPECT_EQ(Run(4.5), (Passed{2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2}));  // 90 units: over two seams
  EXPECT_FLOAT_EQ(follower->Distance(), 20.0f);
  follower->SetSpeed(-20.0f);
  // 20 - 30 = -10, which wraps to 30; the seam raises 0 before 4 in this direction.
  EXPECT_EQ(Run(1.5), (Passed{1, 0, 4, 3}));  // backwards over the seam
  EXPECT_FLOAT_EQ(follower->Distance(), 30.0f);
  EXPECT_EQ(ends, 0);
}

TEST_F(SplineFollowerTest, PingPongTurnsRound) {
  follower->SetWrap(SplineWrap::PingPong);
  follower->SetSpeed(25.0f);
  EXPECT_EQ(Run(1.0), (Passed{1, 2}));
  // 25 + 25 = 50 folds back at 40 to 30, so point 4 is raised once at the turn and point 3 on the
  // way out and on the way back.
  EXPECT_EQ(Run(1.0), (Passed{3, 4, 3}));
  EXPECT_FLOAT_EQ(follower->Distance(), 30.0f);
  // The turn is stored as a change of the speed's sign, which callers can read.
  EXPECT_FLOAT_EQ(follower->Speed(), -25.0f);
  // 50 units from 30 go down to 0, turn there and come back up to 20, so the sign flips again.
  EXPECT_EQ(Run(2.0), (Passed{2, 1, 0, 1, 2}));
  EXPECT_FLOAT_EQ(follower->Distance(), 20.0f);
  EXPECT_FLOAT_EQ(follower->Speed(), 25.0f);
  EXPECT_EQ(ends, 0);
}

TEST_F(SplineFollowerTest, FacesAlongTheCurve) {
  const SplinePath bend({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  follower->SetPath(bend);
  follower->SetDistance(12.0f);
  // No frame has run yet: setting the distance has already turned the object.
  ExpectFollowerNear(car->Transform().Forward(), bend.TangentAtDistance(12.0f), 1e-5f);
  ExpectFollowerNear(car->Transform().Up(), {0, 1, 0}, 1e-5f);

  follower->SetSpeed(-1.0f);  // backing up: still faces the path's way
  Run(1.0);
  ExpectFollowerNear(car->Transform().Forward(), bend.TangentAtDistance(11.0f), 1e-5f);
  follower->SetFacing(SplineFacing::TravelDirection);
  // Changing the facing also takes effect without a frame; moving backwards, the travel direction
  // is the reversed tangent.
  ExpectFollowerNear(car->Transform().Forward(), -bend.TangentAtDistance(11.0f), 1e-5f);

  follower->SetFacing(SplineFacing::Keep);
  car->Transform().SetRotation(glm::quat(1, 0, 0, 0));
  Run(1.0);
  // The identity rotation faces +z and must survive the frame, while the position still follows
  // the path to 11 - 1 = 10.
  ExpectFollowerNear(car->Transform().Forward(), {0, 0, 1}, 1e-6f);
  ExpectFollowerNear(car->Transform().Position(), bend.PositionAtDistance(10.0f), 1e-5f);
}

TEST_F(SplineFollowerTest, PausedFollowerLeavesTheObjectAlone) {
  follower->SetSpeed(5.0f);
  follower->SetFollow(false);
  car->Transform().SetPosition({7, 7, 7});
  EXPECT_EQ(Run(1.0, 3), Passed{});
  // While paused the distance stands still too, so no time has to be caught up on resuming.
  EXPECT_FLOAT_EQ(follower->Distance(), 0.0f);
  ExpectFollowerNear(car->Transform().Position(), {7, 7, 7}, 0.0f);
  follower->SetFollow(true);
  // Resuming puts the object back on the path at once, before the next frame.
  ExpectFollowerNear(car->Transform().Position(), {0, 0, 0}, 0.0f);
  Run(1.0);
  EXPECT_FLOAT_EQ(follower->Distance(), 5.0f);
}

TEST_F(SplineFollowerTest, SharedPathIsFollowedUntilDetached) {
  const SplinePath road({{0, 0, 5}, {0, 0, 25}});
  follower->SetPath(&road);
  EXPECT_EQ(follower->Path(), &road);
  follower->SetSpeed(30.0f);
  EXPECT_EQ(Run(1.0), Passed{1});
  EXPECT_EQ(ends, 1);
  // 30 units on a path 20 long stop at its end.
  EXPECT_FLOAT_EQ(follower->Distance(), 20.0f);
  ExpectFollowerNear(car->Transform().Position(), {0, 0, 25}, 1e-5f);
  // With no path there is nothing to place the object on, so its own position stays although the
  // speed is still 30.
  follower->SetPath(nullptr);
  car->Transform().SetPosition({1, 1, 1});
  EXPECT_EQ(Run(1.0), Passed{});
  ExpectFollowerNear(car->Transform().Position(), {1, 1, 1}, 0.0f);
}

TEST_F(SplineFollowerTest, PathsOfNoLength) {
  follower->SetSpeed(10.0f);
  follower->SetPath(SplinePath());
  EXPECT_EQ(Run(1.0), Passed{});
  EXPECT_FLOAT_EQ(follower->Distance(), 0.0f);

  // The speed stays at 10 while the path has no span to wrap over: a remainder by the length, or
  // repeated folding, would fail or not finish here. The object is still put on the single point,
  // and even clamping reports no end.
  for (SplineWrap wrap : {SplineWrap::Clamp, SplineWrap::Loop, SplineWrap::PingPong}) {
    follower->SetWrap(wrap);
    follower->SetPath(SplinePath({{4, 5, 6}}));
    EXPECT_EQ(Run(1.0, 2), Passed{});
    ExpectFollowerNear(car->Transform().Position(), {4, 5, 6}, 0.0f);
  }
  EXPECT_EQ(ends, 0);
}

TEST_F(SplineFollowerTest, DistanceIsKeptInRangeAndBadValuesAreRefused) {
  follower->SetDistance(55.0f);
  EXPECT_FLOAT_EQ(follower->Distance(), 40.0f);
  follower->SetDistance(-3.0f);
  EXPECT_FLOAT_EQ(follower->Distance(), 0.0f);
  follower->SetWrap(SplineWrap::Loop);
  follower->SetDistance(-3.0f);
  // Looping wraps instead of clamping: -3 + 40 = 37, and below 85 - 2 * 40 = 5.
  EXPECT_FLOAT_EQ(follower->Distance(), 37.0f);
  follower->SetDistance(85.0f);
  EXPECT_FLOAT_EQ(follower->Distance(), 5.0f);
  EXPECT_EQ(passed, Passed{});  // teleports raise nothing
  EXPECT_DEATH(follower->SetDistance(NAN), "give SplineFollower::SetDistance a finite number");
  EXPECT_DEATH(follower->SetSpeed(INFINITY), "give SplineFollower::SetSpeed a finite number");
}

TEST_F(SplineFollowerTest, APathGivenAsDataLiesInTheParentsSpaceAndIsMadeWhenFirstEnabled) {
  SceneObject* machine = car->Scene()->CreateObject("Machine");
  machine->Transform().SetLocalPosition({5, 0, 0});
  // A quarter turn about y takes local +x to world -z.
  machine->Transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  SceneObject* part = machine->CreateChild("Part");
  // Kept inactive so the fields below are filled in before the component is first enabled, which
  // is when it builds its path from them.
  part->SetActive(false);
  auto* runner = part->AddComponent<SplineFollower>();
  test_support::SetField(*runner, "points", std::vector<glm::vec3>{{0, 0, 0}, {2, 0, 0}});
  test_support::SetField(*runner, "interpolation", SplineInterpolation::Linear);
  test_support::SetField(*runner, "wrap", SplineWrap::Loop);
  test_support::SetField(*runner, "speed", 1.0f);
  ASSERT_EQ(runner->Path(), nullptr);

  part->SetActive(true);
  ASSERT_NE(runner->Path(), nullptr);
  // The local point (2, 0, 0) turns to (0, 0, -2) and is then moved by the parent's 5 along x.
  ExpectFollowerNear(runner->Path()->ControlPoints()[1], {5, 0, -2}, 1e-5f);  // turned with its parent
  engine.Step(1.0);
  ExpectFollowerNear(part->Transform().Position(), {5, 0, -1}, 1e-5f);
  engine.Step(1.5);
  // 1 + 1.5 = 2.5 on a path of length 2 leaves 0.5.
  EXPECT_NEAR(runner->Distance(), 0.5f, 1e-5f) << "round the loop";

  // The path is kept from then on, wherever the parent goes.
  part->SetActive(false);
  machine->Transform().SetLocalPosition({9, 0, 0});
  part->SetActive(true);
  // Enabling again does not rebuild the path, so its first point stays at x = 5 although the
  // parent is now at 9.
  ExpectFollowerNear(runner->Path()->ControlPoints()[0], {5, 0, 0}, 1e-5f);
}

}  // namespace
}  // namespace platform
