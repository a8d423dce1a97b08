#include "platform/core/engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.h"

namespace platform {
namespace {

// A frame longer than this many physics steps (a stall) runs only this many, so that a slow
// frame cannot snowball into ever slower ones.
constexpr int kMaxPhysicsStepsPerFrame = 8;

void Preorder(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.Children()) Preorder(*child, out);
}

std::vector<Component*> ComponentsOf(const SceneObject& object) {
  std::vector<Component*> out;
  for (const auto& c : object.Components()) out.push_back(c.get());
  return out;
}

}  // namespace

namespace {
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

Engine::Engine(PreferenceStore& prefs)
    : _prefs(prefs), _scenes(std::make_unique<SceneManager>(*this)) {
  LiveEngines().push_back(this);
}

Engine::~Engine() {
  if (!_quit) _scenes->CloseAll();
  _scenes.reset();
  _systemOrder.clear();
  _systems.clear();
  std::erase(LiveEngines(), this);
}

void Engine::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
  _phases[phase].push_back(std::move(callback));
}

void Engine::RunPhase(FramePhase phase) {
  auto it = _phases.find(phase);
  if (it == _phases.end()) return;
  for (auto& callback : it->second) callback();
}

void Engine::SetFatalError(std::string message) {
  if (!_fatalError) _fatalError = std::move(message);
}

void Engine::Step(double frameSeconds) {
  if (_quit) return;
  _inFrame = true;
  struct FrameScope {  // ends the frame even when a callback throws out of it
    bool& inFrame;
    ~FrameScope() { inFrame = false; }
  } frameScope{_inFrame};
  _time.unscaledDeltaTime = frameSeconds;
  _time.deltaTime = frameSeconds * _time.timeScale;
  _time.realTime += frameSeconds;
  _time.gameTime += _time.deltaTime;
  ++_time.frameCount;

  _scenes->ProcessRequests();
  RunPhase(FramePhase::Input);
  RunFirstFrames();

  _physicsAccumulator += _time.deltaTime;
  int steps = 0;
  while (_physicsAccumulator + 1e-9 >= Time::kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
    _physicsAccumulator -= Time::kPhysicsStep;
    _time.fixedTime += Time::kPhysicsStep;
    _time.inPhysicsStep = true;
    Tick(Component::kTickPhysics, [](Component& c) { c.OnPhysicsStep(); });
    RunPhase(FramePhase::PhysicsAgents);
    RunPhase(FramePhase::PhysicsTriggers);
    _time.inPhysicsStep = false;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) _physicsAccumulator = 0.0;

  Tick(Component::kTickEveryFrame, [](Component& c) { c.OnEveryFrame(); });
  _routines.ResumeAll();
  RunPhase(FramePhase::AfterRoutines);
  Tick(Component::kTickAfterFrame, [](Component& c) { c.OnAfterFrame(); });
  ProcessDestruction();
  RunPhase(FramePhase::EndOfFrame);
  _inFrame = false;
  if (_quitRequested) Quit();
}

template <class F>
void Engine::Tick(std::uint8_t flag, F call) {
  const std::size_t count = _ticking.size();  // components started during the pass tick next time
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = _ticking[i];
    if (!c || !c->Ticks(flag) || !c->IsActiveAndEnabled()) continue;
    call(*c);
    constexpr std::uint8_t kFrameTicks =
        Component::kTickEveryFrame | Component::kTickPhysics | Component::kTickAfterFrame;
    if ((c->_ticks & kFrameTicks) == 0) {
      _ticking[i] = nullptr;
      _tickingDirty = true;
    }
  }
  if (_tickingDirty) {
    std::erase(_ticking, nullptr);
    _tickingDirty = false;
  }
}

void Engine::RunFirstFrames() {
  if (_awaitingFirstFrame.empty()) return;
  auto pending = std::move(_awaitingFirstFrame);
  _awaitingFirstFrame.clear();
  std::vector<Component*> later;
  for (Component* c : pending) {
    if (!c || c->_started) continue;
    if (!c->IsActiveAndEnabled()) {
      later.push_back(c);  // disabled again before its first frame: it waits for its next enable
      continue;
    }
    c->_started = true;
    c->OnFirstFrame();
    _ticking.push_back(c);
  }
  for (Component* c : later)
    if (std::find(_awaitingFirstFrame.begin(), _awaitingFirstFrame.end(), c) ==
        _awaitingFirstFrame.end())
      _awaitingFirstFrame.push_back(c);
}

void Engine::Inject(SceneObject& root, Container& container) {
  std::vector<SceneObject*> objects;
  Preorder(root, objects);
  for (SceneObject* object : objects)
    for (Component* c : ComponentsOf(*object)) {
      if (c->_injected) continue;
      if (c->_injector) c->_injector(container, c->_injectSelf);
      c->_injected = true;
    }
}

void Engine::Activate(SceneObject& root) {
  std::vector<SceneObject*> objects;
  Preorder(root, objects);
  for (SceneObject* object : objects)
    for (Component* c : ComponentsOf(*object)) RefreshEnabled(*c);
}

void Engine::RefreshEnabled(Component& c) {
  SceneObject& object = *c._object;
  if (!object.Scene()->IsLoaded() || !c._injected) return;
  const bool objectLive = object.ActiveInHierarchy() && !object._destroying && !c._destroying;
  if (objectLive && !c._created) {
    c._created = true;
    c.OnCreated();
  }
  const bool shouldBeEnabled =
      c._enabled && object.ActiveInHierarchy() && !object._destroying && !c._destroying;
  if (shouldBeEnabled == c._isEnabledNow) return;
  c._isEnabledNow = shouldBeEnabled;
  if (shouldBeEnabled) {
    if (!c._started) _awaitingFirstFrame.push_back(&c);
    c.OnEnabled();
  } else {
    c.OnDisabled();
  }
}

void Engine::OnComponentAttached(Component& component) {
  Scene* scene = component._object->Scene();
  if (!component._injected) {
    if (component._injector) component._injector(scene->Container(), component._injectSelf);
    component._injected = true;
  }
  RefreshEnabled(component);
}

void Engine::OnComponentEnabledChanged(Component& component) { RefreshEnabled(component); }

void Engine::OnActiveChanged(SceneObject& object, bool wasActive) {
  const bool nowActive = object.ActiveInHierarchy();
  if (nowActive == wasActive) return;
  std::vector<SceneObject*> objects;
  Preorder(object, objects);
  if (nowActive) {
    for (SceneObject* o : objects)
      for (Component* c : ComponentsOf(*o)) RefreshEnabled(*c);
  } else {
    // Children first on the way out; their routines end with the object's activity.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      for (Component* c : ComponentsOf(**it)) {
        RefreshEnabled(*c);
        _routines.StopAllOf(c);
      }
  }
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->_destroying) return;
  _destroyObjects.push_back(object);
  object->_destroying = true;
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  component->_destroying = true;
  _destroyComponents.push_back(component);
}

void Engine::KeepAcrossScenes(SceneObject* object) {
  if (!object) return;
  if (object->Parent()) object->SetParent(nullptr, true);
  Scene& target = _scenes->PersistentScene();
  if (object->Scene() == &target) return;
  auto owned = object->Scene()->TakeRoot(object);
  std::vector<SceneObject*> objects;
  Preorder(*object, objects);
  for (SceneObject* o : objects) o->_scene = &target;
  target.AdoptRoot(std::move(owned));
}

void Engine::ProcessDestruction() {
  while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (Component* c : components) {
      if (c->_object->_destroying) continue;  // goes with its object below
      RefreshEnabled(*c);
      _routines.StopAllOf(c);
      if (c->_created) c->OnDestroyed();
      ReleaseComponent(*c);
      auto& list = c->_object->_components;
      std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    // Drop objects whose ancestor is destroyed too: they go with it. Decided for every object
    // before any goes, since destroying one frees its descendants.
    std::erase_if(objects, [](SceneObject* o) {
      for (SceneObject* p = o->Parent(); p; p = p->Parent())
        if (p->_destroying) return true;
      return false;
    });
    for (SceneObject* o : objects) DestroyNow(*o);
  }
}

void Engine::DestroyCallbacks(SceneObject& object) {
  object._destroying = true;
  for (const auto& child : object.Children()) DestroyCallbacks(*child);
  for (Component* c : ComponentsOf(object)) {
    c->_destroying = true;
    RefreshEnabled(*c);
    _routines.StopAllOf(c);
    if (c->_created) c->OnDestroyed();
  }
}

void Engine::DestroyNow(SceneObject& object) {
  DestroyCallbacks(object);
  std::vector<SceneObject*> objects;
  Preorder(object, objects);
  std::unordered_set<Component*> released;
  for (SceneObject* o : objects)
    for (const auto& c : o->Components()) released.insert(c.get());
  auto isReleased = [&released](Component* c) { return c && released.contains(c); };
  std::erase_if(_ticking, isReleased);
  std::erase_if(_awaitingFirstFrame, isReleased);
  std::erase_if(_destroyComponents, isReleased);
  std::erase_if(_destroyObjects, [&objects](SceneObject* o) {
    return std::find(objects.begin(), objects.end(), o) != objects.end();
  });
  if (SceneObject* parent = object.Parent()) {
    std::erase_if(parent->_children, [&object](const auto& c) { return c.get() == &object; });
  } else {
    object.Scene()->TakeRoot(&object);  // the returned owner deletes the object here
  }
}

void Engine::ReleaseComponent(Component& component) {
  Component* c = &component;
  std::replace(_ticking.begin(), _ticking.end(), c, static_cast<Component*>(nullptr));
  _tickingDirty = true;
  std::erase(_awaitingFirstFrame, c);
}

void Engine::Quit() {
  if (_quit) return;
  if (_inFrame) {
    _quitRequested = true;
    return;
  }
  for (Scene* scene : _scenes->AllScenes()) {
    std::vector<SceneObject*> objects;
    for (const auto& root : scene->Roots()) Preorder(*root, objects);
    for (SceneObject* o : objects)
      for (Component* c : ComponentsOf(*o))
        if (c->_created && !c->_destroying) c->OnApplicationQuit();
  }
  _scenes->CloseAll();
  _quit = true;
}

}  // namespace platform
