/*
 * Implements the parts of a component that lean on the engine: pooled storage, one-time injection,
 * the enabled flag and routines. Most calls reach the engine through the owning object, so they
 * need a component that is already attached to one.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/life_changes.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/sized_pools.h"

namespace platform {
namespace {

SizedPools& Pools() {
  // Never freed, so that a component destroyed as the program ends still has its pool.
  static auto* pools = new SizedPools();
  return *pools;
}

}  // namespace

void* Component::operator new(std::size_t bytes) { return Pools().Allocate(bytes); }

// The destructor is virtual, so the language passes the size of the most derived type here, even
// on deletion through a Component pointer. It matches the size given to operator new.
void Component::operator delete(void* block, std::size_t bytes) { Pools().Free(block, bytes); }

Component::~Component() { CountLifeChange(); }

// self must be the component's address as its own type: the injector casts the void pointer
// straight back to that type. An empty injector clears the pending injection.
void Component::SetInjection(Injector inject, void* self) {
  if (!inject) {
    _injection.reset();
    return;
  }
  _injection = std::make_unique<Injection>(Injection{std::move(inject), self});
}

Status Component::Inject(platform::Container& container) {
  // Dropped only once Construct has run: a failure leaves it to report again.
  if (_injection)
    if (Status done = _injection->inject(container, _injection->self); !done) return done;
  _injection.reset();
  _injected = true;
  return {};
}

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
