#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

struct Time;

// Resumes every waiting routine once per frame, in the order they were started. Routines that
// end or are stopped during a pass are freed after it. Starting and stopping cost the same
// however many routines wait: an ended routine's frame is freed at once and its slot reused
// in a later compaction, and each owner's routines are found through an index.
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
  friend class RoutineHandle;
  void Resume(RoutineState& state);
  // Queues a finished or stopped routine to be freed.
  void Ended(RoutineState& state);
  // Frees the queued routines that are not running. REQUIRES: no pass under way.
  void FreeEnded();
  void Free(RoutineState& state);
  void Compact();

  const platform::Time& _time;
  std::vector<std::shared_ptr<RoutineState>> _routines;  // in start order; null: freed
  std::size_t _freedSlots = 0;
  std::vector<RoutineState*> _ended;
  bool _freeing = false;
  std::unordered_map<const Component*, std::vector<RoutineState*>> _byOwner;
  bool _inPass = false;
};

}  // namespace platform
