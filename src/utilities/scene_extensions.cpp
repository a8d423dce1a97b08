/*
 * Flattens a scene's object tree into a list of non-owning pointers, and passes objects back to
 * the engine's pool.
 */
#include "utilities/scene_extensions.h"

#include "platform/core/engine.h"

namespace Rodizirezar::Core {
namespace {

// Depth first, each parent before its children. An inactive child is skipped with its whole
// subtree, even if objects below it are active themselves.
void AddActiveBelow(const platform::SceneObject& object, std::vector<platform::SceneObject*>& out) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) continue;
    out.push_back(child.get());
    AddActiveBelow(*child, out);
  }
}

}  // namespace

void SceneExtensions::GetAllSceneObjects(const platform::Scene& scene,
                                         std::vector<platform::SceneObject*>& out) {
  out.clear();
  for (const auto& root : scene.Roots()) out.push_back(root.get());
  for (const auto& root : scene.Roots())
    if (root->ActiveSelf()) AddActiveBelow(*root, out);
}

void PoolObjectExtensions::Despawn(platform::SceneObject& object) {
  object.Engine().System<platform::ObjectPool>().Despawn(&object);
}

}  // namespace Rodizirezar::Core
