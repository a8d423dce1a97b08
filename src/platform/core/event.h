#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Unsubscribes its handler when reset or destroyed. Outliving the event is harmless.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> owner, std::function<void()> cancel)
      : _owner(std::move(owner)), _cancel(std::move(cancel)) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      _owner = std::move(other._owner);
      _cancel = std::move(other._cancel);
      other._cancel = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (_cancel && !_owner.expired()) _cancel();
    _cancel = nullptr;
    _owner.reset();
  }
  bool Active() const { return _cancel && !_owner.expired(); }

 private:
  std::weak_ptr<void> _owner;
  std::function<void()> _cancel;
};

// A multicast event. Handlers run in subscription order. Raising is safe while handlers
// subscribe or unsubscribe: a handler removed during a raise does not run if it has not run yet,
// and one added during a raise runs from the next raise on.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(Handler handler) {
    const std::uint64_t id = _state->nextId++;
    _state->handlers.push_back({id, std::make_shared<Handler>(std::move(handler))});
    std::weak_ptr<State> weak = _state;
    return Subscription(_state, [weak, id] {
      if (auto state = weak.lock()) state->Remove(id);
    });
  }

  void Raise(Args... args) const {
    // Shares each handler, so that one removed mid-raise is skipped but not freed while it runs.
    auto snapshot = _state->handlers;
    for (const auto& entry : snapshot) {
      if (_state->Has(entry.id)) (*entry.handler)(args...);
    }
  }

  // Removes every handler; their subscriptions become inert.
  void Clear() { _state->handlers.clear(); }
  std::size_t HandlerCount() const { return _state->handlers.size(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Handler> handler;
  };
  struct State {
    std::vector<Entry> handlers;
    std::uint64_t nextId = 1;
    void Remove(std::uint64_t id) {
      std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    bool Has(std::uint64_t id) const {
      for (const auto& e : handlers)
        if (e.id == id) return true;
      return false;
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace platform
