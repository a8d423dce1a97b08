#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

Component::~Component() = default;

Transform& Component::transform() const { return _object->transform(); }
const std::string& Component::name() const { return _object->name(); }
Engine& Component::engine() const { return _object->engine(); }
const Time& Component::time() const { return engine().time(); }
PreferenceStore& Component::prefs() const { return engine().prefs(); }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  engine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_object->activeInHierarchy() || _destroying || !_object->scene()->isLoaded()) {
    LogWarning("routine not started: " + _object->Path() + " is inactive");
    return {};
  }
  return engine().routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { engine().routines().StopAllOf(this); }

}  // namespace platform
