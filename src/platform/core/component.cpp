#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

Component::~Component() = default;

Transform& Component::Transform() const { return _object->Transform(); }
const std::string& Component::Name() const { return _object->Name(); }
Engine& Component::Engine() const { return _object->Engine(); }
const Time& Component::Time() const { return Engine().Time(); }
PreferenceStore& Component::Prefs() const { return Engine().Prefs(); }

void Component::SetEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  Engine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_object->ActiveInHierarchy() || _destroying || !_object->Scene()->IsLoaded()) {
    LogWarning("routine not started: " + _object->Path() + " is inactive");
    return {};
  }
  return Engine().Routines().Start(this, std::move(routine));
}

void Component::StopAllRoutines() { Engine().Routines().StopAllOf(this); }

}  // namespace platform
