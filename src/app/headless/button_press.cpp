/*
 * Finds the named object and tests it and its button one condition at a time. The first test that
 * fails returns its own reason, and Click is reached only when all have passed.
 */
#include "app/headless/button_press.h"

#include "app/headless/zone_steering.h"
#include "platform/view/ui.h"

platform::Status PressButton(platform::Engine& engine, const std::string& path) {
  platform::SceneObject* object = FindNamed(engine, path);
  if (!object) return platform::Fail("there is no object " + path + " to press");
  auto* button = object->GetComponent<platform::Button>();
  if (!button) return platform::Fail(path + " has no button to press");
  if (!button->IsActiveAndEnabled()) return platform::Fail(path + " is not shown");
  // Asked before interactability, so this reason is the one reported when both tests would fail.
  if (!platform::GroupsTakePresses(*object))
    return platform::Fail(path + " lies under a canvas group that lets presses through");
  if (!button->IsInteractable()) return platform::Fail(path + " is not interactable");
  button->Click();
  return {};
}
