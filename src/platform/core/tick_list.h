#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/core/component.h"

namespace platform {

// The started components that one ticking callback is called for, in the order they started.
// A walk calls those that were in the list when it began and are active and enabled. A component
// removed during a walk leaves a gap that closes when the walk ends, so the list never shifts
// under a walk; one added during a walk is first called in the next.
class TickList {
 public:
  void Add(Component& component) { _components.push_back(&component); }
  void Remove(const Component& component) {
    RemoveIf([&component](const Component* c) { return c == &component; });
  }
  template <class Pred>
  void RemoveIf(Pred pred) {
    if (_walks == 0) {
      std::erase_if(_components, pred);
      return;
    }
    for (Component*& c : _components)
      if (c && pred(c)) {
        c = nullptr;
        _hasGaps = true;
      }
  }
  int Count() const {
    return static_cast<int>(std::count_if(_components.begin(), _components.end(),
                                          [](const Component* c) { return c != nullptr; }));
  }

  template <class F>
  void Walk(F call) {
    WalkScope scope{*this};
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Components lie all over the heap: ask for one a few places ahead while calling this
      // one, so that long lists do not wait on memory at every step.
      if (i + kPrefetchAhead < count) Prefetch(_components[i + kPrefetchAhead]);
      if (Component* c = _components[i]; c && c->IsActiveAndEnabled()) call(*c);
    }
  }

 private:
  static constexpr std::size_t kPrefetchAhead = 8;
  static void Prefetch(const Component* c) {
    if (!c) return;
    // The first line holds the type's table, the next the enabled flag.
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
  }

  struct WalkScope {  // closes the gaps even when a callback throws out of the walk
    explicit WalkScope(TickList& list) : list(list) { ++list._walks; }
    ~WalkScope() {
      if (--list._walks > 0 || !list._hasGaps) return;
      std::erase(list._components, nullptr);
      list._hasGaps = false;
    }
    TickList& list;
  };

  std::vector<Component*> _components;
  int _walks = 0;  // walks under way
  bool _hasGaps = false;
};

}  // namespace platform
