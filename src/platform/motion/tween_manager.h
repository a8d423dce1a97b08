#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/block_pool.h"
#include "platform/core/life_changes.h"
#include "platform/motion/easing.h"
#include "platform/motion/tween.h"

namespace platform {

class CanvasGroup;
class ProgressRing;
class Transform;
class TweenManager;
class UIImage;
class UIRect;

namespace detail {

using TweenEndValue = std::variant<double, glm::vec3, glm::quat>;

struct TweenRun;

// Reads the start value of a tween, and writes the values of the kinds that have no setter in
// their TweenRun.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Reads the start value; called when the tween begins.
  virtual void Begin(TweenRun& run) = 0;
  // Writes the value at an eased progress (0 start, 1 end; Back and Elastic eases overshoot).
  // Not called for a run with a setter of its own.
  virtual void Apply(float progress) = 0;
  // Starts from the value shown now towards a new end; false when the end is not of this kind.
  virtual bool Retarget(const TweenEndValue& end, TweenRun& run) = 0;
  // For messages: "float", "position", ...
  virtual const char* Kind() const = 0;
};

// What stays put while a tween runs: its driver, callbacks and target. Owned by its run; handles
// hold it weakly. Its driver lives inside it, so that it is one block of memory.
struct TweenState {
  TweenState() = default;
  TweenState(const TweenState&) = delete;
  TweenState& operator=(const TweenState&) = delete;
  ~TweenState() {
    if (driver) driver->~TweenDriver();
  }
  // Makes the driver in place. REQUIRES: none made yet.
  template <class D, class... Args>
  void MakeDriver(Args&&... args) {
    static_assert(sizeof(D) <= kDriverBytes && alignof(D) <= alignof(std::max_align_t),
                  "the driver does not fit a tween: raise kDriverBytes");
    driver = new (_driverStorage) D(std::forward<Args>(args)...);
  }

  static constexpr std::size_t kDriverBytes = 128;
  TweenManager* manager = nullptr;
  std::size_t slot = 0;  // of its run in the manager's runs
  TweenDriver* driver = nullptr;  // null for a delayed call
  double delay = 0.0;
  bool autoKill = true;

  // The bound target, if any: its lifetime token and which of the two it is.
  std::weak_ptr<void> targetLifetime;
  const SceneObject* targetObject = nullptr;
  const Component* targetComponent = nullptr;

  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // Whether the bound target is destroyed or on its way out: the full test.
  bool TargetGone() const;

 private:
  alignas(std::max_align_t) std::byte _driverStorage[kDriverBytes];
};

// How float and vector tweens write their value, kept in their run so that their frames read
// nothing else; other kinds write through their driver. A caller's setter, or a plain function
// of the engine's own kinds (moves, scales, fills) and what it writes into. Float tweens use the
// x of the value.
using FloatSetter = std::function<void(float)>;
using VectorSetter = std::function<void(const glm::vec3&)>;
struct DirectWriter {
  void (*write)(void* into, const glm::vec3& value) = nullptr;
  void* into = nullptr;
};

// What a tween reads every frame, in one array of the manager in the order the tweens were made,
// one loop over it a frame. The rest is in a TweenRunRest at the same index.
struct TweenRun {
  std::variant<std::monostate, FloatSetter, VectorSetter, DirectWriter> set;
  double elapsed = 0.0;  // since it began, loops included
  // Float tweens use the x of these.
  glm::vec3 start{0.0f}, end{0.0f};
  double duration = 0.0;
  int loops = 1;
  Ease ease = kDefaultEase;
  LoopType loopType = LoopType::Restart;
  bool unscaled : 1 = false;
  bool paused : 1 = false;
  bool begun : 1 = false;
  bool complete : 1 = false;
  bool killed : 1 = false;
  bool hasTarget : 1 = false;
  bool hasOnUpdate : 1 = false;
  bool delayed : 1 = false;  // delayLeft of its rest is above 0
};

// What a frame reads of a tween only now and then.
struct TweenRunRest {
  std::shared_ptr<TweenState> state;
  // LifeChanges() when the target was last found alive; kUnchecked before the first test.
  std::uint64_t targetSeen = kUnchecked;
  double delayLeft = 0.0;

  static constexpr std::uint64_t kUnchecked = ~std::uint64_t{0};
};

}  // namespace detail

// The engine's tweens: values that move to a target over time with an easing. Runs every
// frame after the routine pass on game time (or real time for tweens that ask). Tweens of
// transforms are bound to the transform's object and those of interface components to the
// component, so they die with them; SetTarget binds the generic kinds.
//
//   auto& tweens = Engine().System<TweenManager>();
//   tweens.Scale(Transform(), glm::vec3(1.2f), 0.25f).SetLoops(2, LoopType::Yoyo);
//   _counter = tweens.ToInt([this] { return _shown; }, [this](int v) { Show(v); }, coins, 1.0f);
//   _counter.ChangeEndValue(moreCoins);  // counts on from what is shown
//
// A negative or non-finite duration or delay is logged as an error and taken as 0.
class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Generic values through a getter and a setter. Int tweens interpolate exactly and round half
  // to even, so the same progress always gives the same number.
  Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                float duration);
  Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
              float duration);
  Tween ToVector(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
                 const glm::vec3& end, float duration);

  // Transforms; each tween is bound to the transform's object.
  Tween Move(platform::Transform& transform, const glm::vec3& worldEnd, float duration);
  Tween LocalMove(platform::Transform& transform, const glm::vec3& localEnd, float duration);
  // Hops to a world position: the straight way there plus `jumps` parabolic arcs of the given
  // height above it (world up), the last landing exactly at the end.
  Tween Jump(platform::Transform& transform, const glm::vec3& worldEnd, float jumpHeight, int jumps,
             float duration);
  // World rotation, the shortest way round (spherical interpolation).
  Tween Rotate(platform::Transform& transform, const glm::quat& worldEnd, float duration);
  Tween Rotate(Transform& transform, const glm::vec3& worldEulerDegrees, float duration);
  Tween LocalRotate(Transform& transform, const glm::quat& localEnd, float duration);
  Tween Scale(Transform& transform, const glm::vec3& localEnd, float duration);
  Tween Scale(Transform& transform, float uniformEnd, float duration);
  // A springy kick of the local scale that dies away and ends at the scale it began with:
  // `vibrato` swings over the duration towards start+punch, each back swing reaching
  // `elasticity` (0..1) of the forward one past the start, all fading linearly to rest.
  Tween PunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);

  // Interface; each tween is bound to its component.
  Tween Fill(UIImage& image, float endFill, float duration);
  Tween Fill(ProgressRing& ring, float endFill, float duration);
  Tween Fade(CanvasGroup& group, float endAlpha, float duration);
  // The rect's anchored position (x, y); retarget with a vector whose z is ignored.
  Tween AnchorMove(UIRect& rect, const glm::vec2& endPosition, float duration);

  // Calls back once after the given seconds (a tween with no value; Kill cancels it).
  Tween DelayedCall(float seconds, std::function<void()> callback);

  // Kills the tweens bound to the object or to any of its components, or to the component.
  // Returns how many.
  int KillTweensOf(const SceneObject& target, bool complete = false);
  int KillTweensOf(const Component& target, bool complete = false);
  int KillAll(bool complete = false);

  // Tweens that are not killed.
  int ActiveCount() const;

  // One frame: game-time tweens advance by the scaled seconds, unscaled ones by the real seconds.
  // The engine calls this each frame.
  void Update(double scaledSeconds, double unscaledSeconds);

 private:
  friend class Tween;

  // A tween driven by a D made from the arguments (none: a delayed call).
  template <class D, class... Args>
  Tween Add(float duration, const char* what, Args&&... args);
  // A float or vector tween, whose run writes through the setter (a FloatSetter, VectorSetter
  // or DirectWriter).
  template <class V, class Setter>
  Tween AddValue(float duration, const char* what, std::function<V()> getter, Setter setter,
                 const V& end, const char* kind);
  template <class Match>
  int KillMatching(Match match, bool complete);

  // What handles and the frame do to the run at a slot. A run's slot holds until the frame's
  // end; callbacks may add runs, which moves them in memory, so none is held across a call out.
  void Advance(std::size_t slot, double seconds);
  // The frames that do more than write the next value: a target to test, a delay, the first
  // frame, a callback after each frame.
  void AdvanceWithChecks(std::size_t slot, double seconds);
  // The rare parts of a frame, apart so that the common one stays small.
  void BeginRun(std::size_t slot);
  void AfterApply(std::size_t slot);
  // Writes the end of the last loop and finishes.
  void Finish(std::size_t slot);
  void Rewind(std::size_t slot);
  void SetDelayLeft(std::size_t slot, double seconds) {
    _rests[slot].delayLeft = seconds;
    _runs[slot].delayed = seconds > 0.0;
  }
  void Kill(detail::TweenRun& run) {
    run.killed = true;
    _sweep = true;
  }
  // Whether the run's target is destroyed or on its way out; tested in full only when something
  // may have changed that.
  bool TargetGone(std::size_t slot) {
    return _runs[slot].hasTarget && _rests[slot].targetSeen != LifeChanges() &&
           TargetGoneNow(slot);
  }
  bool TargetGoneNow(std::size_t slot);
  // Writes the value at an eased progress.
  void Apply(std::size_t slot, float progress);

  std::vector<detail::TweenRun> _runs;
  std::vector<detail::TweenRunRest> _rests;  // at the same indices as _runs
  bool _sweep = false;  // some run is killed
  // Where tweens are made: a tween made after warm-up allocates nothing (beyond its callbacks'
  // own captures), and tweens made together lie together.
  std::shared_ptr<BlockPool> _pool = std::make_shared<BlockPool>();
};

}  // namespace platform
