/*
 * Runs the frame loop and the life of scene objects and components. Step advances time, then goes
 * through scene requests, first frames, physics, every-frame callbacks, routines, after-frame
 * callbacks, destruction and saves in a fixed order. Activation, attachment, a changed flag and
 * destruction all lead to RefreshEnabled, which fires the created, enabled and disabled callbacks.
 * Destroy marks and queues; the freeing comes later in Step. Version counters tell when place
 * numbers and lookups are stale.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/assert.h"
#include "platform/core/life_changes.h"
#include "platform/core/type_name.h"

namespace platform {
namespace {

// A frame longer than this many physics steps (a stall) runs only this many, so that a slow
// frame cannot snowball into ever slower ones.
constexpr int kMaxPhysicsStepsPerFrame = 8;

void Preorder(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.Children()) Preorder(*child, out);
}

// A copy, as a callback run during the walk may add components to the object, which would
// invalidate iterators over the object's own list.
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

namespace {
std::uint64_t NextHierarchyVersion() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

// A new order version makes the place numbers stored on objects stale; FindLive renumbers when it
// next meets a stale one. Enabling or disabling a component moves no object, so it goes through
// LookupsChanged alone and keeps the numbers.
void Engine::HierarchyChanged() {
  ++_orderVersion;
  LookupsChanged();
}

void Engine::LookupsChanged() {
  _hierarchyVersion = NextHierarchyVersion();
  CountLifeChange();
}

Engine* Engine::Current() { return LiveEngines().empty() ? nullptr : LiveEngines().back(); }

Engine::Engine(PreferenceStore& prefs, const std::function<void(Engine&)>& addSystems)
    : _prefs(prefs), _scenes(std::make_unique<SceneManager>(*this)) {
  LiveEngines().push_back(this);
  HierarchyChanged();
  if (addSystems) {
    _addingSystems = true;
    addSystems(*this);
    _addingSystems = false;
  }
}

// Scenes go before the systems, so callbacks run while they close can still reach a system. The
// systems are then dropped one by one from the back, and the engine stays visible to Current until
// the end. After Quit the scenes are closed already.
Engine::~Engine() {
  if (!_quit) _scenes->CloseAll();
  _scenes.reset();
  while (!_systems.empty()) _systems.pop_back();
  std::erase(LiveEngines(), this);
}

void* Engine::FindSystem(std::type_index type) const {
  for (const SystemSlot& slot : _systems)
    if (slot.type == type) return slot.instance.get();
  return nullptr;
}

void* Engine::RequireSystem(const std::type_info& type) const {
  void* system = FindSystem(type);
  AMPFIELD_ASSERT(system, "Engine::System<" + Demangle(type) +
                              ">(): this engine has no such system; build the engine with it "
                              "(Engine(prefs, AddStandardSystems) for the usual set)");
  return system;
}

void Engine::CheckNewSystem(const std::type_info& type) const {
  AMPFIELD_ASSERT(_addingSystems, "Engine::AddSystem<" + Demangle(type) +
                                      ">(): systems are added by the function passed to the "
                                      "engine's constructor");
  AMPFIELD_ASSERT(!FindSystem(type),
                  "Engine::AddSystem<" + Demangle(type) + ">(): the engine has one already");
}

void Engine::AddPhaseCallback(FramePhase phase, std::function<void()> callback) {
  _phases[static_cast<std::size_t>(phase)].push_back(std::move(callback));
}

void Engine::RunPhase(FramePhase phase) {
  // By index, to the count at the start: a callback may add more (a deque keeps the running
  // one in place).
  auto& callbacks = _phases[static_cast<std::size_t>(phase)];
  const std::size_t count = callbacks.size();
  for (std::size_t i = 0; i < count; ++i) callbacks[i]();
}

template <class F>
void Engine::ForEachTickListOf(const Component& component, F f) {
  if (component.Ticks(Component::kTickPhysics)) f(_physicsTicks);
  if (component.Ticks(Component::kTickEveryFrame)) f(_everyFrameTicks);
  if (component.Ticks(Component::kTickAfterFrame)) f(_afterFrameTicks);
}

int Engine::TickingCount(std::uint8_t callback) const {
  int count = 0;
  if (callback & Component::kTickPhysics) count += _physicsTicks.Count();
  if (callback & Component::kTickEveryFrame) count += _everyFrameTicks.Count();
  if (callback & Component::kTickAfterFrame) count += _afterFrameTicks.Count();
  return count;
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
  RunPhysicsSteps();
  _everyFrameTicks.Walk([](Component& c) { c.OnEveryFrame(); });
  _routines.ResumeAll();
  RunPhase(FramePhase::AfterRoutines);
  _afterFrameTicks.Walk([](Component& c) { c.OnAfterFrame(); });
  ProcessDestruction();
  RunPhase(FramePhase::EndOfFrame);
  CommitSaves();
  // Cleared by hand although the scope does it too: Quit below merely repeats the request while a
  // frame is running, and the scope ends after that call.
  _inFrame = false;
  if (_quitRequested) Quit();
}

void Engine::CommitSaves() {
  if (_prefs.SaveRequested()) _prefs.Commit();
}

void Engine::RunPhysicsSteps() {
  // Time left over is carried: a frame of 2.5 steps runs 2 and leaves half a step for the next. A
  // frame of 10 steps runs 8 and drops the rest, so fixedTime then falls behind gameTime. The 1e-9
  // lets a sum that rounding left just under a step count as one.
  _physicsAccumulator += _time.deltaTime;
  int steps = 0;
  while (_physicsAccumulator + 1e-9 >= Time::kPhysicsStep && steps < kMaxPhysicsStepsPerFrame) {
    _physicsAccumulator -= Time::kPhysicsStep;
    _time.fixedTime += Time::kPhysicsStep;
    _time.inPhysicsStep = true;
    _physicsTicks.Walk([](Component& c) { c.OnPhysicsStep(); });
    RunPhase(FramePhase::PhysicsAgents);
    RunPhase(FramePhase::PhysicsTriggers);
    _time.inPhysicsStep = false;
    ++steps;
  }
  if (steps == kMaxPhysicsStepsPerFrame) _physicsAccumulator = 0.0;
}

void Engine::RunFirstFrames() {
  if (_awaitingFirstFrame.empty() && !_parkedWoke) return;
  // The queue is met in this order: those enabled during the last pass, the parked ones (enabled
  // and disabled again before their first frame, waiting for their next enable), then those
  // enabled since that pass. The parked ones are walked only when one was enabled again or a
  // new one joins ahead of them.
  std::vector<Component*>& pending = _firstFramePass;
  pending.swap(_awaitingFirstFrame);  // swapped, so that the lists keep their storage
  // Entries before split were enabled during the last pass. With 3 of those and 2 enabled since,
  // split is 3, and the parked ones are met between the two groups.
  const std::size_t split = std::min(_enabledDuringPass, pending.size());
  std::vector<Component*>& parkedAhead = _firstFrameLater;
  auto start = [this](Component* c) {
    c->_park = Component::Park::None;
    // Set before the callback: if that disables and enables the component again, RefreshEnabled
    // does not queue it a second time. The tick lists are joined right after, in time for this
    // frame's physics and every-frame walks.
    c->_started = true;
    c->OnFirstFrame();
    ForEachTickListOf(*c, [c](TickList& list) { list.Add(*c); });
  };
  for (std::size_t i = 0; i < split; ++i) {
    Component* c = pending[i];
    if (!c || c->_started) continue;
    if (c->IsActiveAndEnabled()) {
      start(c);
    } else if (c->_park != Component::Park::Ahead) {
      c->_park = Component::Park::Ahead;  // moves ahead of the parked ones, as it is met first
      parkedAhead.push_back(c);
    }
  }
  if (_parkedWoke || !parkedAhead.empty()) {
    _parkedWoke = false;
    for (Component* c : _parked) {
      if (c->_started || c->_park == Component::Park::Ahead) continue;  // gone, or moved ahead
      if (c->IsActiveAndEnabled()) {
        start(c);
      } else {
        parkedAhead.push_back(c);
      }
    }
    for (Component* c : parkedAhead) c->_park = Component::Park::Waiting;
    _parked.swap(parkedAhead);
    parkedAhead.clear();
  }
  for (std::size_t i = split; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (!c || c->_started) continue;
    if (c->IsActiveAndEnabled()) {
      start(c);
    } else if (c->_park == Component::Park::None) {
      c->_park = Component::Park::Waiting;
      _parked.push_back(c);
    }
  }
  pending.clear();
  // Components enabled by the callbacks above landed in the emptied queue. Their count puts them
  // ahead of the parked ones on the next frame.
  _enabledDuringPass = _awaitingFirstFrame.size();
}

// Stops at the first failure and names the object's place. Components injected before it stay so
// and are skipped, so a second call, once the missing service is bound, goes on from there.
Status Engine::Inject(SceneObject& root, Container& container) {
  std::vector<SceneObject*> objects;
  Preorder(root, objects);
  for (SceneObject* object : objects)
    for (Component* c : ComponentsOf(*object)) {
      if (c->_injected) continue;
      if (Status injected = c->Inject(container); !injected)
        return Fail(object->Place() + ": " + injected.Error());
    }
  return {};
}

// A component gets OnCreated and OnEnabled together, before the next one's turn, and a parent's
// components come before its children's.
void Engine::Activate(std::span<SceneObject* const> roots) {
  // All of them join the index before the first callback, which may look for any of them.
  std::vector<SceneObject*> objects;
  for (SceneObject* root : roots) Preorder(*root, objects);
  for (SceneObject* object : objects)
    for (const auto& c : object->Components()) Index(*c);
  // Each root's objects as they are when its turn comes: the callbacks before may change them.
  for (SceneObject* root : roots) {
    objects.clear();
    Preorder(*root, objects);
    for (SceneObject* object : objects)
      for (Component* c : ComponentsOf(*object)) RefreshEnabled(*c);
  }
}

void Engine::Activate(SceneObject& root) {
  SceneObject* const one[] = {&root};
  Activate(one);
}

// Filed under the dynamic type, so a search for a base class has to test every bucket, as FindLive
// does. Unindex reads the type from the component itself and must run before it is freed.
void Engine::Index(Component& component) {
  _liveByType[std::type_index(typeid(component))].push_back(&component);
}

void Engine::Unindex(Component& component) {
  const auto found = _liveByType.find(std::type_index(typeid(component)));
  if (found != _liveByType.end()) std::erase(found->second, &component);
}

// Numbers objects depth first without recursion. Children go on the stack in reverse, so the first
// comes off first: for A with children B and C, and D under B, the order is A 0, B 1, D 2, C 3.
// The count runs on from scene to scene.
void Engine::NumberObjects() const {
  std::uint32_t next = 0;
  std::vector<SceneObject*> stack;
  for (Scene* scene : _scenes->AllScenes()) {
    for (auto root = scene->Roots().rbegin(); root != scene->Roots().rend(); ++root)
      stack.push_back(root->get());
    while (!stack.empty()) {
      SceneObject* object = stack.back();
      stack.pop_back();
      object->_order = next++;
      object->_orderStamp = _orderVersion;
      for (auto child = object->_children.rbegin(); child != object->_children.rend(); ++child)
        stack.push_back(child->get());
    }
  }
}

// Collects by type, then sorts into hierarchy order, which the buckets do not keep. The filter is
// the object's activity, so a disabled component on an active object is found too.
std::vector<Component*> Engine::FindLive(TypeTest isWanted, bool includeInactive) const {
  std::vector<Component*> found;
  bool numbered = true;
  for (const auto& [type, components] : _liveByType) {
    // A bucket holds one exact type, so testing its first component answers for the rest.
    if (components.empty() || !isWanted(*components.front())) continue;
    for (Component* c : components) {
      if (c->_destroying || (!includeInactive && !c->_object->ActiveInHierarchy())) continue;
      found.push_back(c);
      numbered = numbered && c->_object->_orderStamp == _orderVersion;
    }
  }
  if (!numbered) NumberObjects();
  // An object outside the open scenes has no place: FindAll does not see it.
  std::erase_if(found, [this](Component* c) { return c->_object->_orderStamp != _orderVersion; });
  // By the object's place, then by the component's place on it.
  struct Place {
    std::uint32_t object;
    std::size_t onObject;
    Component* component;
  };
  std::vector<Place> places;
  places.reserve(found.size());
  for (Component* c : found) {
    const auto& own = c->_object->_components;
    const auto at =
        std::find_if(own.begin(), own.end(), [c](const auto& o) { return o.get() == c; });
    places.push_back({c->_object->_order, static_cast<std::size_t>(at - own.begin()), c});
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    return a.object != b.object ? a.object < b.object : a.onObject < b.onObject;
  });
  for (std::size_t i = 0; i < places.size(); ++i) found[i] = places[i].component;
  return found;
}

// Brings a component's callbacks in line with its flags; with nothing changed it does nothing.
// Until the scene is loaded and the component injected it returns at once, so OnCreated finds its
// services in place. OnCreated depends on the object's activity and not on the component's own
// flag.
void Engine::RefreshEnabled(Component& c) {
  SceneObject& object = *c._object;
  if (!object.Scene()->IsLoaded() || !c._injected) return;
  const bool objectLive = object.ActiveInHierarchy() && !object._destroying && !c._destroying;
  if (objectLive && !c._created) {
    c._created = true;
    c.OnCreated();
  }
  // Read from the flags afresh, as OnCreated may have disabled the component, hidden its object or
  // destroyed it.
  const bool shouldBeEnabled =
      c._enabled && object.ActiveInHierarchy() && !object._destroying && !c._destroying;
  if (shouldBeEnabled == c._isEnabledNow) return;
  // Stored before the callbacks, so that one that flips the flag again re-enters with the current
  // state and is handled as a further change.
  c._isEnabledNow = shouldBeEnabled;
  LookupsChanged();
  if (shouldBeEnabled) {
    if (!c._started) {
      // Queued ahead of OnEnabled, so a component comes before those its callback enables.
      _awaitingFirstFrame.push_back(&c);
      if (c._park != Component::Park::None) _parkedWoke = true;
    }
    c.OnEnabled();
  } else {
    c.OnDisabled();
  }
}

void Engine::OnComponentAttached(Component& component) {
  Index(component);
  Scene* scene = component._object->Scene();
  if (!component._injected) {
    const Status injected = component.Inject(scene->Container());
    AMPFIELD_ASSERT(injected, "bind what a component needs before adding it to a loaded scene: " +
                                  component._object->Place() + ": " + injected.Error());
  }
  RefreshEnabled(component);
}

void Engine::OnComponentEnabledChanged(Component& component) { RefreshEnabled(component); }

void Engine::OnActiveChanged(SceneObject& object, bool wasActive) {
  const bool nowActive = object.ActiveInHierarchy();
  if (nowActive == wasActive) return;
  // Lists kept from call to call, one pair per nesting level: a callback below may change an
  // object's activity again. Showing and hiding pooled objects then allocates nothing.
  if (_activationDepth == _activationLists.size()) _activationLists.emplace_back();
  ActivationLists& lists = _activationLists[_activationDepth];
  struct Nesting {
    std::size_t& depth;
    explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(_activationDepth);
  std::vector<SceneObject*>& objects = lists.objects;
  objects.clear();
  Preorder(object, objects);
  auto componentsOf = [&lists](const SceneObject& o) -> const std::vector<Component*>& {
    lists.components.clear();
    for (const auto& c : o.Components()) lists.components.push_back(c.get());
    return lists.components;
  };
  if (nowActive) {
    for (SceneObject* o : objects)
      for (Component* c : componentsOf(*o)) RefreshEnabled(*c);
  } else {
    // Children first on the way out; their routines end with the object's activity.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
      for (Component* c : componentsOf(**it)) {
        RefreshEnabled(*c);
        _routines.StopAllOf(c);
      }
  }
}

// Marks the object at once and leaves the freeing to ProcessDestruction. The mark turns a second
// call into a no-op, so an object is queued once. Descendants are marked later, in
// DestroyCallbacks.
void Engine::Destroy(SceneObject* object) {
  if (!object || object->_destroying) return;
  _destroyObjects.push_back(object);
  object->_destroying = true;
  CountLifeChange();
}

void Engine::Destroy(Component* component) {
  if (!component || component->_destroying) return;
  component->_destroying = true;
  CountLifeChange();
  _destroyComponents.push_back(component);
}

// The object has to be a root to change scenes, so a child is detached first. Between TakeRoot and
// AdoptRoot the local pointer owns it, and the scene pointer is rewritten on the whole subtree,
// not just on the object.
void Engine::KeepAcrossScenes(SceneObject* object) {
  if (!object) return;
  if (object->Parent()) object->SetParent(nullptr, true);
  Scene& target = _scenes->PersistentScene();
  if (object->Scene() == &target) return;
  auto owned = object->Scene()->TakeRoot(object);
  HierarchyChanged();
  std::vector<SceneObject*> objects;
  Preorder(*object, objects);
  for (SceneObject* o : objects) o->_scene = &target;
  target.AdoptRoot(std::move(owned));
}

void Engine::ProcessDestruction() {
  // Goes round again because OnDisabled and OnDestroyed may queue more. The queues are moved out
  // first, so such additions land in the emptied members and not in the list being walked.
  while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (Component* c : components) {
      if (c->_object->_destroying) continue;  // goes with its object below
      // The destroying mark is set, so this fires OnDisabled if the component was enabled. Further
      // down, the engine's lists let go of the pointer before the object's list frees it.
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
    DestroyNow(objects);
  }
}

// Descendants get their callbacks before the object's own components. A component whose OnCreated
// has not run gets no OnDestroyed.
void Engine::DestroyCallbacks(SceneObject& object) {
  object._destroying = true;
  CountLifeChange();
  for (const auto& child : object.Children()) DestroyCallbacks(*child);
  for (Component* c : ComponentsOf(object)) {
    c->_destroying = true;
    RefreshEnabled(*c);
    _routines.StopAllOf(c);
    if (c->_created) c->OnDestroyed();
  }
}

void Engine::DestroyNow(SceneObject& object) {
  SceneObject* const one[] = {&object};
  DestroyNow(one);
}

// No object given may lie below another one given, or its callbacks would run twice;
// ProcessDestruction filters for that. The callbacks run for the whole batch before the first
// object is freed, so they can still look at one another. The subtrees are collected afterwards,
// since callbacks can change them.
void Engine::DestroyNow(std::span<SceneObject* const> objects) {
  for (SceneObject* o : objects) DestroyCallbacks(*o);
  std::vector<SceneObject*> below;
  for (SceneObject* o : objects) Preorder(*o, below);
  std::unordered_set<const SceneObject*> gone(below.begin(), below.end());
  std::unordered_set<Component*> released;
  for (SceneObject* o : below)
    for (const auto& c : o->Components()) released.insert(c.get());
  auto isReleased = [&released](Component* c) { return c && released.contains(c); };
  for (TickList* list : {&_physicsTicks, &_everyFrameTicks, &_afterFrameTicks})
    list->RemoveIf(isReleased);
  std::unordered_set<std::type_index> releasedTypes;
  for (Component* c : released) releasedTypes.insert(std::type_index(typeid(*c)));
  for (const std::type_index& type : releasedTypes)
    if (const auto found = _liveByType.find(type); found != _liveByType.end())
      std::erase_if(found->second, isReleased);
  EraseAwaiting(isReleased);
  std::erase_if(_parked, isReleased);
  // The callbacks may have queued parts of these subtrees for destruction; left in the queues,
  // they would be read after they are freed.
  std::erase_if(_destroyComponents, isReleased);
  std::erase_if(_destroyObjects, [&gone](SceneObject* o) { return gone.contains(o); });

  // Each list of children or roots is cut once; the objects are freed afterwards, in the
  // order given, so that none is freed while a list is being cut.
  std::unordered_map<const SceneObject*, std::size_t> order;
  std::unordered_set<std::vector<std::unique_ptr<SceneObject>>*> lists;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SceneObject& o = *objects[i];
    order.emplace(&o, i);
    lists.insert(o.Parent() ? &o.Parent()->_children : &o.Scene()->_roots);
  }
  std::vector<std::unique_ptr<SceneObject>> freed(objects.size());
  for (auto* list : lists) {
    for (auto& owned : *list)
      if (const auto found = order.find(owned.get()); found != order.end())
        freed[found->second] = std::move(owned);
    std::erase(*list, nullptr);
  }
  for (auto& o : freed) o.reset();
}

void Engine::ReleaseComponent(Component& component) {
  Component* c = &component;
  Unindex(*c);
  if (c->_started) ForEachTickListOf(*c, [c](TickList& list) { list.Remove(*c); });
  EraseAwaiting([c](const Component* queued) { return queued == c; });
  std::erase(_parked, c);
}

template <class Pred>
void Engine::EraseAwaiting(Pred pred) {
  // Those enabled during the last pass keep their count, so the queue's order holds.
  const auto passEnd =
      _awaitingFirstFrame.begin() +
      static_cast<std::ptrdiff_t>(std::min(_enabledDuringPass, _awaitingFirstFrame.size()));
  // Counted before the erase, while positions still hold: with a count of 3 and 5 queued, erasing
  // the second and the fifth entry leaves 3 queued and a count of 2.
  _enabledDuringPass -= static_cast<std::size_t>(std::count_if(
      _awaitingFirstFrame.begin(), passEnd, [&pred](Component* c) { return c && pred(c); }));
  std::erase_if(_awaitingFirstFrame, [&pred](Component* c) { return c && pred(c); });
}

// Inside a frame the request waits for the end of Step, so this does not close scenes under a
// running callback. Otherwise OnApplicationQuit goes out in all scenes before the first one
// closes, and the commit comes last to take in saves requested while closing. Step and the
// destructor then see _quit and do not repeat the work.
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
  CommitSaves();
  _quit = true;
}

}  // namespace platform
