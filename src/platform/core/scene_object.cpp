/*
 * Implements the scene graph's objects: their tree, their active state, lookups by path and the
 * attaching of components. Each object is owned by its parent's child list or by its scene's
 * roots, and moving it hands that ownership over. Changes of activity and new components are
 * reported to the engine only once the scene is loaded; before that they are merely recorded, and
 * the scene's load activates everything together.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/life_changes.h"
#include "platform/core/scene.h"

namespace platform {

SceneObject::SceneObject(std::string name, platform::Scene* scene)
    : _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() {
  CountLifeChange();
  // Children before components, and components in reverse order of addition.
  _children.clear();
  while (!_components.empty()) _components.pop_back();
}

Engine& SceneObject::Engine() const { return _scene->Engine(); }

void SceneObject::SetName(std::string name) {
  _name = std::move(name);
  if (_scene) Engine().HierarchyChanged();  // lookups by name answer anew
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->_parent)
    if (!o->_active) return false;
  return true;
}

// The effective state is taken before the flag changes and passed on, because the engine could not
// work it out afterwards. Under an inactive parent it is false both before and after.
void SceneObject::SetActive(bool active) {
  if (_active == active) return;
  const bool was = ActiveInHierarchy();
  _active = active;
  if (_scene->IsLoaded()) Engine().OnActiveChanged(*this, was);
}

SceneObject* SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name), _scene);
  child->_parent = this;
  SceneObject* raw = child.get();
  _children.push_back(std::move(child));
  return raw;
}

namespace {
// This free function has no access to the private scene pointer, so the caller passes in a lambda
// that does the write.
void SetSceneRecursive(SceneObject& object, Scene* scene, void (*assign)(SceneObject&, Scene*)) {
  assign(object, scene);
  for (const auto& child : object.Children()) SetSceneRecursive(*child, scene, assign);
}
}  // namespace

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  for (SceneObject* p = newParent; p; p = p->_parent)
    if (p == this) return;  // would make a cycle
  // World values must be read while the old parent chain is still in place.
  const glm::vec3 worldPosition = _transform.Position();
  const glm::quat worldRotation = _transform.Rotation();
  const bool wasActive = ActiveInHierarchy();

  // Holds ownership between the two lists; erasing the list entry without moving it out first
  // would destroy this object.
  std::unique_ptr<SceneObject> self;
  if (_parent) {
    auto& siblings = _parent->_children;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    self = std::move(*it);
    siblings.erase(it);
  } else {
    self = _scene->TakeRoot(this);
  }

  platform::Scene* targetScene = newParent ? newParent->_scene : _scene;
  _parent = newParent;
  // The local values may stay the same while the chain above changes. With own version 9, old
  // parent 12 and new parent 5, the chain version would drop from 12 to 9; a fresh version keeps
  // it growing.
  _transform.Touch();
  if (targetScene != _scene)
    SetSceneRecursive(*this, targetScene, [](SceneObject& o, platform::Scene* s) { o._scene = s; });
  if (newParent) {
    newParent->_children.push_back(std::move(self));
  } else {
    _scene->AdoptRoot(std::move(self));
  }
  Engine().HierarchyChanged();
  // Under an unrotated, unscaled parent at (10,0,0), an object at world (12,0,0) gets local
  // (2,0,0). Scale is not compensated, so the world scale may change.
  if (worldPositionStays) {
    _transform.SetPosition(worldPosition);
    _transform.SetRotation(worldRotation);
  }
  if (_scene->IsLoaded() && wasActive != ActiveInHierarchy())
    Engine().OnActiveChanged(*this, wasActive);
}

int SceneObject::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->Roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

std::string SceneObject::Path() const {
  std::string path;
  for (const SceneObject* o = this; o; o = o->_parent) path = "/" + o->_name + path;
  return path;
}

std::string SceneObject::Place() const {
  if (!_scene) return Path();
  const std::string& file = _scene->SourceFile();
  return (file.empty() ? "scene '" + _scene->Name() + "'" : file) + ": " + Path();
}

// An empty path gives this object, and empty parts are skipped, so "A//B" equals "A/B". Among
// children of the same name only the first is followed; there is no going back to try the next.
SceneObject* SceneObject::FindChild(std::string_view relativePath) const {
  const SceneObject* current = this;
  while (!relativePath.empty() && current) {
    const auto slash = relativePath.find('/');
    const std::string_view part = relativePath.substr(0, slash);
    relativePath =
        slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    if (part.empty()) continue;
    const SceneObject* next = nullptr;
    for (const auto& child : current->_children)
      if (child->_name == part) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

// The component is linked and stored before the engine hears of it, since a live one is injected
// and enabled at once. For the same reason its injector must be set before this call.
void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->_object = this;
  _components.push_back(std::move(component));
  if (_scene->IsLoaded()) Engine().OnComponentAttached(*raw);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component, Injector injector,
                                     void* injectSelf) {
  Component* raw = component.get();
  raw->SetInjection(std::move(injector), injectSelf);
  Attach(std::move(component));
  return raw;
}

}  // namespace platform
