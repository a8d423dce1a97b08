#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/view/pointer_events.h"

namespace platform {
class JsonFieldReader;
}

namespace Rodizirezar::Core {

// A hidden interface element: holding a finger on it for activationHoldTimeSeconds of real time
// shows the in-game log console, or hides it again.
class DebugConsoleActivation : public platform::Component, public platform::PointerHandler {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("activationHoldTimeSeconds", activationHoldTimeSeconds);
    v("console", console);
  }
  void CheckFields(const platform::JsonFieldReader& read) const;

  float activationHoldTimeSeconds = 4.0f;

  void ToggleActive() {
    if (console) console->SetActive(!console->ActiveSelf());
  }
  platform::Routine InvokeAfter(float seconds, std::function<void()> callback);

  void OnPointerDown(const platform::PointerEventData&) override;
  void OnPointerUp(const platform::PointerEventData&) override { activationHoldProcess.Stop(); }

 private:
  platform::SceneObject* console = nullptr;
  platform::RoutineHandle activationHoldProcess;
};

}  // namespace Rodizirezar::Core
