#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/data/object_pool.h"

namespace Rodizirezar::Core {

struct SceneExtensions {
  // Every root object of the scene (active or not), then, root by root, every active object
  // below it; each object once.
  static void GetAllSceneObjects(const platform::Scene& scene,
                                 std::vector<platform::SceneObject*>& out);
  static std::vector<platform::SceneObject*> GetAllSceneObjects(const platform::Scene& scene) {
    std::vector<platform::SceneObject*> out;
    GetAllSceneObjects(scene, out);
    return out;
  }
  // The first component of the type on a root or its active descendants, roots in order.
  template <class T>
  static T* FindObjectOfType(const platform::Scene& scene) {
    for (const auto& root : scene.Roots())
      if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
  }
};

struct PoolObjectExtensions {
  // Hands the object back to the engine's object pool (one the pool did not make is destroyed).
  static void Despawn(platform::SceneObject& object);
};

}  // namespace Rodizirezar::Core
