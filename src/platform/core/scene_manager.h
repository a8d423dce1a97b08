#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace platform {

class Engine;
class Scene;

// Fills a new scene with its objects and components. Throws on bad data; the scene is then
// dropped whole.
using SceneBuilder = std::function<void(Scene&)>;

struct SceneDefinition {
  std::string name;
  SceneBuilder build;
};

// What a scene of the build list must hold once built, such as the one component that runs it:
// throws on what the scene lacks, which then is refused like bad data.
using SceneCheck = std::function<void(const Scene&)>;

// The state of one asynchronous load or unload, polled by routines.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  std::string error;  // set when the load failed
};

// The build list and the open scenes. Loads and unloads are asynchronous: they are requested at
// any time and carried out at the start of the next frame, before any callback of that frame.
class SceneManager {
 public:
  explicit SceneManager(platform::Engine& engine);
  ~SceneManager();

  // The build list: index 0 first.
  void SetBuildList(std::vector<SceneDefinition> scenes);
  int BuildIndexOf(const std::string& name) const;
  int BuildListSize() const { return static_cast<int>(_buildList.size()); }

  // Every other scene's container falls back to this scene's bindings while it is open.
  void SetSharedScene(std::string name) { _sharedScene = std::move(name); }
  // Checks every load of that scene once it is built, before its installers run.
  void SetSceneCheck(int buildIndex, SceneCheck check) { _checks[buildIndex] = std::move(check); }

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  // Loads at once (outside the frame), for tests and tools; fails with what went wrong.
  Result<platform::Scene*> LoadSceneNow(const std::string& name);

  int SceneCount() const { return static_cast<int>(_open.size()); }
  platform::Scene* GetSceneAt(int index) const;
  platform::Scene* GetSceneByName(const std::string& name) const;
  platform::Scene* ActiveScene() const { return _active; }
  bool SetActiveScene(platform::Scene* scene);
  // The scene that holds objects marked to survive scene unloads; never in the open list.
  platform::Scene& PersistentScene() { return *_persistent; }

  // Runs the requests made since the last call; called by the frame loop.
  void ProcessRequests();
  // Closes every scene, for shutdown.
  void CloseAll();

  // Open scenes, persistent scene first.
  std::vector<Scene*> AllScenes() const;

 private:
  struct Request {
    bool load;
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
  };
  Result<Scene*> Load(int buildIndex);
  void Unload(Scene* scene);

  platform::Engine& _engine;
  std::vector<SceneDefinition> _buildList;
  std::vector<std::unique_ptr<Scene>> _open;
  std::unique_ptr<Scene> _persistent;
  Scene* _active = nullptr;
  std::string _sharedScene;
  std::map<int, SceneCheck> _checks;  // by build index
  std::vector<Request> _requests;
};

}  // namespace platform
