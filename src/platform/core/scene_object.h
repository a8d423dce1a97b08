#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/container.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

// An object of the scene graph: a name, an active flag, a parent, ordered children, a transform
// and components. It owns its children and its components.
class SceneObject {
 public:
  SceneObject(std::string name, platform::Scene* scene);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& Name() const { return _name; }
  void SetName(std::string name);
  // A label that other code recognises the object by ("Player"); empty by default.
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  // The layer the object is in, 0 to 31, for layer-mask tests; 0 by default.
  static constexpr int kLayerCount = 32;
  int Layer() const { return _layer; }
  // A value outside 0..31 is refused and the layer stays as it was.
  void SetLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) _layer = layer;
  }
  platform::Transform& Transform() { return _transform; }
  const platform::Transform& Transform() const { return _transform; }
  platform::Scene* Scene() const { return _scene; }
  platform::Engine& Engine() const;

  bool ActiveSelf() const { return _active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  SceneObject* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return _children; }
  SceneObject* CreateChild(std::string name);
  // Moves this object under another (or to the root of its scene when null), keeping its world
  // position and rotation when worldPositionStays.
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  int SiblingIndex() const;

  // "/Root/Child/Grandchild".
  std::string Path() const;
  // Where the object comes from, for messages: "scenes/Farm.json: /Root/Child" (the scene's name
  // for a scene built in code).
  std::string Place() const;
  // A descendant by a path relative to this object ("Child/Grandchild").
  SceneObject* FindChild(std::string_view relativePath) const;

  // Adds a component; on a live object it is injected, created and enabled at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = MakeComponent<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->SetInjection(MakeInjector<T>(), raw);
    Attach(std::move(component));
    return raw;
  }
  // The same for a type injected through a method not named Construct (`&T::Costruct`), the
  // one its registration passes.
  template <class T, class C, class... Services>
  T* AddComponentInjectedBy(void (C::*inject)(Services*...)) {
    auto component = MakeComponent<T>();
    T* raw = component.get();
    raw->SetInjection(MakeInjector<T>(inject), raw);
    Attach(std::move(component));
    return raw;
  }
  // Takes a component made elsewhere (by MakeComponent, for the data loader), with its injector.
  Component* AddComponent(std::unique_ptr<Component> component, Injector injector,
                          void* injectSelf);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->_destroying) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->_destroying) out.push_back(found);
    return out;
  }
  // This object first, then its descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : _children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
      if (T* found = o->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

  bool IsBeingDestroyed() const { return _destroying; }
  std::weak_ptr<void> Lifetime() const { return _lifetime; }

 private:
  friend class Engine;
  friend class Scene;
  friend class AssetLibrary;

  void Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : _components)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->_destroying) out.push_back(found);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  std::string _name;
  std::string _tag;
  int _layer = 0;
  platform::Scene* _scene;
  SceneObject* _parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  platform::Transform _transform{*this};
  std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
  bool _active = true;
  bool _destroying = false;
  // The object's place among those of the open scenes, valid while _orderStamp is the engine's
  // order version (for the engine's FindAll).
  std::uint32_t _order = 0;
  std::uint64_t _orderStamp = 0;
};

}  // namespace platform
