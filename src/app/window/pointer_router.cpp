#include "app/window/pointer_router.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/view/joystick.h"
#include "platform/view/ui.h"

namespace {

// The button a press at the point lands on: the last drawn, so the one on top.
platform::Button* ButtonAt(platform::Engine& engine, const Canvas& canvas, glm::vec2 screenPoint) {
  const std::vector<platform::Button*> buttons = engine.FindAll<platform::Button>();
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
    platform::Button* button = *it;
    const auto* rect = button->Object().GetComponent<platform::UIRect>();
    if (rect && button->CanBeTapped() && ScreenRectOf(*rect, canvas).Contains(screenPoint))
      return button;
  }
  return nullptr;
}

// Whether a press at the point lands on an interface image whose canvas groups take presses (a
// shown panel), which keeps it from the joystick.
bool OnPressTakingImage(platform::Engine& engine, const Canvas& canvas, glm::vec2 screenPoint) {
  for (const platform::UIImage* image : engine.FindAll<platform::UIImage>()) {
    const auto* rect = image->Object().GetComponent<platform::UIRect>();
    if (rect && image->IsActiveAndEnabled() && platform::GroupsTakePresses(image->Object()) &&
        ScreenRectOf(*rect, canvas).Contains(screenPoint))
      return true;
  }
  return false;
}

}  // namespace

platform::Joystick* PointerRouter::GrabbedStick() const {
  return _stick && !_stick->lifetime.expired() ? _stick->joystick : nullptr;
}

void PointerRouter::Press(platform::Engine& engine, const Canvas& canvas, PointerId id,
                          glm::vec2 screenPoint) {
  if (platform::Button* button = ButtonAt(engine, canvas, screenPoint)) {
    std::erase_if(_buttons, [id](const ButtonGrab& g) { return g.id == id; });
    _buttons.push_back({id, button, button->Lifetime()});
    return;
  }
  if (GrabbedStick() || screenPoint.y < canvas.screenSize.y * (1.0f - kJoystickArea)) return;
  if (OnPressTakingImage(engine, canvas, screenPoint)) return;
  platform::Joystick* joystick = engine.FindFirstActive<platform::Joystick>();
  if (!joystick) return;
  _stick = StickGrab{id, joystick, joystick->Lifetime()};
  joystick->PointerDown(canvas.ToCanvas(screenPoint));
}

void PointerRouter::Move(const Canvas& canvas, PointerId id, glm::vec2 screenPoint) {
  platform::Joystick* joystick = GrabbedStick();
  if (!joystick || _stick->id != id) return;
  if (!joystick->IsActiveAndEnabled()) {  // hidden under the finger: the press ends
    joystick->PointerUp();
    _stick.reset();
    return;
  }
  joystick->Drag(canvas.ToCanvas(screenPoint));
}

void PointerRouter::Release(const Canvas& canvas, PointerId id, glm::vec2 screenPoint) {
  if (_stick && _stick->id == id) {
    if (platform::Joystick* joystick = GrabbedStick()) joystick->PointerUp();
    _stick.reset();
  }
  auto grab = std::find_if(_buttons.begin(), _buttons.end(),
                           [id](const ButtonGrab& g) { return g.id == id; });
  if (grab == _buttons.end()) return;
  platform::Button* button = grab->lifetime.expired() ? nullptr : grab->button;
  _buttons.erase(grab);
  if (!button) return;
  const auto* rect = button->Object().GetComponent<platform::UIRect>();
  if (rect && ScreenRectOf(*rect, canvas).Contains(screenPoint)) button->Click();
}

void PointerRouter::Cancel() {
  if (platform::Joystick* joystick = GrabbedStick()) joystick->PointerUp();
  _stick.reset();
  _buttons.clear();
}
