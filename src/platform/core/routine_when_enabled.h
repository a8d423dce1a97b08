#pragma once

#include <functional>

#include "platform/core/routine.h"

namespace platform {

class Component;

// A routine a component runs whenever it is active and enabled, once asked to. Start runs it at
// once when the component is, and otherwise when the component is next enabled: a manager may
// set a member up before the member itself is enabled. Disabling the component stops it, and
// every later enabling starts it afresh from the function that makes it, until Cancel.
//
// The owner forwards its OnEnabled and OnDisabled here.
class RoutineWhenEnabled {
 public:
  // `make` makes the routine each time it starts; it replaces a routine asked for before.
  void Start(Component& owner, std::function<Routine()> make);
  // Stops the routine and asks for it no more.
  void Cancel();

  void OnEnabled();
  void OnDisabled() { _running.Stop(); }

  bool IsRunning() const { return _running.IsRunning(); }

 private:
  void Run();

  Component* _owner = nullptr;
  std::function<Routine()> _make;
  RoutineHandle _running;
};

}  // namespace platform
