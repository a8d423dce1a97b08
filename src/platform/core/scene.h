#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/container.h"
#include "platform/core/scene_object.h"

namespace platform {

class Engine;

// One open scene: its root objects and its service container.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  Engine& engine() const { return *_engine; }
  Container& container() { return _container; }
  bool isLoaded() const { return _loaded; }

  SceneObject* CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
  // An object by its path from the scene root ("/Farm/Storage" or "Farm/Storage").
  SceneObject* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneManager;
  friend class AssetLibrary;

  std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
  void AdoptRoot(std::unique_ptr<SceneObject> object);

  Engine* _engine;
  std::string _name;
  int _buildIndex;
  Container _container;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  bool _loaded = false;
};

}  // namespace platform
