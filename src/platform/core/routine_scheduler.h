#pragma once

#include <memory>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

struct Time;

// Resumes every waiting routine once per frame, in the order they were started. Routines that
// end or are stopped during a pass are removed after it.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step now and keeps it for later passes.
  RoutineHandle Start(Component* owner, Routine routine);
  void ResumeAll();
  // Ends every routine of the owner; its frames are freed now unless one is running.
  void StopAllOf(const Component* owner);

  const platform::Time& Time() const { return _time; }
  std::size_t RunningCount() const;

 private:
  friend class Routine;
  void Resume(RoutineState& state);
  void Sweep();

  const platform::Time& _time;
  std::vector<std::shared_ptr<RoutineState>> _routines;
  bool _inPass = false;
};

}  // namespace platform
