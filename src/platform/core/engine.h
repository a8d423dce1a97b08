#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/happening_queue.h"
#include "platform/core/preference_store.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/tick_list.h"
#include "platform/core/time.h"

namespace platform {

// Points in the frame where engine systems plug in, in frame order.
enum class FramePhase {
  Input,            // after the scene requests, before the first-frame callbacks
  PhysicsAgents,    // each physics step, after the components' physics callbacks: navigation
  PhysicsTriggers,  // each physics step, last: trigger volumes
  AfterRoutines,    // after the routine pass: tweens
  EndOfFrame,       // after destruction: the camera rig
};
inline constexpr int kFramePhaseCount = 5;

// The frame loop and everything it owns. One frame, on one thread, in this order:
//   scene requests, Input, first-frame callbacks,
//   each physics step: physics-step callbacks, PhysicsAgents, PhysicsTriggers,
//   every-frame callbacks, routines, AfterRoutines, after-frame callbacks, destruction,
//   EndOfFrame, then one commit of the preference store if anything asked for a save.
// The engine's systems (the data loader, navigation, trigger volumes, tweens, the camera rig)
// live outside this room: whoever builds the engine passes a function that adds them, in frame
// order, each hooked to its phase (AddStandardSystems for the usual set). They exist for the
// engine's whole life and are destroyed in reverse order of adding, after the scenes close.
class Engine {
 public:
  explicit Engine(PreferenceStore& prefs, const std::function<void(Engine&)>& addSystems = {});
  ~Engine();
  Engine(const Engine&) = delete;
  platform::Engine& operator=(const Engine&) = delete;

  // The most recently made engine that still exists, for code reached statically.
  static platform::Engine* Current();

  platform::Time& Time() { return _time; }
  const platform::Time& Time() const { return _time; }
  PreferenceStore& Prefs() { return _prefs; }
  SceneManager& Scenes() { return *_scenes; }
  RoutineScheduler& Routines() { return _routines; }
  // What just happened in play, for a front end to show.
  HappeningQueue& Happenings() { return _happenings; }

  // Advances one frame of the given real length; game time advances by it times the time scale.
  void Step(double frameSeconds);
  // Runs the application-quit callbacks, then closes every scene and commits the saves they
  // asked for. Called during a frame, it takes effect when that frame ends, so that no component
  // is freed under a running callback.
  void Quit();
  bool HasQuit() const { return _quit; }

  // Destruction takes effect at the end of the frame.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Marks an object (a root after this call) to survive scene unloads.
  void KeepAcrossScenes(SceneObject* object);

  // The first component of the type that is active and enabled, among the open scenes. The
  // answer is kept until a component is enabled or disabled or an object moves in the hierarchy,
  // so asking every frame costs a walk of the scenes only when something changed.
  template <class T>
  T* FindFirstActive() const {
    static FoundFirst found;  // per type; the version says which engine and hierarchy it is of
    if (found.version == _hierarchyVersion) return static_cast<T*>(found.component);
    T* first = nullptr;
    for (platform::Scene* scene : _scenes->AllScenes()) {
      for (const auto& root : scene->Roots())
        if ((first = FirstActiveBelow<T>(*root))) break;
      if (first) break;
    }
    found = {_hierarchyVersion, first};
    return first;
  }
  // Called when an object moves in the hierarchy (a new parent, root or scene) or is renamed:
  // the order in which lookups meet components changes.
  void HierarchyChanged();
  // Changes whenever HierarchyChanged is called or a component is enabled or disabled; unique
  // across engines, so that an answer kept with it never answers for another engine.
  std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
  // Every component of the type among the open scenes, in scene order and depth first in child
  // order, those being destroyed left out; on active objects only unless includeInactive,
  // enabled or not. Read from an index of the live components by their own type: the cost is in
  // the components found, plus a walk of the objects (not their components) when the hierarchy
  // has changed since the last call.
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    const std::vector<Component*> found = FindLive(
        []([[maybe_unused]] const Component& c) {
          if constexpr (std::is_same_v<T, Component>)
            return true;
          else
            return dynamic_cast<const T*>(&c) != nullptr;
        },
        includeInactive);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) {
      if constexpr (std::is_base_of_v<Component, T>)
        out.push_back(static_cast<T*>(c));
      else
        out.push_back(dynamic_cast<T*>(c));
    }
    return out;
  }

  // The engine's system of type T. REQUIRES: the engine was built with one.
  template <class T>
  T& System() {
    return *static_cast<T*>(RequireSystem(typeid(T)));
  }
  // Adds the system of type T, made from the arguments. REQUIRES: called by the function that
  // builds the engine's systems, at most once per type.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    CheckNewSystem(typeid(T));
    SystemPointer system(new T(std::forward<Args>(args)...),
                         [](void* p) { delete static_cast<T*>(p); });
    T& added = *static_cast<T*>(system.get());
    _systems.push_back({typeid(T), std::move(system)});
    return added;
  }
  // Runs the callback at each pass of the phase, after those added before it. One added during
  // that phase's pass first runs the next time.
  void AddPhaseCallback(FramePhase phase, std::function<void()> callback);

  // How many started components the loop calls for a ticking callback (Component::kTick*,
  // trigger stays excepted).
  int TickingCount(std::uint8_t callback) const;

  // A failure that ends the run (bad scene data): set once, read by the front end.
  void SetFatalError(std::string message);
  const std::optional<std::string>& FatalError() const { return _fatalError; }

  // Object lifecycle, used by scenes and the data loader.
  // Every component below, once each; fails naming the object and the service it lacks.
  Status Inject(SceneObject& root, Container& container);
  // Components below objects newly in a loaded scene join the engine (its index of live
  // components, for FindAll), then are created and enabled, parents first. REQUIRES: none of
  // them has joined before (a scene's objects as it loads, a clone's as it is made).
  void Activate(std::span<SceneObject* const> roots);
  void Activate(SceneObject& root);
  void OnActiveChanged(SceneObject& object, bool wasActive);
  void OnComponentEnabledChanged(Component& component);
  void OnComponentAttached(Component& component);
  // Callbacks, then removal, of the objects and everything below them; for scene unloads. The
  // cost is linear in the objects removed and the components ticking.
  // REQUIRES: no object is below another of the list.
  void DestroyNow(std::span<SceneObject* const> objects);
  void DestroyNow(SceneObject& object);
  void ReleaseComponent(Component& component);

 private:
  // Depth first in child order, an object before its children; inactive objects are skipped.
  template <class T>
  static T* FirstActiveBelow(const SceneObject& object) {
    if (!object.ActiveSelf()) return nullptr;
    for (const auto& c : object.Components())
      if (auto* found = dynamic_cast<T*>(c.get()); found && c->IsActiveAndEnabled()) return found;
    for (const auto& child : object.Children())
      if (T* found = FirstActiveBelow<T>(*child)) return found;
    return nullptr;
  }

  struct FoundFirst {
    std::uint64_t version = 0;
    void* component = nullptr;
  };

  using SystemPointer = std::unique_ptr<void, void (*)(void*)>;
  struct SystemSlot {
    std::type_index type;
    SystemPointer instance;
  };

  void* FindSystem(std::type_index type) const;
  void* RequireSystem(const std::type_info& type) const;
  void CheckNewSystem(const std::type_info& type) const;

  // Whether a component is of the type FindAll asks for.
  using TypeTest = bool (*)(const Component&);
  std::vector<Component*> FindLive(TypeTest isWanted, bool includeInactive) const;
  // Gives every object of the open scenes its place in their order.
  void NumberObjects() const;
  void Index(Component& component);
  void Unindex(Component& component);
  // Lookups kept with the hierarchy version answer anew; the order of objects stays.
  void LookupsChanged();

  void RefreshEnabled(Component& component);
  void RunFirstFrames();
  void RunPhysicsSteps();
  void RunPhase(FramePhase phase);
  // Calls f with the list of each ticking callback the component's type overrides.
  template <class F>
  void ForEachTickListOf(const Component& component, F f);
  // Drops queued components from those awaiting their first frame.
  template <class Pred>
  void EraseAwaiting(Pred pred);
  void ProcessDestruction();
  void CommitSaves();
  void DestroyCallbacks(SceneObject& object);

  PreferenceStore& _prefs;
  platform::Time _time;
  RoutineScheduler _routines{_time};
  HappeningQueue _happenings;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<SystemSlot> _systems;  // in the order added
  bool _addingSystems = false;
  std::array<std::deque<std::function<void()>>, kFramePhaseCount> _phases;

  std::vector<Component*> _awaitingFirstFrame;
  std::size_t _enabledDuringPass = 0;  // how many of those were enabled during the last pass
  std::vector<Component*> _parked;     // disabled again before their first frame, in order
  bool _parkedWoke = false;            // one of them was enabled again since the last pass
  std::vector<Component*> _firstFramePass, _firstFrameLater;  // RunFirstFrames' own, kept
  struct ActivationLists {
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
  };
  std::deque<ActivationLists> _activationLists;  // OnActiveChanged's own, one per nesting level
  std::size_t _activationDepth = 0;
  TickList _physicsTicks, _everyFrameTicks, _afterFrameTicks;
  std::vector<SceneObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  double _physicsAccumulator = 0.0;
  std::optional<std::string> _fatalError;
  bool _quit = false;
  bool _inFrame = false;
  bool _quitRequested = false;
  // Unique across every engine of the process, so that a kept lookup never answers for another.
  std::uint64_t _hierarchyVersion = 0;
  // The components of the loaded scenes by their own type, from the attach paths (a component
  // added to a loaded scene, a scene's or a clone's objects activated) to the release paths.
  std::unordered_map<std::type_index, std::vector<Component*>> _liveByType;
  // Changes whenever objects move in the hierarchy: an object numbered under another version
  // (or never) has no valid place until the objects are numbered again.
  std::uint64_t _orderVersion = 0;
};

}  // namespace platform
