#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/routine.h"

namespace platform {

class Collider;
class Container;
class Engine;
class SceneObject;
class Transform;
struct Time;
class PreferenceStore;

// A behaviour attached to a scene object and driven by the frame loop. A component is enabled
// while its own flag and its object's active-in-hierarchy are both set; OnEnabled and
// OnDisabled fire on every change of that. Callbacks a type does not override cost nothing
// after their first call: the loop stops calling them.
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
  virtual void OnEveryFrame() { _ticks &= ~kTickEveryFrame; }
  virtual void OnPhysicsStep() { _ticks &= ~kTickPhysics; }
  virtual void OnAfterFrame() { _ticks &= ~kTickAfterFrame; }
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}  // only for components whose OnCreated ran
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) { _ticks &= ~kTickTriggerStay; }
  virtual void OnTriggerLeave(Collider&) {}

  // A token that expires when the component is destroyed, for callers holding it weakly.
  std::weak_ptr<void> Lifetime() const { return _lifetime; }
  bool IsBeingDestroyed() const { return _destroying; }

  static constexpr std::uint8_t kTickEveryFrame = 1, kTickPhysics = 2, kTickAfterFrame = 4,
                                kTickTriggerStay = 8;
  bool Ticks(std::uint8_t flag) const { return (_ticks & flag) != 0; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class AssetLibrary;

  SceneObject* _object = nullptr;
  std::function<void(platform::Container&, void*)> _injector;
  void* _injectSelf = nullptr;
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
  bool _enabled = true;
  bool _isEnabledNow = false;
  bool _injected = false;
  bool _created = false;
  bool _started = false;
  bool _destroying = false;
  std::uint8_t _ticks = 0xFF;
};

}  // namespace platform
