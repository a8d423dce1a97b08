/*
 * Keeps a routine's maker beside the handle of its latest run, so that enabling can start it anew.
 */
#include "platform/core/routine_when_enabled.h"

#include <utility>

#include "platform/core/component.h"

namespace platform {

void RoutineWhenEnabled::Start(Component& owner, std::function<Routine()> make) {
  // Overwriting the handle in Run would leave the old routine going, with no handle here to stop
  // it.
  _running.Stop();
  _owner = &owner;
  _make = std::move(make);
  if (_owner->IsActiveAndEnabled()) Run();
}

void RoutineWhenEnabled::Cancel() {
  _running.Stop();
  _make = nullptr;
}

void RoutineWhenEnabled::OnEnabled() {
  if (_make && !_running.IsRunning()) Run();
}

void RoutineWhenEnabled::Run() { _running = _owner->StartRoutine(_make()); }

}  // namespace platform
