/*
 * Keeps a scene's root objects and finds objects by path from them. Ownership of a root leaves
 * through TakeRoot and comes back through AdoptRoot, which appends it as the last root.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace platform {

Scene::Scene(platform::Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name) {
  auto object = std::make_unique<SceneObject>(std::move(name), this);
  SceneObject* raw = object.get();
  _roots.push_back(std::move(object));
  return raw;
}

SceneObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Without a slash, find gives npos and substr(0, npos) is the whole path, so the matching root
  // itself is the answer.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : _roots) {
    if (root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // A root that lacks the rest of the path does not end the search, since a later root of the
    // same name may hold it.
    if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* object) {
  auto it = std::find_if(_roots.begin(), _roots.end(),
                         [object](const auto& r) { return r.get() == object; });
  if (it == _roots.end()) return nullptr;
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> object) { _roots.push_back(std::move(object)); }

}  // namespace platform
