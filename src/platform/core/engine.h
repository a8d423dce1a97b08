#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/preference_store.h"

namespace platform {

// Points in the frame where engine systems (navigation, triggers, tweens, drawing) plug in.
enum class FramePhase {
  Input,            // before anything else in the frame
  PhysicsAgents,    // each physics step, after the components' physics callbacks
  PhysicsTriggers,  // each physics step, last
  AfterRoutines,    // after the routine pass: tweens
  EndOfFrame,       // after destruction
};

// The frame loop and everything it owns. One frame, on one thread:
// scene requests → input → first-frame callbacks → physics steps (component callbacks, agents,
// triggers) → every-frame callbacks → routines → tweens → after-frame callbacks → destruction.
class Engine {
 public:
  explicit Engine(PreferenceStore& prefs);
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

  // Advances one frame of the given real length; game time advances by it times the time scale.
  void Step(double frameSeconds);
  // Runs the application-quit callbacks, then closes every scene. Called during a frame, it takes
  // effect when that frame ends, so that no component is freed under a running callback.
  void Quit();
  bool HasQuit() const { return _quit; }

  // Destruction takes effect at the end of the frame.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);

  // Marks an object (a root after this call) to survive scene unloads.
  void KeepAcrossScenes(SceneObject* object);

  // The first component of the type that is active and enabled, among the open scenes.
  template <class T>
  T* FindFirstActive() const {
    for (platform::Scene* scene : _scenes->AllScenes())
      for (const auto& root : scene->Roots())
        if (T* found = FirstActiveBelow<T>(*root)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (platform::Scene* scene : _scenes->AllScenes())
      for (const auto& root : scene->Roots())
        for (T* found : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(found);
    return out;
  }

  // Engine systems, one per type, made on first use with a constructor taking the engine.
  template <class T>
  T& System() {
    auto it = _systems.find(std::type_index(typeid(T)));
    if (it == _systems.end()) {
      auto system = std::make_shared<T>(*this);
      T* raw = system.get();
      _systems.emplace(std::type_index(typeid(T)), system);
      _systemOrder.push_back(system);
      return *raw;
    }
    return *static_cast<T*>(it->second.get());
  }
  void AddPhaseCallback(FramePhase phase, std::function<void()> callback);

  // A failure that ends the run (bad scene data): set once, read by the front end.
  void SetFatalError(std::string message);
  const std::optional<std::string>& FatalError() const { return _fatalError; }

  // Object lifecycle, used by scenes and the data loader.
  void Inject(SceneObject& root, Container& container);  // every component below, once each
  void Activate(SceneObject& root);                      // created and enabled, parents first
  void OnActiveChanged(SceneObject& object, bool wasActive);
  void OnComponentEnabledChanged(Component& component);
  void OnComponentAttached(Component& component);
  void DestroyNow(SceneObject& object);  // callbacks, then removal; for scene unloads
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

  void RefreshEnabled(Component& component);
  void RunFirstFrames();
  void RunPhase(FramePhase phase);
  template <class F>
  void Tick(std::uint8_t flag, F call);
  void ProcessDestruction();
  void DestroyCallbacks(SceneObject& object);

  PreferenceStore& _prefs;
  platform::Time _time;
  RoutineScheduler _routines{_time};
  std::unique_ptr<SceneManager> _scenes;
  std::map<std::type_index, std::shared_ptr<void>> _systems;
  std::vector<std::shared_ptr<void>> _systemOrder;
  std::map<FramePhase, std::vector<std::function<void()>>> _phases;

  std::vector<Component*> _awaitingFirstFrame;
  std::vector<Component*> _ticking;  // started components that still tick something
  bool _tickingDirty = false;
  std::vector<SceneObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  double _physicsAccumulator = 0.0;
  std::optional<std::string> _fatalError;
  bool _quit = false;
  bool _inFrame = false;
  bool _quitRequested = false;
};

}  // namespace platform
