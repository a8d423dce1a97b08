#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

// The engine's trigger volumes. Each physics step (last in the step) it finds the overlapping
// pairs among the enabled colliders, compares them with the previous step's, and reports to
// every active and enabled component of both objects, passing the other collider:
//   OnTriggerEnter  on the first step a pair overlaps,
//   OnTriggerStay   on each later step it still does (only to components that override it),
//   OnTriggerLeave  on the first step it no longer does.
// Within a step the leaves go first, then the enters, then the stays, each in a fixed order.
//
// A pair counts when the colliders are on different objects and at least one is a trigger.
// The step's events are collected first and handed out after, so callbacks may move, enable,
// disable or destroy colliders freely; a change made by a callback shows in the next step.
// A collider that stops taking part while overlapping (disabled, its object deactivated, or
// destroyed) makes its pairs leave at once, while it still exists; inside a step's hand-out the
// leaves join the end of that hand-out. A collider whose object is marked for destruction
// takes no part from then on.
//
// The broad phase sorts the colliders' world bounds along their widest-spread axis and sweeps;
// a collider that is not a trigger is swept against the triggers only.
class Physics {
 public:
  Physics() = default;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // One physics step's overlap pass and its events; the engine calls it each physics step.
  void Step();

  // Whether the two colliders' shapes overlap now (whatever their trigger flags or state).
  static bool Overlap(const Collider& a, const Collider& b);
  // Whether the pair overlapped at the last step (and neither has left since).
  bool AreOverlapping(const Collider& a, const Collider& b) const;

  int ColliderCount() const { return static_cast<int>(_colliders.size()); }
  int OverlapCount() const { return static_cast<int>(_pairs.size()); }

 private:
  friend class Collider;

  enum class EventKind { Enter, Stay, Leave };
  struct Pair {
    Collider* a;  // the lower serial
    Collider* b;
    std::uint64_t step;  // the last step that found it
    bool reported;       // its enter was handed out
  };
  struct PendingEvent {
    EventKind kind;
    std::uint64_t key;
    Collider* a;
    Collider* b;
    std::weak_ptr<void> aLifetime, bLifetime;
  };
  struct Candidate {
    std::uint64_t key;
    Collider* a;
    Collider* b;
  };

  void Add(Collider& collider);
  // Leaves for its pairs, then it is out.
  void Remove(Collider& collider);
  // Out without events (a collider destroyed without being disabled first).
  void Forget(Collider& collider);
  void Unregister(Collider& collider, bool reportLeaves);

  void FindOverlaps(std::vector<Candidate>& found);
  void Queue(EventKind kind, std::uint64_t key, Collider& a, Collider& b);
  void Dispatch();
  static void Deliver(EventKind kind, Collider& self, const std::weak_ptr<void>& selfLifetime,
                      Collider& other, const std::weak_ptr<void>& otherLifetime);
  static std::uint64_t KeyOf(const Collider& a, const Collider& b);

  std::vector<Collider*> _colliders;
  std::unordered_map<std::uint64_t, Pair> _pairs;
  std::vector<PendingEvent> _events;
  bool _dispatching = false;
  std::uint32_t _nextSerial = 1;
  std::uint64_t _stepCount = 0;

  // Per-step scratch, kept to save allocations.
  std::vector<ColliderGeometry> _geometry;
  std::vector<Collider*> _tested;
  std::vector<int> _order;  // indices into _tested, by bounds start on the sweep axis
  std::vector<float> _sortedMin, _sortedMax;  // bounds on the sweep axis, in that order
  std::vector<int> _triggerRanks;             // positions in that order that hold triggers
};

}  // namespace platform
