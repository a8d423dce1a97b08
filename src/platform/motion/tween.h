#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/motion/easing.h"

namespace platform {

class Component;
class SceneObject;

namespace detail {
struct TweenRun;
struct TweenState;
}

// How a tween with several loops plays each one after the first.
enum class LoopType : std::uint8_t {
  Restart,  // from the start again
  Yoyo,     // backwards, then forwards again, and so on
};

// A handle to a tween of the TweenManager: cheap to copy, and harmless once stale. Every call on
// a killed tween (or an empty handle) does nothing and queries answer false or 0. Setters return
// the handle for chaining:
//
//   tweens.Move(transform(), target, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// A tween reads its start value when it begins (after its delay) and writes a value every frame
// until it completes; then OnComplete runs and, unless SetAutoKill(false), it is killed.
class Tween {
 public:
  Tween() = default;

  // Not killed. A finished tween kept with SetAutoKill(false) stays active.
  bool IsActive() const;
  // Active, not paused and not finished.
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played since it began, loops included, not counting the delay.
  float Elapsed() const;
  // Seconds of one loop.
  float Duration() const;

  Tween& SetEase(Ease ease);
  // Seconds to wait before beginning; counts from now when the tween has not begun yet, and from
  // each Restart.
  Tween& SetDelay(float seconds);
  // Total plays; -1 loops for ever (and never completes by itself).
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // false keeps the tween after it finishes, to Restart or retarget it later.
  Tween& SetAutoKill(bool autoKill);
  // Real time instead of game time: plays on while the game is paused by the time scale.
  Tween& SetUnscaledTime(bool unscaled);
  // Binds the tween to an object or component: once that is destroyed (or being destroyed) the
  // tween is killed without running again and without OnComplete.
  Tween& SetTarget(const SceneObject& target);
  Tween& SetTarget(const Component& target);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);  // after each frame's value is written

  void Pause();
  void Play();
  // From the start again (re-running the delay): the start value read when it first began is
  // written at once.
  void Restart();
  // Jumps to the end value and finishes (OnComplete runs); killed after unless auto-kill is off.
  void Complete();
  // Stops it for good; with complete, first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);

  // Retargets from the value shown now to a new end over a fresh run of the duration (or of
  // newDuration when that is not negative), so a value in motion never jumps back. A finished
  // tween kept alive plays again. Numbers go to float and int tweens (ints round half to even),
  // vectors to move, jump and scale tweens, quaternions to rotations. Returns false when the
  // tween is stale, and logs an error too when it takes no end of that kind.
  bool ChangeEndValue(double end, float newDuration = -1.0f);
  bool ChangeEndValue(const glm::vec3& end, float newDuration = -1.0f);
  bool ChangeEndValue(const glm::quat& end, float newDuration = -1.0f);

  bool operator==(const Tween& other) const;

 private:
  friend class TweenManager;
  explicit Tween(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}
  // The state while the tween is active; null otherwise.
  std::shared_ptr<detail::TweenState> Live() const;
  // Its per-frame part, at its place in the manager. Not to be held across a call out.
  static detail::TweenRun& Run(const detail::TweenState& state);
  bool Retarget(const std::variant<double, glm::vec3, glm::quat>& end, float newDuration,
                const char* given);

  std::weak_ptr<detail::TweenState> _state;
};

}  // namespace platform
