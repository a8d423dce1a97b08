#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/result.h"
#include "platform/core/routine.h"

namespace platform {

class Collider;
class Container;
class Engine;
class SceneObject;
class Transform;
struct Time;
class PreferenceStore;

template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args);

// Runs a component's injection method against a container, given the component as its own type
// (MakeInjector makes one).
using Injector = std::function<Status(Container&, void*)>;

// A behaviour attached to a scene object and driven by the frame loop. A component is enabled
// while its own flag and its object's active-in-hierarchy are both set; OnEnabled and
// OnDisabled fire on every change of that. The loop calls a component's every-frame,
// physics-step, after-frame and trigger-stay callbacks only when its type overrides them, as
// found from the type when the component is made (MakeComponent); the base ones do nothing.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& Object() const { return *_object; }
  platform::Transform& Transform() const;
  const std::string& Name() const;
  platform::Engine& Engine() const;
  const platform::Time& Time() const;
  PreferenceStore& Prefs() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool value);
  // Enabled, with its object active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const { return _isEnabledNow; }

  // Runs the routine's first step now; later steps run in the frame loop. Refused with a
  // warning while the component is not active and enabled in an active object.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
  void StopAllRoutines();

  // Lifecycle, in the order the loop calls them.
  virtual void OnCreated() {}  // once, the first time the object is active, before enabling
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}  // once, before the first every-frame callback
  virtual void OnEveryFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}  // only for components whose OnCreated ran
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerLeave(Collider&) {}

  // A token that expires when the component is destroyed, for callers holding it weakly.
  std::weak_ptr<void> Lifetime() const { return _lifetime; }
  bool IsBeingDestroyed() const { return _destroying; }

  // The callbacks the loop calls a component for: those its type overrides.
  static constexpr std::uint8_t kTickEveryFrame = 1, kTickPhysics = 2, kTickAfterFrame = 4,
                                kTickTriggerStay = 8;
  bool Ticks(std::uint8_t flag) const { return (_ticks & flag) != 0; }

  // Components of one size come from blocks that lie together, so that walking many of them
  // (the loop's ticking lists) reads memory in order rather than all over the heap.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* block, std::size_t bytes);

 private:
  friend class SceneObject;
  friend class Engine;
  friend class AssetLibrary;
  // Calls Construct with the container's services, once; fails, leaving it to be tried again,
  // when a service is not bound. REQUIRES: not injected yet.
  Status Inject(platform::Container& container);
  void SetInjection(Injector inject, void* self);
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);

  // What the loop reads for every ticking component first, beside the type's table.
  SceneObject* _object = nullptr;
  bool _isEnabledNow = false;
  std::uint8_t _ticks = 0;
  bool _enabled = true;
  bool _injected = false;
  bool _created = false;
  bool _started = false;
  // Whether the engine keeps it among those disabled before their first frame (Ahead: being
  // moved to the front of that list during a first-frame pass).
  enum class Park : std::uint8_t { None, Waiting, Ahead };
  Park _park = Park::None;
  bool _destroying = false;
  // How Construct is called, until it has been: kept apart, so that ticking components stay small.
  struct Injection {
    Injector inject;
    void* self = nullptr;
  };
  std::unique_ptr<Injection> _injection;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
};

// The callbacks (Component::kTick*) that components of type T are called for. Naming a callback
// through T gives a member of Component itself unless T, or a class between them, overrides it;
// an override that is not public cannot be named from here, and counts as one too.
template <class T>
constexpr std::uint8_t TicksOf() {
  constexpr bool everyFrame = !requires {
    { &T::OnEveryFrame } -> std::same_as<void (Component::*)()>;
  };
  constexpr bool physics = !requires {
    { &T::OnPhysicsStep } -> std::same_as<void (Component::*)()>;
  };
  constexpr bool afterFrame = !requires {
    { &T::OnAfterFrame } -> std::same_as<void (Component::*)()>;
  };
  constexpr bool triggerStay = !requires {
    { &T::OnTriggerStay } -> std::same_as<void (Component::*)(Collider&)>;
  };
  return (everyFrame ? Component::kTickEveryFrame : 0) | (physics ? Component::kTickPhysics : 0) |
         (afterFrame ? Component::kTickAfterFrame : 0) |
         (triggerStay ? Component::kTickTriggerStay : 0);
}

// Makes a component of type T, called for the callbacks its type overrides. Every component
// comes from here: SceneObject::AddComponent and the type registry both use it.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  static_assert(alignof(T) <= alignof(std::max_align_t), "components come from plain blocks");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*component)._ticks = TicksOf<T>();  // T may have a _ticks of its own
  return component;
}

}  // namespace platform
