#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/result.h"
#include "platform/data/settings_asset.h"

namespace platform {

class AssetLibrary;
class Engine;
class Scene;
class SceneObject;

// The mark of an object made by the object pool: which template it copies, the pose the copy
// was made with, and how many times it has been handed out.
class PooledObject : public Component {
 public:
  const std::string& TemplateName() const { return _templateName; }
  std::uint32_t Serial() const { return _serial; }
  bool InPool() const { return _inPool; }

 private:
  friend class ObjectPool;
  std::string _templateName;
  glm::vec3 _position{0.0f};
  glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _scale{1.0f};
  std::uint32_t _serial = 0;
  bool _inPool = false;
};

// A handle to a scene object that tells whether it is still the object it was taken of: one
// destroyed, handed back to the pool or handed out again by it reads as none.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(SceneObject* object);

  SceneObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // The object as taken, alive or not: only for comparing handles.
  SceneObject* Raw() const { return _object; }

 private:
  SceneObject* _object = nullptr;
  std::weak_ptr<void> _lifetime;
  const PooledObject* _mark = nullptr;
  std::uint32_t _serial = 0;
};

// Copies of templates that are handed out and back instead of made and destroyed. A copy handed
// back is hidden at once and moved to the root of its scene; it can be handed out again from the
// next frame on, so that what the frame still reads of it (its position, its children) stays as
// it was until then. Copies die with their scene; the pool forgets them then.
class ObjectPool {
 public:
  ObjectPool(Engine& engine, AssetLibrary& assets) : _engine(engine), _assets(assets) {}

  // A copy of the template in the scene under the parent (a root when null), with the
  // template's own local pose, active. Reuses a handed-back copy of that scene when there is
  // one. Fails as AssetLibrary::Instantiate does.
  Result<SceneObject*> Spawn(const TemplateRef& ref, Scene& scene, SceneObject* parent = nullptr);
  // Hands a pooled copy back; anything else is destroyed (at the end of the frame).
  void Despawn(SceneObject* object);
  // Makes copies ready to hand out, so that later spawns make none. Fails as Spawn does; the
  // copies made before the failure are ready all the same.
  Status Warm(const TemplateRef& ref, Scene& scene, int count);

  // Copies waiting to be handed out (those handed back this frame included).
  int FreeCount(const std::string& templateName) const;
  // Called at the end of every frame: copies handed back during it become free.
  void EndOfFrame();

 private:
  struct Entry {
    SceneObject* object;
    std::weak_ptr<void> lifetime;
  };
  SceneObject* TakeFree(const std::string& name, Scene& scene);

  Engine& _engine;
  AssetLibrary& _assets;
  std::unordered_map<std::string, std::vector<Entry>> _free;
  std::vector<Entry> _returned;  // handed back this frame
};

}  // namespace platform
