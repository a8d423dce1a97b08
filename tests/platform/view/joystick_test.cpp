/*
 * Checks that a joystick's press does not outlive its visibility. The fixture puts one on a scene
 * object, and the test drives it by pointer calls while switching that object off and on.
 */
#include "platform/view/joystick.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace platform {
namespace {

class JoystickTest : public test::EngineFixture {
 protected:
  JoystickTest() : object(OpenScene("Main").CreateObject("Joystick")) {
    joystick = object->AddComponent<Joystick>();
    joystick->handleRange = 100.0f;
  }
  SceneObject* object;
  Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, HidingItMidDragReleasesItAndItTakesNoPressWhileHidden) {
  int ups = 0;
  auto subscription = joystick->OnPointerUp.Subscribe([&ups] { ++ups; });
  joystick->PointerDown({0.0f, 0.0f});
  joystick->Drag({100.0f, 0.0f});
  // A drag of 100 over a handle range of 100 is full deflection.
  ASSERT_FLOAT_EQ(joystick->Horizontal(), 1.0f);

  object->SetActive(false);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  EXPECT_FALSE(joystick->IsPressed());
  EXPECT_EQ(ups, 1);

  joystick->PointerDown({0.0f, 0.0f});
  joystick->Drag({0.0f, 100.0f});
  EXPECT_FALSE(joystick->IsPressed());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));

  object->SetActive(true);  // shown again, the old press stays forgotten
  EXPECT_FALSE(joystick->IsPressed());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  // Neither the press refused while hidden nor showing the object again raises a second
  // pointer-up.
  EXPECT_EQ(ups, 1);
}

}  // namespace
}  // namespace platform
