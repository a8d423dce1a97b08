/*
 * Sends finger presses, moves and releases in screen points through a PointerRouter and checks
 * whether a button, a panel or the joystick gets them. The router remembers between calls what
 * each finger holds, so a press, its moves and its release carry the same finger number. The
 * fixture offers both kinds of target: a button in the bottom left corner and a joystick that
 * answers to presses on the lower part of the screen.
 */
#include "app/window/pointer_router.h"

#include <gtest/gtest.h>

#include "platform/view/joystick.h"
#include "platform/view/ui.h"
#include "support/engine_fixture.h"

namespace platform::test {
namespace {

class PointerRouterTest : public EngineFixture {
 protected:
  void SetUp() override {
    scene = &OpenScene("Main");
    SceneObject* hud = scene->CreateObject("Hud");
    joystick = hud->CreateChild("Joystick")->AddComponent<Joystick>();
    joystick->handleRange = 100.0f;
    // A button across the bottom left corner of the screen: 0..540 x 1720..1920 on the canvas
    // is 0..270 x 0..100 in points.
    SceneObject* shop = hud->CreateChild("Shop");
    auto* rect = shop->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->size = {540, 200};
    button = shop->AddComponent<Button>();
    clickSubscription = button->OnClick.Subscribe([this] { ++clicks; });
  }

  Scene* scene = nullptr;
  Joystick* joystick = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  Subscription clickSubscription;
  PointerRouter router;
  const Canvas phone = Canvas::ForScreen({540, 960});
};

TEST_F(PointerRouterTest, APressLowOnTheScreenWorksTheJoystickInCanvasUnits) {
  router.Press(*engine, phone, 1, {300, 700});
  ASSERT_TRUE(joystick->IsPressed());
  // Across, 300 / 0.5 = 600; up from the bottom, (960 - 700) / 0.5 = 520.
  EXPECT_EQ(joystick->PressPoint(), glm::vec2(600, 520)) << "canvas units, y up";

  router.Move(*engine, phone, 1, {325, 675});  // 50 canvas units right and 50 up
  // The finger moved 25 points, which is 50 canvas units, and 50 / handleRange 100 = 0.5. Working
  // in canvas units keeps the feel of the stick the same on screens of different sizes.
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);
  EXPECT_NEAR(joystick->Vertical(), 0.5f, 1e-5f);

  // Another finger neither takes the stick over nor lets it go.
  router.Press(*engine, phone, 2, {100, 900 - 200});
  router.Move(*engine, phone, 2, {0, 960});
  router.Release(*engine, phone, 2, {0, 960});
  EXPECT_TRUE(joystick->IsPressed());
  EXPECT_NEAR(joystick->Horizontal(), 0.5f, 1e-5f);

  router.Release(*engine, phone, 1, {325, 675});
  EXPECT_FALSE(joystick->IsPressed());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0));
}

TEST_F(PointerRouterTest, PressesHighOnTheScreenLeaveTheJoystickAlone) {
  // The joystick's part of the screen starts at 0.4 * 960 = 384 points from the top, so 380 is
  // just outside it.
  for (float y : {10.0f, 380.0f}) {
    router.Press(*engine, phone, 1, {270, y});
    EXPECT_FALSE(joystick->IsPressed()) << y;
    router.Release(*engine, phone, 1, {270, y});
  }
  router.Press(*engine, phone, 1, {270, 390});  // just inside the lower 60 %
  EXPECT_TRUE(joystick->IsPressed());
}

TEST_F(PointerRouterTest, AButtonClicksWhenReleasedOverIt) {
  router.Press(*engine, phone, 1, {50, 900});
  EXPECT_FALSE(joystick->IsPressed()) << "the button takes the press";
  // The finger may slide between press and release: (60, 910) is still inside the button's 0..270
  // x 860..960 points.
  router.Release(*engine, phone, 1, {60, 910});
  EXPECT_EQ(clicks, 1);

  router.Press(*engine, phone, 1, {50, 900});
  router.Release(*engine, phone, 1, {400, 500});  // slid off
  EXPECT_EQ(clicks, 1);

  button->interactable = false;  // the press falls through to the joystick
  router.Press(*engine, phone, 1, {50, 900});
  EXPECT_TRUE(joystick->IsPressed());
  router.Release(*engine, phone, 1, {50, 900});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRouterTest, AStickThatGoesAwayMidPressIsLetGo) {
  router.Press(*engine, phone, 1, {300, 700});
  joystick->Object().SetActive(false);
  // The router sees at the next move that the stick's object is inactive and lets go, so the stick
  // does not stay pressed when it is shown again.
  router.Move(*engine, phone, 1, {320, 700});
  EXPECT_FALSE(joystick->IsPressed());

  joystick->Object().SetActive(true);
  // The same finger presses again without a release in between, so the earlier letting go must
  // leave the router ready for a new press. The stick is then destroyed while held; the calls
  // after that have no expectation, and running through them is the test.
  router.Press(*engine, phone, 1, {300, 700});
  engine->Destroy(&joystick->Object());
  Step();
  router.Move(*engine, phone, 1, {320, 700});  // no use of the destroyed stick
  router.Release(*engine, phone, 1, {320, 700});
}

TEST_F(PointerRouterTest, AShownPanelTakesThePressesTheJoystickWouldGetAndHidesItsButtonsWhenOff) {
  SceneObject* panel = scene->CreateObject("Panel");
  auto* rect = panel->AddComponent<UIRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->size = {0, 0};  // the whole screen
  panel->AddComponent<UIImage>();
  auto* group = panel->AddComponent<CanvasGroup>();
  SceneObject* close = panel->CreateChild("Close");
  auto* closeRect = close->AddComponent<UIRect>();
  closeRect->anchorMin = closeRect->anchorMax = closeRect->pivot = {1, 0};
  closeRect->size = {200, 200};  // the bottom right corner: 440..540 x 860..960 in points
  int closed = 0;
  auto closing = close->AddComponent<Button>()->OnClick.Subscribe([&closed] { ++closed; });

  router.Press(*engine, phone, 1, {300, 700});
  router.Release(*engine, phone, 1, {300, 700});
  EXPECT_FALSE(joystick->IsPressed());
  // The point lies over both the panel and its button; the child button gets the press before the
  // panel behind it swallows it.
  router.Press(*engine, phone, 1, {500, 900});
  router.Release(*engine, phone, 1, {500, 900});
  EXPECT_EQ(closed, 1);

  // Hidden: touches pass through it to the joystick, and its button takes none.
  group->blocksRaycasts = false;
  // This point is over the close button and also low enough for the joystick, so one press shows
  // both that the button is passed over and that the joystick is reached.
  router.Press(*engine, phone, 1, {500, 900});
  EXPECT_TRUE(joystick->IsPressed());
  router.Release(*engine, phone, 1, {500, 900});
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace platform::test
