// Touches on the input panel: start, movement, taps and swipes, measured in inches.

#include "interface/input_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/input_manager.h"
#include "platform/view/touch_input.h"
#include "support/engine_fixture.h"

using namespace Rodizirezar::Core;

namespace {

constexpr float kDpi = 100.0f;  // so that 10 pixels are 0.1 inch

class InputPanelTest : public platform::test::EngineFixture {
 protected:
  void SetUp() override {
    touches().SetScreen({1000, 2000}, kDpi);
    OpenScene("Hub", [this](platform::Scene& scene) {
      panel = scene.CreateObject("InputPanel")->AddComponent<InputPanel>();
      // Bound while the scene is being built, ahead of injection, so that components needing the
      // panel can resolve it.
      EXPECT_TRUE(scene.Container().Bind(panel));
      manager = scene.CreateObject("InputManager")->AddComponent<InputManager>();
    });
    subscriptions.push_back(panel->OnTap.Subscribe([this](glm::vec2 p) { Log("tap", p); }));
    subscriptions.push_back(
        panel->OnInputStart.Subscribe([this](glm::vec2 p) { Log("start", p); }));
    subscriptions.push_back(panel->OnInputEnd.Subscribe([this](glm::vec2 p) { Log("end", p); }));
    subscriptions.push_back(
        panel->OnSwipeCompleteWithPointerUp.Subscribe([this](glm::vec2 p) { Log("complete", p); }));
    subscriptions.push_back(panel->OnSwipe.Subscribe([this](glm::vec2 p, SwipeDirection d) {
      Log(std::string("swipe ") + SwipeDirectionName(d), p);
    }));
    subscriptions.push_back(panel->OnInputMove.Subscribe([this](glm::vec2 d) { moved += d; }));
  }
  platform::TouchInput& touches() { return engine->System<platform::TouchInput>(); }
  // Logs positions as whole hundredths, so the size of a number shows its unit: 505 pixels become
  // 50500, the same place in inches (5.05) becomes 505.
  void Log(const std::string& what, glm::vec2 p) {
    events.push_back(what + " " + std::to_string(static_cast<int>(std::lround(p.x * 100))) + "," +
                     std::to_string(static_cast<int>(std::lround(p.y * 100))));
  }
  // A finger as a front end reports it: to the touch input and, for down and up, to the panel.
  void Down(std::int64_t id, glm::vec2 at) {
    // The touch input learns of the press before the panel does, and the frame after it lets both
    // take effect before the test goes on.
    touches().Press(id, at);
    panel->OnPointerDown({id, at, at, {}});
    Step();
  }
  void MoveTo(std::int64_t id, glm::vec2 at) {
    // A move goes to the touch input alone; the panel picks it up during the frame.
    touches().Move(id, at);
    Step();
  }
  void Up(std::int64_t id, glm::vec2 at) {
    touches().Release(id, at);
    panel->OnPointerUp({id, at, at, {}});
    Step();
  }

  InputPanel* panel = nullptr;
  InputManager* manager = nullptr;
  std::vector<platform::Subscription> subscriptions;
  std::vector<std::string> events;  // positions times 100
  glm::vec2 moved{0.0f};
};

TEST_F(InputPanelTest, ASmallMoveIsATapInPixelsWithStartAndEndInInches) {
  Down(1, {500, 500});
  EXPECT_TRUE(manager->HasInputStarted());
  MoveTo(1, {505, 500});  // 0.05 inch
  Up(1, {505, 500});
  EXPECT_FALSE(manager->HasInputStarted());
  // The end is reported before the tap. Start and end are in inches (5.00 and 5.05), the tap in
  // pixels.
  EXPECT_EQ(events, (std::vector<std::string>{"start 500,500", "end 505,500", "tap 50500,50000"}));
  EXPECT_NEAR(moved.x, 0.05f, 1e-5f) << "movement in inches";
  EXPECT_EQ(manager->TapCount(), 1);
}

TEST_F(InputPanelTest, ASwipeIsReportedOnceAndCompletesAtTheUpWhenStillAway) {
  Down(1, {500, 500});
  // 20 pixels at 100 per inch are enough for a swipe, which is logged with the position where it
  // was recognised, y = 520, and not with the final one.
  MoveTo(1, {500, 520});  // 0.2 inch up
  MoveTo(1, {500, 600});  // further: no second swipe
  // The finger is still 1 inch from its start, so the swipe completes here and no tap follows.
  Up(1, {500, 600});
  EXPECT_EQ(events, (std::vector<std::string>{"start 500,500", "swipe Up 50000,52000",
                                              "end 500,600", "complete 50000,60000"}));
  EXPECT_EQ(manager->TapCount(), 0);
  EXPECT_EQ(manager->Swipes(), std::deque<SwipeDirection>{SwipeDirection::Up});
}

TEST_F(InputPanelTest, ASwipeThatComesBackBeforeTheUpIsNeitherATapNorCompleted) {
  Down(1, {500, 500});
  MoveTo(1, {480, 500});
  // Back to 0.02 inch from the start: too near to complete the swipe at the up, while the swipe
  // already reported rules out a tap.
  MoveTo(1, {502, 500});
  Up(1, {502, 500});
  EXPECT_EQ(events,
            (std::vector<std::string>{"start 500,500", "swipe Left 48000,50000", "end 502,500"}));
}

TEST_F(InputPanelTest, TheTouchFollowsItsOwnFingerAndEndsWhereThatFingerLifts) {
  // The mouse is placed far from the touch, so reading it by mistake would show up as a swipe or a
  // wrong end point.
  touches().SetMousePosition({0, 0});
  Down(7, {500, 500});
  touches().Press(3, {100, 100});  // another finger, reported first after the next frame
  MoveTo(7, {501, 500});
  touches().Release(3, {100, 100});
  // The end must come from finger 7 at (502, 501), which is 5.02 and 5.01 inches, although finger
  // 3 was pressed and lifted in between.
  Up(7, {502, 501});
  EXPECT_EQ(events, (std::vector<std::string>{"start 500,500", "end 502,501", "tap 50200,50100"}))
      << "neither the other finger nor the mouse counts";
}

TEST(SwipeDirectionTest, TheLongerAxisDecidesAndEqualTravelIsHorizontal) {
  // Each vector is judged against a distance of 0.1 on its longer axis. (0.08, 0.08) is about
  // 0.113 long, yet neither axis reaches 0.1, so it has no direction.
  struct Case {
    glm::vec2 v;
    SwipeDirection expected;
  } cases[] = {
      {{0.2f, 0.2f}, SwipeDirection::Right},       {{-0.2f, 0.2f}, SwipeDirection::Left},
      {{0.05f, 0.3f}, SwipeDirection::Up},         {{0.05f, -0.3f}, SwipeDirection::Down},
      {{0.08f, 0.08f}, SwipeDirection::Undefined},  // long enough diagonally, short on each axis
      {{0.1f, 0.0f}, SwipeDirection::Right},        // exactly the distance counts
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputPanel::DirectionOf(c.v, 0.1f), c.expected) << c.v.x << "," << c.v.y;
}

}  // namespace
