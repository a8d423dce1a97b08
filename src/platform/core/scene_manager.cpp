/*
 * Keeps the open scenes and opens and closes them on request. The asynchronous calls only queue a
 * request and hand back its operation; ProcessRequests later works through the queue in order, by
 * way of Load or Unload, and marks the operations done. LoadSceneNow goes straight to Load. A
 * scene joins the open list only after it is built, checked, bound and injected. The build list
 * has to be set first, since names and indexes are looked up in it.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>
#include <exception>

#include "platform/core/engine.h"
#include "platform/core/installer.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

// The persistent scene never passes through Load, so it is marked loaded here; without that,
// components attached in it would not be reported to the engine. Its index -1 matches no build
// list entry.
SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
  _persistent->_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) {
  _buildList = std::move(scenes);
}

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < _buildList.size(); ++i)
    if (_buildList[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  _requests.push_back({true, buildIndex, operation});
  return operation;
}

// An unknown name never reaches the queue: its operation comes back already done, with the error
// set, so a routine polling it does not wait. A bad index is found only when Load runs.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->error = "scene '" + name + "' is not in the build list";
    operation->isDone = true;
    LogError(operation->error);
    _engine.SetFatalError(operation->error);
    return operation;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  _requests.push_back({false, buildIndex, operation});
  return operation;
}

// An unknown name becomes -1, which no open scene has, so ProcessRequests reports it as not open.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(BuildIndexOf(name));
}

Result<Scene*> SceneManager::LoadSceneNow(const std::string& name) {
  const int index = BuildIndexOf(name);
  if (index < 0) return Fail("scene '" + name + "' is not in the build list");
  return Load(index);
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) return nullptr;
  return _open[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& scene : _open)
    if (scene->Name() == name) return scene.get();
  return nullptr;
}

// Only addresses are compared, so null or a scene outside the open list is refused without being
// dereferenced.
bool SceneManager::SetActiveScene(Scene* scene) {
  for (const auto& open : _open)
    if (open.get() == scene) {
      _active = scene;
      return true;
    }
  return false;
}

std::vector<Scene*> SceneManager::AllScenes() const {
  std::vector<Scene*> all{_persistent.get()};
  for (const auto& scene : _open) all.push_back(scene.get());
  return all;
}

void SceneManager::ProcessRequests() {
  // Requests made by callbacks of these loads wait for the next frame.
  auto requests = std::move(_requests);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  _requests.clear();
  for (auto& request : requests) {
    if (request.load) {
      if (Result<Scene*> loaded = Load(request.buildIndex); !loaded) {
        request.operation->error = loaded.Error();
        LogError(loaded.Error());
        _engine.SetFatalError(loaded.Error());
      }
    } else {
      Scene* target = nullptr;
      // The search runs to the end, so of several open scenes with the same build index the one
      // opened last is unloaded.
      for (const auto& scene : _open)
        if (scene->BuildIndex() == request.buildIndex) target = scene.get();
      if (target) {
        Unload(target);
      } else {
        request.operation->error =
            "cannot unload scene " + std::to_string(request.buildIndex) + ": it is not open";
        LogWarning(request.operation->error);
      }
    }
    // Set after failures too: callers must read the error to tell them from success.
    request.operation->progress = 1.0f;
    request.operation->isDone = true;
  }
}

Result<Scene*> SceneManager::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildListSize())
    return Fail("scene index " + std::to_string(buildIndex) + " is not in the build list");
  const SceneDefinition& definition = _buildList[static_cast<std::size_t>(buildIndex)];
  auto scene = std::make_unique<Scene>(_engine, definition.name, buildIndex);
  // The link is made only if the shared scene is already open, and the shared scene never becomes
  // its own parent.
  if (Scene* shared = GetSceneByName(_sharedScene); shared && definition.name != _sharedScene)
    scene->Container().SetParent(&shared->Container());
  // Nothing is created or enabled before the scene is whole: a failed one goes without callbacks.
  const std::string failed = "scene '" + definition.name + "' did not load: ";
  try {
    definition.build(*scene);
    if (auto check = _checks.find(buildIndex); check != _checks.end()) check->second(*scene);
  } catch (const std::exception& e) {
    return Fail(failed + e.what());
  }
  // All installers run before the first injection, so an object can receive what an installer
  // under a later root binds.
  for (const auto& root : scene->Roots())
    for (Installer* installer : root->GetComponentsInChildren<Installer>(true))
      if (Status bound = installer->InstallBindings(scene->Container()); !bound)
        return Fail(failed + bound.Error());
  for (const auto& root : scene->Roots())
    if (Status injected = _engine.Inject(*root, scene->Container()); !injected)
      return Fail(failed + injected.Error());
  Scene* raw = scene.get();
  _open.push_back(std::move(scene));
  if (!_active) _active = raw;
  // Set before activation, so that components added by callbacks during it are reported to the
  // engine.
  raw->_loaded = true;
  std::vector<SceneObject*> roots;
  for (const auto& root : raw->Roots()) roots.push_back(root.get());
  _engine.Activate(roots);
  return raw;
}

void SceneManager::Unload(Scene* scene) {
  std::vector<SceneObject*> roots;
  for (const auto& root : scene->Roots()) roots.push_back(root.get());
  _engine.DestroyNow(roots);
  scene->_loaded = false;
  // Scenes that fell back to this one's bindings must not reach its container once it is gone.
  for (const auto& open : _open)
    if (open->Container().Parent() == &scene->Container()) open->Container().SetParent(nullptr);
  auto it =
      std::find_if(_open.begin(), _open.end(), [scene](const auto& s) { return s.get() == scene; });
  if (_active == scene) _active = nullptr;
  _open.erase(it);
  // The earliest opened scene left takes over: with A, B and C open and A active, unloading A
  // makes B active.
  if (!_active && !_open.empty()) _active = _open.front().get();
}

// Scenes close newest first. The persistent scene loses its objects but stays itself, and requests
// still queued, including those made while closing, are dropped.
void SceneManager::CloseAll() {
  while (!_open.empty()) Unload(_open.back().get());
  std::vector<SceneObject*> roots;
  for (const auto& root : _persistent->Roots()) roots.push_back(root.get());
  _engine.DestroyNow(roots);
  _requests.clear();
}

}  // namespace platform
