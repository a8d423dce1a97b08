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
  Scene(platform::Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  platform::Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }
  platform::Engine& Engine() const { return *_engine; }
  platform::Container& Container() { return _container; }
  bool IsLoaded() const { return _loaded; }
  // The data file the scene was read from; empty for a scene built in code.
  const std::string& SourceFile() const { return _sourceFile; }

  SceneObject* CreateObject(std::string name);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
  // An object by its path from the scene root ("/Farm/Storage" or "Farm/Storage").
  SceneObject* Find(std::string_view path) const;

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneManager;
  friend class AssetLibrary;

  std::unique_ptr<SceneObject> TakeRoot(SceneObject* object);
  void AdoptRoot(std::unique_ptr<SceneObject> object);

  platform::Engine* _engine;
  std::string _name;
  std::string _sourceFile;
  int _buildIndex;
  platform::Container _container;
  std::vector<std::unique_ptr<SceneObject>> _roots;
  bool _loaded = false;
};

}  // namespace platform
