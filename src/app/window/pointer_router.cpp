/*
 * Hit-tests presses against the interface and remembers, by pointer id, what each one grabbed, so
 * that later moves and releases reach the same target. Press records the grabs, Move feeds
 * handlers and the joystick, and Release or Cancel lets go. A grab pairs a raw pointer with a weak
 * lifetime, which shows whether the component was destroyed while held. Screen points come in with
 * y down; touch input and handlers get pixels with y up.
 */
#include "app/window/pointer_router.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/engine.h"
#include "platform/view/joystick.h"
#include "platform/view/touch_input.h"
#include "platform/view/ui.h"

namespace {

// The point in the touch input's pixels: from the lower left corner, y up.
glm::vec2 Pixels(const Canvas& canvas, glm::vec2 screenPoint) {
  // On a screen 1080 high, a point 100 below the top edge becomes y 980.
  return {screenPoint.x, canvas.screenSize.y - screenPoint.y};
}

// A component whose object has no UIRect covers no area, so it is never hit.
bool UnderPoint(const platform::Component& component, const Canvas& canvas, glm::vec2 point) {
  const auto* rect = component.Object().GetComponent<platform::UIRect>();
  return rect && ScreenRectOf(*rect, canvas).Contains(point);
}

// The button a press at the point lands on: the last drawn, so the one on top.
platform::Button* ButtonAt(platform::Engine& engine, const Canvas& canvas, glm::vec2 screenPoint) {
  const std::vector<platform::Button*> buttons = engine.FindAll<platform::Button>();
  for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    if ((*it)->CanBeTapped() && UnderPoint(**it, canvas, screenPoint)) return *it;
  return nullptr;
}

// The topmost enabled component under the point that takes presses, where its canvas groups let
// presses reach it.
platform::Component* HandlerAt(platform::Engine& engine, const Canvas& canvas,
                               glm::vec2 screenPoint) {
  // Handlers are found by a cast among all components, because the caller also needs the Component
  // side for its lifetime.
  const std::vector<platform::Component*> all = engine.FindAll<platform::Component>();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    platform::Component* component = *it;
    if (!dynamic_cast<platform::PointerHandler*>(component) || !component->IsActiveAndEnabled())
      continue;
    if (UnderPoint(*component, canvas, screenPoint) &&
        platform::GroupsTakePresses(component->Object()))
      return component;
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
  // Null both when nothing is held and when the held joystick is gone, so a stale grab does not
  // keep a new press from taking the stick.
  return _stick && !_stick->lifetime.expired() ? _stick->joystick : nullptr;
}

void PointerRouter::Press(platform::Engine& engine, const Canvas& canvas, PointerId id,
                          glm::vec2 screenPoint) {
  const glm::vec2 pixels = Pixels(canvas, screenPoint);
  engine.System<platform::TouchInput>().Press(id, pixels);
  if (platform::Button* button = ButtonAt(engine, canvas, screenPoint)) {
    // An older grab under this id would be found first on release, so it is dropped.
    std::erase_if(_buttons, [id](const ButtonGrab& g) { return g.id == id; });
    _buttons.push_back({id, button, button->Lifetime()});
    // A button takes the press whole: neither a handler nor the joystick sees it.
    return;
  }
  if (platform::Component* target = HandlerAt(engine, canvas, screenPoint)) {
    ReleaseHandler(id, pixels);  // a press whose up was lost
    auto* handler = dynamic_cast<platform::PointerHandler*>(target);
    platform::PointerEventData data{id, pixels, pixels, glm::vec2(0.0f)};
    _handlers.push_back({id, handler, target->Lifetime(), data});
    handler->OnPointerDown(data);
  }
  // A press that reached a handler still gets here and may work the joystick too. On a screen 1000
  // high, points above about y 400 are turned away.
  if (GrabbedStick() || screenPoint.y < canvas.screenSize.y * (1.0f - kJoystickArea)) return;
  if (OnPressTakingImage(engine, canvas, screenPoint)) return;
  platform::Joystick* joystick = engine.FindFirstActive<platform::Joystick>();
  if (!joystick) return;
  _stick = StickGrab{id, joystick, joystick->Lifetime()};
  joystick->PointerDown(canvas.ToCanvas(screenPoint));
}

void PointerRouter::Move(platform::Engine& engine, const Canvas& canvas, PointerId id,
                         glm::vec2 screenPoint) {
  const glm::vec2 pixels = Pixels(canvas, screenPoint);
  engine.System<platform::TouchInput>().Move(id, pixels);
  for (HandlerGrab& grab : _handlers) {
    if (grab.id != id || grab.lifetime.expired()) continue;
    grab.last.delta = pixels - grab.last.position;
    grab.last.position = pixels;
    // Measured from where the press began, so a slow drag made of tiny moves still adds up to the
    // threshold. Once begun, the drag goes on even if the pointer comes back.
    if (!grab.dragging &&
        glm::length(pixels - grab.last.pressPosition) >= platform::PointerHandler::kDragThreshold) {
      grab.dragging = true;
      grab.handler->OnBeginDrag(grab.last);
    }
    if (grab.dragging) grab.handler->OnDrag(grab.last);
    // Press releases any earlier handler grab of the same id, so there is no second one to look
    // for.
    break;
  }
  platform::Joystick* joystick = GrabbedStick();
  if (!joystick || _stick->id != id) return;
  if (!joystick->IsActiveAndEnabled()) {  // hidden under the finger: the press ends
    joystick->PointerUp();
    _stick.reset();
    return;
  }
  joystick->Drag(canvas.ToCanvas(screenPoint));
}

void PointerRouter::ReleaseHandler(PointerId id, glm::vec2 pixels) {
  auto grab = std::find_if(_handlers.begin(), _handlers.end(),
                           [id](const HandlerGrab& g) { return g.id == id; });
  if (grab == _handlers.end()) return;
  // The grab is copied and leaves the list before the callbacks run, so nothing they do to the
  // list can affect this release or repeat it.
  HandlerGrab released = *grab;
  _handlers.erase(grab);
  if (released.lifetime.expired()) return;
  released.last.delta = pixels - released.last.position;
  released.last.position = pixels;
  released.handler->OnPointerUp(released.last);
  // The lifetime is tested again because OnPointerUp may itself destroy the handler.
  if (released.dragging && !released.lifetime.expired()) released.handler->OnEndDrag(released.last);
}

void PointerRouter::Release(platform::Engine& engine, const Canvas& canvas, PointerId id,
                            glm::vec2 screenPoint) {
  const glm::vec2 pixels = Pixels(canvas, screenPoint);
  engine.System<platform::TouchInput>().Release(id, pixels);
  ReleaseHandler(id, pixels);
  if (_stick && _stick->id == id) {
    // A destroyed joystick gets no PointerUp, but its grab is cleared all the same.
    if (platform::Joystick* joystick = GrabbedStick()) joystick->PointerUp();
    _stick.reset();
  }
  auto grab = std::find_if(_buttons.begin(), _buttons.end(),
                           [id](const ButtonGrab& g) { return g.id == id; });
  if (grab == _buttons.end()) return;
  // Read before the erase, which invalidates the iterator; the click comes last, when the router
  // no longer holds the grab.
  platform::Button* button = grab->lifetime.expired() ? nullptr : grab->button;
  _buttons.erase(grab);
  if (button && UnderPoint(*button, canvas, screenPoint)) button->Click();
}

void PointerRouter::Cancel(platform::Engine& engine) {
  // Each ReleaseHandler call below removes one grab, which ends the loop; passing the last known
  // position makes the final delta zero.
  engine.System<platform::TouchInput>().ReleaseAll();
  while (!_handlers.empty()) ReleaseHandler(_handlers.front().id, _handlers.front().last.position);
  if (platform::Joystick* joystick = GrabbedStick()) joystick->PointerUp();
  _stick.reset();
  // Only Release clicks, and it needs a grab, so clearing these drops the pending clicks.
  _buttons.clear();
}
