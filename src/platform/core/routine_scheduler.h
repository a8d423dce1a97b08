#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/block_pool.h"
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

  // What the frame pass reads of each routine, side by side in start order, so that a pass over
  // many waiting routines reads one list and the frames of those due. A routine's record
  // (RoutineState, which handles name) is owned by its frame's promise.
  struct Waiting {
    Routine::Handle handle;  // null: freed
    double until = 0.0;      // the game or real time a timed wait ends at
    long sinceFrame = 0;     // the frame it last suspended in: every wait lasts at least a frame
    detail::WaitKind kind = detail::WaitKind::NextFrame;
    // Either keeps it from being resumed: one byte, so the pass tests both at once.
    static constexpr std::uint8_t kEnded = 1, kRunning = 2;  // finished or stopped; in a step
    std::uint8_t blocked = 0;
  };

  // Whether a waiting routine whose frame has passed is due; the pass itself decides NextFrame.
  bool IsDueAfterFrame(std::size_t slot);
  void Resume(std::size_t slot);
  // Queues a finished or stopped routine to be freed.
  void Ended(RoutineState& state);
  // Frees the queued routines that are not running. REQUIRES: no pass under way.
  void FreeEnded();
  void Free(RoutineState& state);
  void Compact();

  const platform::Time& _time;
  std::vector<Waiting> _waiting;  // in start order
  std::size_t _freedSlots = 0;
  std::vector<RoutineState*> _ended;
  bool _freeing = false;
  int _startsUnderWay = 0;  // first steps running, nested when a step starts a routine
  std::unordered_map<const Component*, std::vector<RoutineState*>> _byOwner;
  bool _inPass = false;
  // Where records are made, so that starting a routine allocates nothing once warm; a record
  // (and the pool with it) lives on while a handle names it.
  std::shared_ptr<BlockPool> _records = std::make_shared<BlockPool>();
};

}  // namespace platform
