#include "platform/physics/physics.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {
namespace {

bool ObjectDoomed(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->IsBeingDestroyed()) return true;
  return false;
}

// Whether a component hears trigger callbacks now.
bool Receives(const Component& c) {
  return c.IsActiveAndEnabled() && !c.IsBeingDestroyed() && c.Object().ActiveInHierarchy() &&
         !c.Object().IsBeingDestroyed();
}

bool BoundsOverlap(const ColliderGeometry& a, const ColliderGeometry& b) {
  return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
         a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
         a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

}  // namespace

std::uint64_t Physics::KeyOf(const Collider& a, const Collider& b) {
  const std::uint64_t low = std::min(a._serial, b._serial), high = std::max(a._serial, b._serial);
  return (low << 32) | high;
}

void Physics::Add(Collider& collider) {
  if (collider._serial != 0) return;
  collider._serial = _nextSerial++;
  if (_nextSerial == 0) _nextSerial = 1;  // after four billion registrations
  collider._index = static_cast<int>(_colliders.size());
  collider._pairCount = 0;
  _colliders.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
  Unregister(collider, true);
  Dispatch();  // while it still exists; inside a running hand-out this only queues
}

void Physics::Forget(Collider& collider) { Unregister(collider, false); }

void Physics::Unregister(Collider& collider, bool reportLeaves) {
  if (collider._serial == 0) return;
  Collider* last = _colliders.back();
  _colliders[collider._index] = last;
  last->_index = collider._index;
  _colliders.pop_back();

  if (collider._pairCount > 0) {
    std::vector<std::uint64_t> keys;
    for (const auto& [key, pair] : _pairs)
      if (pair.a == &collider || pair.b == &collider) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    for (std::uint64_t key : keys) {
      auto it = _pairs.find(key);
      Pair pair = it->second;
      _pairs.erase(it);
      --pair.a->_pairCount;
      --pair.b->_pairCount;
      if (reportLeaves && pair.reported) Queue(EventKind::Leave, key, *pair.a, *pair.b);
    }
  }
  // A pending enter or stay of the collider finds its pair gone and is dropped; a pending leave
  // of a forgotten collider finds its lifetime expired.
  collider._serial = 0;
  collider._index = -1;
  collider._pairCount = 0;
}

bool Physics::Overlap(const Collider& a, const Collider& b) {
  const auto& ga = a.WorldGeometry();
  const auto& gb = b.WorldGeometry();
  return ga && gb && GeometriesOverlap(*ga, *gb);
}

bool Physics::AreOverlapping(const Collider& a, const Collider& b) const {
  if (a._serial == 0 || b._serial == 0 || &a == &b) return false;
  return _pairs.contains(KeyOf(a, b));
}

void Physics::FindOverlaps(std::vector<Candidate>& found) {
  _geometry.clear();
  _tested.clear();
  for (Collider* c : _colliders) {
    if (c->IsBeingDestroyed() || ObjectDoomed(c->Object())) continue;
    std::string problem;
    const auto& geometry = c->WorldGeometry(&problem);
    if (!geometry) {
      if (!c->_reportedBadShape)
        LogError("Collider on " + c->Object().Path() + ": " + problem +
                 "; it is left out of trigger tests");
      c->_reportedBadShape = true;
      continue;
    }
    c->_reportedBadShape = false;
    _geometry.push_back(*geometry);
    _tested.push_back(c);
  }
  const int n = static_cast<int>(_tested.size());
  if (n < 2) return;

  // Sweep along the axis where the bounds' centres spread most, so that few bounds share a span.
  glm::vec3 mean(0.0f), meanSquare(0.0f);
  for (const ColliderGeometry& g : _geometry) {
    const glm::vec3 middle = (g.boundsMin + g.boundsMax) * 0.5f;
    mean += middle;
    meanSquare += middle * middle;
  }
  mean /= static_cast<float>(n);
  meanSquare /= static_cast<float>(n);
  const glm::vec3 spread = meanSquare - mean * mean;
  const int axis =
      spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

  // Sorted by where the bounds start on that axis. A pair is found from its earlier member: a
  // trigger looks at every later collider whose bounds start before its own end, anything else
  // only at the later triggers (two solids never pair).
  _order.resize(n);
  for (int i = 0; i < n; ++i) _order[i] = i;
  std::sort(_order.begin(), _order.end(), [&](int l, int r) {
    const float lm = _geometry[l].boundsMin[axis], rm = _geometry[r].boundsMin[axis];
    return lm < rm || (lm == rm && l < r);
  });
  _sortedMin.resize(n);
  _sortedMax.resize(n);
  _triggerRanks.clear();
  for (int rank = 0; rank < n; ++rank) {
    const ColliderGeometry& g = _geometry[_order[rank]];
    _sortedMin[rank] = g.boundsMin[axis];
    _sortedMax[rank] = g.boundsMax[axis];
    if (_tested[_order[rank]]->isTrigger) _triggerRanks.push_back(rank);
  }
  auto test = [&](int i, int j) {
    Collider* ci = _tested[i];
    Collider* cj = _tested[j];
    if (&ci->Object() == &cj->Object()) return;
    if (!BoundsOverlap(_geometry[i], _geometry[j]) ||
        !GeometriesOverlap(_geometry[i], _geometry[j]))
      return;
    if (ci->_serial < cj->_serial)
      found.push_back({KeyOf(*ci, *cj), ci, cj});
    else
      found.push_back({KeyOf(*ci, *cj), cj, ci});
  };
  for (int rank = 0; rank < n; ++rank) {
    const int i = _order[rank];
    const float reach = _sortedMax[rank];
    if (_tested[i]->isTrigger) {
      for (int later = rank + 1; later < n && _sortedMin[later] <= reach; ++later)
        test(i, _order[later]);
    } else {
      for (auto it = std::upper_bound(_triggerRanks.begin(), _triggerRanks.end(), rank);
           it != _triggerRanks.end() && _sortedMin[*it] <= reach; ++it)
        test(i, _order[*it]);
    }
  }
}

void Physics::Step() {
  if (_dispatching) return;  // a step asked for from a callback waits for the engine's next
  const std::uint64_t step = ++_stepCount;
  std::vector<Candidate> found;
  FindOverlaps(found);
  std::sort(found.begin(), found.end(),
            [](const Candidate& l, const Candidate& r) { return l.key < r.key; });

  std::vector<Candidate> entered, stayed;
  for (const Candidate& c : found) {
    auto [it, inserted] = _pairs.try_emplace(c.key, Pair{c.a, c.b, step, false});
    if (inserted) {
      ++c.a->_pairCount;
      ++c.b->_pairCount;
      entered.push_back(c);
    } else {
      it->second.step = step;
      stayed.push_back(c);
    }
  }
  std::vector<Candidate> left;
  for (const auto& [key, pair] : _pairs)
    if (pair.step != step) left.push_back({key, pair.a, pair.b});
  std::sort(left.begin(), left.end(),
            [](const Candidate& l, const Candidate& r) { return l.key < r.key; });
  for (const Candidate& c : left) {
    const bool reported = _pairs.at(c.key).reported;
    _pairs.erase(c.key);
    --c.a->_pairCount;
    --c.b->_pairCount;
    if (reported) Queue(EventKind::Leave, c.key, *c.a, *c.b);
  }
  for (const Candidate& c : entered) Queue(EventKind::Enter, c.key, *c.a, *c.b);
  for (const Candidate& c : stayed) Queue(EventKind::Stay, c.key, *c.a, *c.b);
  Dispatch();
}

void Physics::Queue(EventKind kind, std::uint64_t key, Collider& a, Collider& b) {
  _events.push_back({kind, key, &a, &b, a.Lifetime(), b.Lifetime()});
}

void Physics::Dispatch() {
  if (_dispatching) return;
  _dispatching = true;
  // By index and by copy: callbacks may queue more (leaves of colliders they turn off).
  for (std::size_t i = 0; i < _events.size(); ++i) {
    PendingEvent event = std::move(_events[i]);
    if (event.kind != EventKind::Leave) {
      // Skipped when a callback has already ended the pair.
      auto it = _pairs.find(event.key);
      if (it == _pairs.end()) continue;
      if (event.kind == EventKind::Enter) {
        it->second.reported = true;
      } else if (!it->second.reported) {
        continue;
      }
    }
    Deliver(event.kind, *event.a, event.aLifetime, *event.b, event.bLifetime);
    Deliver(event.kind, *event.b, event.bLifetime, *event.a, event.aLifetime);
  }
  _events.clear();
  _dispatching = false;
}

void Physics::Deliver(EventKind kind, Collider& self, const std::weak_ptr<void>& selfLifetime,
                      Collider& other, const std::weak_ptr<void>& otherLifetime) {
  if (selfLifetime.expired() || otherLifetime.expired()) return;
  // By index, reading the size each time: a callback may add components. Components leave
  // the list only at the end of the frame, or with the whole object (the lifetime check).
  const auto& components = self.Object().Components();
  for (std::size_t k = 0; k < components.size(); ++k) {
    Component& c = *components[k];
    if (!Receives(c)) continue;
    switch (kind) {
      case EventKind::Enter:
        c.OnTriggerEnter(other);
        break;
      case EventKind::Stay:
        if (!c.Ticks(Component::kTickTriggerStay)) continue;
        c.OnTriggerStay(other);
        break;
      case EventKind::Leave:
        c.OnTriggerLeave(other);
        break;
    }
    if (selfLifetime.expired() || otherLifetime.expired()) return;
  }
}

}  // namespace platform
