/*
 * Moves numbers, vectors and rotations towards end values frame by frame, with a tween's run and
 * rest kept at the same index of two parallel arrays. Factory methods such as Move add both
 * through Add or AddValue and return a handle. Update passes runs to Advance, where elapsed time
 * becomes loop progress, then eased progress, then a value written by the run's own setter or by
 * its driver. The driver reads the start value when the tween first plays, not when it is made. A
 * kill only marks the run; Update drops marked runs after its pass, so indices stay good while
 * callbacks run.
 */
#include "platform/motion/tween_manager.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include <glm/gtc/constants.hpp>

#include "platform/core/life_changes.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/view/ui.h"

namespace platform {
namespace detail {
namespace {

// Sums of frame lengths, and durations given as floats, miss the exact total by a hair; this
// much short of the end still counts as the end.
constexpr double kEndSlack = 1e-6;

// The int and rotation tweens: a blend from the start value read when the tween begins, written
// through the setter.
template <class V>
class ValueDriver : public TweenDriver {
 public:
  using Getter = std::function<V()>;
  // Numbers by value, so that the caller's setter is stored as it is, not wrapped.
  using Setter = std::function<void(std::conditional_t<std::is_arithmetic_v<V>, V, const V&>)>;
  // _start is filled with the end only as a placeholder until Begin reads the real one. The kind
  // is kept as a bare pointer, so it must outlive the driver; the callers here pass string
  // literals.
  ValueDriver(Getter get, Setter set, V end, const char* kind)
      : _get(std::move(get)), _set(std::move(set)), _start(end), _end(end), _kind(kind) {}

  void Begin(TweenRun&) override { _start = _get(); }
  void Apply(float progress) override { _set(Blend(progress)); }
  bool Retarget(const TweenEndValue& end, TweenRun&) override {
    if constexpr (std::is_arithmetic_v<V>) {
      const double* number = std::get_if<double>(&end);
      // An end of another type is refused before anything is changed, so the tween carries on
      // towards its old end.
      if (!number) return false;
      _end = static_cast<V>(RoundToInt(*number));
    } else {
      const V* value = std::get_if<V>(&end);
      if (!value) return false;
      _end = *value;
    }
    // The new blend starts from what is shown now; keeping the old start would make the value jump
    // at the next frame.
    _start = _get();
    return true;
  }
  const char* Kind() const override { return _kind; }

 private:
  V Blend(float progress) const {
    if constexpr (std::is_integral_v<V>) {
      // In doubles, so that large counts stay exact before rounding.
      const double start = _start, end = _end;
      // From 10 to 20 at progress 0.25 this gives 12.5, which rounds half to even to 12. Progress
      // is not clamped, so an overshooting ease goes past the end: at 1.1 the same tween gives 21.
      return static_cast<V>(RoundToInt(start + (end - start) * static_cast<double>(progress)));
    } else {
      // Normalized again because rounding and progress outside 0..1 can leave the result slightly
      // off unit length, and a rotation must have length 1.
      return glm::normalize(glm::slerp(_start, _end, progress));  // slerp takes the shorter arc
    }
  }

  Getter _get;
  Setter _set;
  V _start, _end;
  const char* _kind;
};

// The float and vector tweens: their run holds the setter and both ends, the driver the getter
// that reads the start.
template <class V>
class GetterDriver : public TweenDriver {
 public:
  GetterDriver(std::function<V()> get, const char* kind) : _get(std::move(get)), _kind(kind) {}

  // The start goes into the run rather than the driver, because TweenManager::Apply blends from
  // the run's own start and end.
  void Begin(TweenRun& run) override { Store(run.start, _get()); }
  void Apply(float) override {}  // the run writes
  bool Retarget(const TweenEndValue& end, TweenRun& run) override {
    if constexpr (std::is_same_v<V, float>) {
      const double* number = std::get_if<double>(&end);
      if (!number) return false;
      // Only x carries a float tween's value; y and z are left alone and are not passed on by the
      // float writers.
      run.end.x = static_cast<float>(*number);
    } else {
      const V* value = std::get_if<V>(&end);
      if (!value) return false;
      run.end = *value;
    }
    Store(run.start, _get());
    return true;
  }
  const char* Kind() const override { return _kind; }

 private:
  static void Store(glm::vec3& into, const V& value) {
    if constexpr (std::is_same_v<V, float>) {
      into.x = value;
    } else {
      into = value;
    }
  }

  std::function<V()> _get;
  const char* _kind;
};

// Has a driver of its own because the lift is not a straight blend between two ends, which is all
// a run's own setter can be given.
class JumpDriver : public TweenDriver {
 public:
  JumpDriver(Transform& transform, const glm::vec3& end, float height, int jumps)
      : _transform(transform), _start(end), _end(end), _height(height), _jumps(jumps) {}

  void Begin(TweenRun&) override { _start = _transform.Position(); }
  void Apply(float progress) override {
    // Each jump's share of the progress is one parabola, 0 at both of its ends.
    const float phase = progress * static_cast<float>(_jumps);
    // The fraction of the current jump, in 0..1. With 2 jumps, progress 0.25 gives phase 0.5 and
    // so 0.5 here, the top of the first arc; progress 0.5 gives phase 1 and so 0, the landing
    // between the two. Floor, unlike truncation, also keeps it in range when an ease dips below 0.
    const float within = phase - std::floor(phase);
    // within * (1 - within) peaks at 0.25, so the factor 4 makes the top of the arc exactly
    // _height.
    const float lift = _height * 4.0f * within * (1.0f - within);
    _transform.SetPosition(_start + (_end - _start) * progress + glm::vec3(0.0f, lift, 0.0f));
  }
  bool Retarget(const TweenEndValue& end, TweenRun&) override {
    const glm::vec3* value = std::get_if<glm::vec3>(&end);
    if (!value) return false;
    _end = *value;
    // Jumping on from the current position includes any lift at that moment, so a retarget in
    // mid-air takes that height as the new base line.
    _start = _transform.Position();
    return true;
  }
  const char* Kind() const override { return "jump"; }

 private:
  Transform& _transform;
  glm::vec3 _start, _end;
  float _height;
  int _jumps;
};

// A damped sine added to the start scale. The result is the start scale at progress 0 and at 1, so
// there is no end value to blend to.
class PunchScaleDriver : public TweenDriver {
 public:
  PunchScaleDriver(Transform& transform, const glm::vec3& punch, int vibrato, float elasticity)
      : _transform(transform), _punch(punch), _vibrato(vibrato), _elasticity(elasticity) {}

  void Begin(TweenRun&) override { _start = _transform.LocalScale(); }
  void Apply(float progress) override {
    // Past 1 the fading factor 1 - t would turn negative and the swings would grow again, so
    // overshooting eases are held at the ends.
    const float t = Clamp01(progress);
    float swing = std::sin(2.0f * glm::pi<float>() * static_cast<float>(_vibrato) * t);
    // Only the back swings are scaled. With vibrato 1 and elasticity 0.5, t = 0.25 gives swing 1
    // and a scale of start + 0.75 * punch; t = 0.75 gives -1, cut to -0.5, and a scale of start -
    // 0.125 * punch.
    if (swing < 0.0f) swing *= _elasticity;
    _transform.SetLocalScale(_start + _punch * (swing * (1.0f - t)));
  }
  // Refuses each new end, as a punch finishes where it started.
  bool Retarget(const TweenEndValue&, TweenRun&) override { return false; }
  const char* Kind() const override { return "punch scale"; }

 private:
  Transform& _transform;
  glm::vec3 _punch;
  glm::vec3 _start{1.0f};
  int _vibrato;
  float _elasticity;
};

// A duration or delay as used: bad ones are reported and read as 0.
double CheckedSeconds(float seconds, const char* what) {
  // NaN and infinity fail the first test, negative lengths the second. Either would spoil the
  // division and the end test in LoopProgress.
  if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
  LogError(std::string("tween: ") + what + " duration of " + std::to_string(seconds) +
           " s is not a length of time; using 0");
  return 0.0;
}

}  // namespace

// Meant for tweens with a bound target: without one the lifetime token is empty and counts as
// expired, so this would answer true. TweenManager::TargetGone checks hasTarget first for that
// reason.
bool TweenState::TargetGone() const {
  // Must come before the pointers below are followed, since they dangle once the lifetime has
  // expired.
  if (targetLifetime.expired()) return true;
  const SceneObject* object = targetObject;
  if (targetComponent) {
    if (targetComponent->IsBeingDestroyed()) return true;
    object = &targetComponent->Object();
  }
  // Walks up the parents, so a target also counts as gone when an object above it is being
  // destroyed.
  for (; object; object = object->Parent())
    if (object->IsBeingDestroyed()) return true;
  return false;
}

namespace {

// Progress of one loop at the given time since the tween began, loop direction applied.
float LoopProgress(const TweenRun& r, double elapsed) {
  const bool yoyo = r.loopType == LoopType::Yoyo;
  const double total = r.duration * r.loops;
  // Ten frames of 0.1 s add up to 0.9999999999999999 in doubles; the slack lets them finish a 1 s
  // tween on the tenth frame. A zero duration is caught here too, before it could be divided by. A
  // Yoyo with an even number of loops ends back at its start, hence 0.
  if (r.duration <= 0.0 || (r.loops >= 0 && elapsed + kEndSlack >= total))
    return yoyo && r.loops >= 0 && r.loops % 2 == 0 ? 0.0f : 1.0f;  // where the last loop ends
  // Whole loops by truncation rather than floor and fmod, which are library calls here: the
  // time is not negative, and a tween would need 2^63 loops to overflow.
  const double cycles = elapsed / r.duration;
  const auto index = static_cast<std::int64_t>(cycles);
  double local = cycles - static_cast<double>(index);
  // Odd loops of a Yoyo run backwards. With a duration of 0.5 s, 0.8 s is 1.6 cycles: index 1,
  // local 0.6, turned round to 0.4.
  if (yoyo && index % 2 == 1) local = 1.0 - local;
  return static_cast<float>(local);
}

// Uses the same slack and total as LoopProgress, and the two must stay in step: otherwise a tween
// could complete on a value just short of its end. A negative loop count means endless, so it does
// not end by itself even with a zero duration.
bool ReachedEnd(const TweenRun& r) {
  if (r.loops < 0) return false;
  return r.duration <= 0.0 || r.elapsed + kEndSlack >= r.duration * r.loops;
}

// Runs a callback of the tween's from a copy, as it may replace itself.
void Call(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;
  copy();
}

}  // namespace

}  // namespace detail

using detail::GetterDriver;
using detail::TweenRun;
using detail::TweenRunRest;
using detail::TweenState;
using detail::ValueDriver;

// The slow half of TargetGone. The stamp is stored only when the target was found alive, which
// lets later frames skip the walk up the parents until LifeChanges() moves on.
bool TweenManager::TargetGoneNow(std::size_t slot) {
  if (_rests[slot].state->TargetGone()) return true;
  _rests[slot].targetSeen = LifeChanges();
  return false;
}

inline void TweenManager::Apply(std::size_t slot, float progress) {
  TweenRun& r = _runs[slot];
  // The case numbers are positions in the variant TweenRun::set, so reordering its types means
  // changing them here; a mismatch makes std::get throw. The blends do not clamp progress, which
  // is what lets Back and Elastic eases overshoot.
  switch (r.set.index()) {
    case 1:
      std::get<detail::FloatSetter>(r.set)(r.start.x + (r.end.x - r.start.x) * progress);
      return;
    case 2:
      std::get<detail::VectorSetter>(r.set)(r.start + (r.end - r.start) * progress);
      return;
    case 3: {
      const detail::DirectWriter& direct = std::get<detail::DirectWriter>(r.set);
      direct.write(direct.into, r.start + (r.end - r.start) * progress);
      return;
    }
    default:
      // No setter in the run: the int, rotation, jump and punch kinds write through their driver,
      // and a delayed call has neither, so nothing is written.
      if (TweenState& s = *_rests[slot].state; s.driver) s.driver->Apply(progress);
  }
}

void TweenManager::BeginRun(std::size_t slot) {
  _runs[slot].begun = true;
  if (TweenState& s = *_rests[slot].state; s.driver) s.driver->Begin(_runs[slot]);
}

// The common path, kept to reading the run and comparing one stamp. A run waiting out a delay,
// playing for the first time, having an OnUpdate or whose target needs testing goes to
// AdvanceWithChecks instead.
inline void TweenManager::Advance(std::size_t slot, double seconds) {
  TweenRun* r = &_runs[slot];
  if (r->killed || r->paused || r->complete) return;
  if (r->delayed || !r->begun || r->hasOnUpdate ||
      (r->hasTarget && _rests[slot].targetSeen != LifeChanges())) {
    AdvanceWithChecks(slot, seconds);
    return;
  }
  r->elapsed += seconds;
  Apply(slot, EaseProgress(r->ease, detail::LoopProgress(*r, r->elapsed)));
  // Looked up again by index, because the setter may have added a tween and moved the array,
  // leaving r dangling.
  if (detail::ReachedEnd(_runs[slot])) AfterApply(slot);
}

void TweenManager::AdvanceWithChecks(std::size_t slot, double seconds) {
  // Comes first because BeginRun and Apply call getters and setters that hold bare pointers to the
  // target.
  if (TargetGone(slot)) {
    Kill(_runs[slot]);
    return;
  }
  if (_runs[slot].delayed) {
    const double delayLeft = _rests[slot].delayLeft;
    if (seconds < delayLeft) {
      SetDelayLeft(slot, delayLeft - seconds);
      return;
    }
    // With 0.1 s of delay left and a frame of 0.16 s, 0.06 s goes to the tween, so a delay does
    // not stretch to a whole number of frames.
    seconds -= delayLeft;  // the rest of the frame plays
    SetDelayLeft(slot, 0.0);
  }
  // Happens after the delay has run out, so the start value includes whatever changed it during
  // the wait.
  if (!_runs[slot].begun) BeginRun(slot);
  TweenRun* r = &_runs[slot];
  r->elapsed += seconds;
  Apply(slot, EaseProgress(r->ease, detail::LoopProgress(*r, r->elapsed)));
  r = &_runs[slot];
  if (r->hasOnUpdate || detail::ReachedEnd(*r)) AfterApply(slot);
}

// Runs OnUpdate, then completes the tween if it has reached its end. Both callbacks may add
// tweens, so the run is looked up again after each.
void TweenManager::AfterApply(std::size_t slot) {
  TweenRun* r = &_runs[slot];
  if (r->hasOnUpdate) {
    detail::Call(_rests[slot].state->onUpdate);
    r = &_runs[slot];
  }
  // The callback may have killed, restarted or retargeted the tween.
  if (r->killed || r->complete || !detail::ReachedEnd(*r)) return;
  // Set before OnComplete so that a restart from inside the callback, which clears it, can be told
  // apart below. With autoKill off the run stays in the arrays, complete and skipped by Advance,
  // and can be rewound.
  r->complete = true;
  detail::Call(_rests[slot].state->onComplete);
  r = &_runs[slot];
  if (r->complete && _rests[slot].state->autoKill) Kill(*r);  // not when OnComplete restarted it
}

// Jumps to the end whatever time is left, even when paused. It does not look at autoKill;
// KillMatching does its own kill afterwards.
void TweenManager::Finish(std::size_t slot) {
  TweenRun* r = &_runs[slot];
  if (r->killed || r->complete) return;
  if (TargetGone(slot)) {
    Kill(*r);
    return;
  }
  // A tween that never played still needs its start value: a Yoyo with two loops finishes on it,
  // and jumps and punches compute from it.
  if (!r->begun) {
    SetDelayLeft(slot, 0.0);
    BeginRun(slot);
    r = &_runs[slot];
  }
  if (r->loops >= 0) r->elapsed = r->duration * r->loops;
  // An endless tween has no last loop, so it is finished at progress 1 with its elapsed time left
  // as it is.
  Apply(slot, EaseProgress(r->ease, r->loops >= 0 ? detail::LoopProgress(*r, r->elapsed) : 1.0f));
  r = &_runs[slot];
  if (r->hasOnUpdate) {
    detail::Call(_rests[slot].state->onUpdate);
    r = &_runs[slot];
  }
  if (r->killed) return;
  r->complete = true;
  detail::Call(_rests[slot].state->onComplete);
}

// Puts the tween back to its first moment with its full delay, and also clears a pause. The begun
// flag is kept, so a replay uses the start value read the first time.
void TweenManager::Rewind(std::size_t slot) {
  TweenRun& r = _runs[slot];
  if (r.killed) return;
  if (TargetGone(slot)) {
    Kill(r);
    return;
  }
  r.elapsed = 0.0;
  SetDelayLeft(slot, _rests[slot].state->delay);
  r.complete = false;
  r.paused = false;
  // Before the first playing frame no start has been read, and writing here would show the
  // placeholder, which is the end value.
  if (r.begun) Apply(slot, EaseProgress(r.ease, 0.0f));
}

void TweenManager::Update(double scaledSeconds, double unscaledSeconds) {
  // Tweens made by callbacks during the pass start next frame.
  const std::size_t count = _runs.size();
  for (std::size_t i = 0; i < count; ++i)
    Advance(i, _runs[i].unscaled ? unscaledSeconds : scaledSeconds);
  // Nothing was killed since the last sweep, so the arrays need no compaction.
  if (!_sweep) return;
  _sweep = false;
  // Dropped in order, so that the rest still run in the order they were made.
  std::size_t kept = 0;
  // Goes to the current size, not count, so tweens added during the pass are kept too. With runs 1
  // and 3 of five killed, 2 moves to 1 and 4 to 2, and the last two places are erased.
  for (std::size_t i = 0; i < _runs.size(); ++i) {
    if (_runs[i].killed) continue;
    if (kept != i) {
      _runs[kept] = std::move(_runs[i]);
      _rests[kept] = std::move(_rests[i]);
      // Keeps the state's index in step with its run's new place, since that is how the run is
      // found from its state.
      _rests[kept].state->slot = kept;
    }
    ++kept;
  }
  _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(kept), _runs.end());
  _rests.erase(_rests.begin() + static_cast<std::ptrdiff_t>(kept), _rests.end());
}

template <class D, class... Args>
Tween TweenManager::Add(float duration, const char* what, Args&&... args) {
  auto state = std::allocate_shared<TweenState>(PoolAllocator<TweenState>(_pool));
  if constexpr (!std::is_void_v<D>) state->MakeDriver<D>(std::forward<Args>(args)...);
  state->manager = this;
  // Taken before the run is appended, so it is the index the new run gets. The rest is appended
  // right after it to keep both arrays the same length.
  state->slot = _runs.size();
  TweenRun& run = _runs.emplace_back();
  _rests.emplace_back().state = state;
  run.duration = detail::CheckedSeconds(duration, what);
  return Tween(state);
}

template <class V, class Setter>
Tween TweenManager::AddValue(float duration, const char* what, std::function<V()> getter,
                             Setter setter, const V& end, const char* kind) {
  Tween tween = Add<GetterDriver<V>>(duration, what, std::move(getter), kind);
  // Relies on Add having just appended this tween's run at the back; nothing in between may add
  // another.
  TweenRun& run = _runs.back();
  if constexpr (std::is_same_v<V, float>) {
    // The start is set to the end only until Begin reads the real one.
    run.start.x = run.end.x = end;
  } else {
    run.start = run.end = end;
  }
  // Emplacing by type picks the variant's alternative, and with it the case that Apply will take.
  run.set.template emplace<Setter>(std::move(setter));
  return tween;
}

namespace {

// Writers into what the tweens of the engine's own kinds change.
template <class T, void (T::*Set)(const glm::vec3&)>
detail::DirectWriter WriteVector(T* into) {
  // The member function is a template argument, so the lambda captures nothing and converts to a
  // plain function pointer. T must be the exact type of the pointer passed in, as the cast back
  // from void* cannot check it.
  return {[](void* target, const glm::vec3& value) { (static_cast<T*>(target)->*Set)(value); },
          into};
}
template <class T, void (T::*Set)(float)>
detail::DirectWriter WriteFloat(T* into) {
  return {[](void* target, const glm::vec3& value) { (static_cast<T*>(target)->*Set)(value.x); },
          into};
}

}  // namespace

Tween TweenManager::ToFloat(std::function<float()> getter, std::function<void(float)> setter,
                            float end, float duration) {
  return AddValue<float>(duration, "float", std::move(getter), std::move(setter), end, "float");
}

Tween TweenManager::ToInt(std::function<int()> getter, std::function<void(int)> setter, int end,
                          float duration) {
  return Add<ValueDriver<int>>(duration, "int", std::move(getter), std::move(setter), end, "int");
}

Tween TweenManager::ToVector(std::function<glm::vec3()> getter,
                             std::function<void(const glm::vec3&)> setter, const glm::vec3& end,
                             float duration) {
  return AddValue<glm::vec3>(duration, "vector", std::move(getter), std::move(setter), end,
                             "vector");
}

Tween TweenManager::Move(Transform& transform, const glm::vec3& worldEnd, float duration) {
  // The getter and writer hold this bare pointer. Binding the tween to the transform's object is
  // what has the target tested before they are used; the other factories for transforms and
  // interface components depend on the same binding.
  Transform* t = &transform;
  return AddValue<glm::vec3>(duration, "move", [t] { return t->Position(); },
                             WriteVector<Transform, &Transform::SetPosition>(t), worldEnd,
                             "position")
      .SetTarget(transform.Object());
}

Tween TweenManager::LocalMove(Transform& transform, const glm::vec3& localEnd, float duration) {
  Transform* t = &transform;
  return AddValue<glm::vec3>(duration, "local move", [t] { return t->LocalPosition(); },
                             WriteVector<Transform, &Transform::SetLocalPosition>(t), localEnd,
                             "local position")
      .SetTarget(transform.Object());
}

Tween TweenManager::Jump(Transform& transform, const glm::vec3& worldEnd, float jumpHeight,
                         int jumps, float duration) {
  if (jumps < 1) {
    LogError("tween: jump of " + transform.Object().Path() + " with " + std::to_string(jumps) +
             " jumps; using 1");
    jumps = 1;
  }
  // An infinite height times the zero lift at take-off is NaN, which would end up in the position.
  if (!std::isfinite(jumpHeight)) {
    LogError("tween: jump of " + transform.Object().Path() + " with a non-finite height; using 0");
    jumpHeight = 0.0f;
  }
  return Add<detail::JumpDriver>(duration, "jump", transform, worldEnd, jumpHeight, jumps)
      .SetTarget(transform.Object());
}

Tween TweenManager::Rotate(Transform& transform, const glm::quat& worldEnd, float duration) {
  Transform* t = &transform;
  // Rotations need slerp, so they go through ValueDriver; the run's own start and end hold only
  // vectors. The end is normalized because slerp expects unit quaternions.
  return Add<ValueDriver<glm::quat>>(
             duration, "rotate", [t] { return t->Rotation(); },
             [t](const glm::quat& q) { t->SetRotation(q); }, glm::normalize(worldEnd), "rotation")
      .SetTarget(transform.Object());
}

Tween TweenManager::Rotate(Transform& transform, const glm::vec3& worldEulerDegrees,
                           float duration) {
  // The angles become a single orientation, so the turn count is lost: from no rotation, 270
  // degrees about one axis turns 90 degrees the other way, and 360 does not turn at all.
  return Rotate(transform, glm::quat(glm::radians(worldEulerDegrees)), duration);
}

Tween TweenManager::LocalRotate(Transform& transform, const glm::quat& localEnd, float duration) {
  Transform* t = &transform;
  return Add<ValueDriver<glm::quat>>(
             duration, "local rotate", [t] { return t->LocalRotation(); },
             [t](const glm::quat& q) { t->SetLocalRotation(q); }, glm::normalize(localEnd),
             "local rotation")
      .SetTarget(transform.Object());
}

Tween TweenManager::Scale(Transform& transform, const glm::vec3& localEnd, float duration) {
  Transform* t = &transform;
  return AddValue<glm::vec3>(duration, "scale", [t] { return t->LocalScale(); },
                             WriteVector<Transform, &Transform::SetLocalScale>(t), localEnd,
                             "scale")
      .SetTarget(transform.Object());
}

Tween TweenManager::Scale(Transform& transform, float uniformEnd, float duration) {
  return Scale(transform, glm::vec3(uniformEnd), duration);
}

Tween TweenManager::PunchScale(Transform& transform, const glm::vec3& punch, float duration,
                               int vibrato, float elasticity) {
  if (vibrato < 1) {
    LogError("tween: punch scale of " + transform.Object().Path() + " with vibrato " +
             std::to_string(vibrato) + "; using 1");
    vibrato = 1;
  }
  // Written as a negated range so that NaN, which fails both comparisons, is caught as well.
  if (!(elasticity >= 0.0f && elasticity <= 1.0f)) {
    LogError("tween: punch scale of " + transform.Object().Path() + " with elasticity " +
             std::to_string(elasticity) + " outside 0..1; clamped");
    // NaN has no nearest bound, so it becomes the default of 1 rather than being clamped.
    elasticity = std::isnan(elasticity) ? 1.0f : Clamp01(elasticity);
  }
  return Add<detail::PunchScaleDriver>(duration, "punch scale", transform, punch, vibrato,
                                       elasticity)
      .SetTarget(transform.Object());
}

Tween TweenManager::Fill(UIImage& image, float endFill, float duration) {
  UIImage* i = &image;
  return AddValue<float>(duration, "fill", [i] { return i->FillAmount(); },
                         WriteFloat<UIImage, &UIImage::SetFillAmount>(i), endFill, "fill")
      .SetTarget(image);
}

Tween TweenManager::Fill(ProgressRing& ring, float endFill, float duration) {
  ProgressRing* r = &ring;
  return AddValue<float>(duration, "fill", [r] { return r->Fill(); },
                         WriteFloat<ProgressRing, &ProgressRing::SetFill>(r), endFill, "fill")
      .SetTarget(ring);
}

Tween TweenManager::Fade(CanvasGroup& group, float endAlpha, float duration) {
  CanvasGroup* g = &group;
  return AddValue<float>(duration, "fade", [g] { return g->Alpha(); },
                         WriteFloat<CanvasGroup, &CanvasGroup::SetAlpha>(g), endAlpha, "fade")
      .SetTarget(group);
}

Tween TweenManager::AnchorMove(UIRect& rect, const glm::vec2& endPosition, float duration) {
  UIRect* r = &rect;
  // The two coordinates travel in a vec3 with z 0, so that the shared vector path can be used; the
  // writer drops z again.
  return AddValue<glm::vec3>(
             duration, "anchor move", [r] { return glm::vec3(r->anchoredPosition, 0.0f); },
             detail::DirectWriter{[](void* into,
                                     const glm::vec3& v) {
                                    static_cast<UIRect*>(into)->anchoredPosition = glm::vec2(v);
                                  },
                                  r},
             glm::vec3(endPosition, 0.0f), "anchored position")
      .SetTarget(rect);
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
  // The wait is the tween's duration, not its delay, and the callback is its OnComplete. A wait of
  // 0 therefore fires at the tween's next advance, not inside this call, and killing with complete
  // set runs the callback early.
  return Add<void>(seconds, "delayed call").OnComplete(std::move(callback));
}

template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
  int killed = 0;
  // By index: completing may run callbacks that add tweens.
  for (std::size_t i = 0; i < _runs.size(); ++i) {
    // Runs already marked but not yet swept are skipped, so none is counted twice.
    if (_runs[i].killed || !match(_runs[i], *_rests[i].state)) continue;
    if (complete) Finish(i);
    // Looked up again by index, as Finish may have moved the array. Marking a run that Finish or a
    // callback already killed changes nothing.
    Kill(_runs[i]);
    ++killed;
  }
  return killed;
}

int TweenManager::KillTweensOf(const SceneObject& target, bool complete) {
  return KillMatching(
      [&target](const TweenRun& r, const TweenState& s) {
        // A dead target's address may have been reused by a new object, so an expired lifetime
        // must not match; it also keeps Object() from being called on a destroyed component.
        // Tweens of child objects are not matched.
        if (!r.hasTarget || s.targetLifetime.expired()) return false;
        return s.targetObject == &target ||
               (s.targetComponent && &s.targetComponent->Object() == &target);
      },
      complete);
}

int TweenManager::KillTweensOf(const Component& target, bool complete) {
  return KillMatching(
      [&target](const TweenRun& r, const TweenState& s) {
        return r.hasTarget && s.targetComponent == &target && !s.targetLifetime.expired();
      },
      complete);
}

int TweenManager::KillAll(bool complete) {
  // Matches unbound tweens as well, delayed calls among them.
  return KillMatching([](const TweenRun&, const TweenState&) { return true; }, complete);
}

int TweenManager::ActiveCount() const {
  int count = 0;
  // Counts rather than using the array's size, because killed runs stay in it until the next
  // sweep. Paused tweens and completed ones that were not killed are included.
  for (const TweenRun& run : _runs)
    if (!run.killed) ++count;
  return count;
}

}  // namespace platform
