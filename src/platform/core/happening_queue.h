#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// Something that just happened in play for a front end to show or sound (a pickup, a payment,
// a site built): its name, which the subsystem that pushes it registers (StateRegistry), and the
// object it happened to.
struct Happening {
  std::string_view what;  // a constant of the subsystem's, alive as long as the program
  const SceneObject* object = nullptr;
  std::weak_ptr<void> lifetime;  // the object's

  // The object, or null once it has been destroyed.
  const SceneObject* Object() const { return lifetime.expired() ? nullptr : object; }
};

// The happenings pushed since a front end last took them, oldest first. Subsystems push them
// from their own events; a front end takes them after each step. Nothing is kept until a front
// end listens, so a run without one (headless, tests) pays only a test per push.
class HappeningQueue {
 public:
  // REQUIRES: `what` outlives the queue (a constant).
  void Push(std::string_view what, const SceneObject& object);
  // From now on happenings are kept until taken.
  void Listen() { _listening = true; }
  bool Listening() const { return _listening; }
  // Everything pushed since the last call (since Listen, the first time), oldest first; the
  // queue is empty afterwards.
  std::vector<Happening> Take();

 private:
  std::vector<Happening> _pushed;
  bool _listening = false;
};

}  // namespace platform
