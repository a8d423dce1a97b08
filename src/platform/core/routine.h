#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class Component;
class RoutineScheduler;
struct RoutineState;

namespace detail {
enum class WaitKind : std::uint8_t { NextFrame, GameSeconds, RealSeconds, Condition };
}  // namespace detail

// The return type of a timed routine (a C++20 coroutine):
//
//   platform::Routine Blink() {
//     while (true) { Toggle(); co_await platform::Seconds(0.5); }
//   }
//   ...  _blink = StartRoutine(Blink());
//
// A Routine does nothing until it is started by Component::StartRoutine; awaiting a Routine
// inside another starts it under the same owner and waits until it has ended.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;  // null once the routine is freed
    // What the routine waits for since it last suspended: kept in its own frame, which the
    // scheduler reads anyway as the step returns, and copied into the scheduler's list there.
    detail::WaitKind wait = detail::WaitKind::NextFrame;
    double waitSeconds = 0.0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Frames of one routine function are all of one size: pooled, they lie together, and
    // starting a routine allocates nothing once warm.
    static void* operator new(std::size_t bytes);
    static void operator delete(void* frame, std::size_t bytes);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  Handle Release() {
    Handle h = _handle;
    _handle = nullptr;
    return h;
  }

  // Awaiting a routine starts it under the awaiting routine's owner and waits for its end.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// A started routine's own record, which handles name. What it waits for is kept apart, in the
// scheduler's list that the frame pass reads (RoutineScheduler).
struct RoutineState {
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  std::function<bool()> ready;  // what a wait on a condition tests; null: resume at the next pass
  std::size_t slot = 0;         // its place in the scheduler's list
  std::size_t ownerSlot = 0;    // its place in the scheduler's list of its owner's routines
  bool finished = false;
  bool stopped = false;
  bool queuedToFree = false;
};

// Names a started routine. Stopping it ends it before its next step; stopping a finished or
// already stopped routine is harmless, and so is a handle that outlives the routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}

  void Stop();
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

  // Awaiting a handle waits until that routine has ended (finished or stopped).
  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle awaiting) const;
  void await_resume() const noexcept {}

 private:
  std::weak_ptr<RoutineState> _state;
};

namespace detail {
// What a co_await of a wait holds. It is trivially destructible on purpose: GCC 12 destroys
// non-trivial temporaries of a co_await expression twice, so conditions travel beside it (see
// Until) and every wait can be written inline.
struct WaitAwaiter {
  using Kind = WaitKind;
  Kind kind;
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle awaiting) const {
    Routine::promise_type& promise = awaiting.promise();
    promise.wait = kind;
    promise.waitSeconds = seconds;
    if (kind == Kind::Condition) TakePendingCondition(promise);
  }
  void await_resume() const noexcept {}

 private:
  static void TakePendingCondition(Routine::promise_type& promise);
};
static_assert(std::is_trivially_destructible_v<WaitAwaiter>);

// Hands a condition to the next wait that suspends; Until and While call it just before.
void SetPendingCondition(std::function<bool()> condition);

template <class F>
constexpr void RequireSafeCondition() {
  // A lambda made in the co_await expression itself lives across the suspension; it must not
  // own anything (capture this, references or plain values), see WaitAwaiter.
  static_assert(
      !std::is_rvalue_reference_v<F&&> ||
          std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
          std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>,
      "a wait condition written inline may capture only this, references and plain values");
}
}  // namespace detail

// Waits one frame: the routine goes on in the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame}; }
// Waits seconds of game time (scaled by the time scale).
inline detail::WaitAwaiter Seconds(double seconds) {
  return {detail::WaitKind::GameSeconds, seconds};
}
// Waits seconds of real time (not scaled).
inline detail::WaitAwaiter RealSeconds(double seconds) {
  return {detail::WaitKind::RealSeconds, seconds};
}
// Waits until the condition holds; it is tested once per frame, from the next frame on.
// Await the result at once: the condition is handed to the next wait that suspends.
template <class F>
detail::WaitAwaiter Until(F&& condition) {
  detail::RequireSafeCondition<F>();
  detail::SetPendingCondition(std::function<bool()>(std::forward<F>(condition)));
  return {detail::WaitAwaiter::Kind::Condition};
}
// Waits while the condition holds.
template <class F>
detail::WaitAwaiter While(F&& condition) {
  detail::RequireSafeCondition<F>();
  detail::SetPendingCondition(
      [c = std::function<bool()>(std::forward<F>(condition))] { return !c(); });
  return {detail::WaitAwaiter::Kind::Condition};
}
// Waits until the routine has ended (finished or stopped).
detail::WaitAwaiter WaitFor(const RoutineHandle& routine);

}  // namespace platform
