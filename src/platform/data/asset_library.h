#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/core/scene_manager.h"
#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"

namespace platform {

class Engine;

// The data folder: scenes (scenes/*.json and the build list scenes/build_list.json), templates
// (templates/*.json) cloned at run time, and settings assets (settings/*.json), read through one
// loader. Every failure is a DataError that names the file, the object path and the field, and a
// failed scene load leaves nothing of that scene behind.
class AssetLibrary {
 public:
  explicit AssetLibrary(platform::Engine& engine) : _engine(engine) {}

  void Configure(std::filesystem::path root, const TypeRegistry* registry);
  const std::filesystem::path& Root() const { return _root; }
  const TypeRegistry& Registry() const { return *_registry; }

  // The build list read from scenes/build_list.json, each entry loading scenes/<name>.json.
  std::vector<SceneDefinition> BuildList();
  // The names in a data folder's build list, in order. Throws DataError.
  static std::vector<std::string> BuildListNames(const std::filesystem::path& root);
  // Fills a scene from a scene file, then runs the checks of every type that checks the loaded
  // scene as a whole. Throws DataError.
  void LoadScene(platform::Scene& scene, const std::string& sceneName);

  // A settings asset by name, read on first use and kept. It must be of the expected type, or,
  // when `accepts` is given, one it accepts (a type derived from the expected one).
  SettingsAsset& Settings(const std::string& name, const std::type_info& expected,
                          const DataLocation& where,
                          const std::function<bool(const SettingsAsset&)>& accepts = {});
  template <class T>
  T& Settings(const std::string& name) {
    return static_cast<T&>(
        Settings(name, typeid(T), DataLocation{"settings/" + name + ".json", "", ""}));
  }

  // Checks that a template exists and is well formed (read once and kept). Throws DataError.
  const nlohmann::json& Template(const std::string& name);
  // Clones a template into a scene, under a parent (or as a root when null), injected by the
  // scene's container and enabled at once in a loaded scene. Fails, leaving nothing in the
  // scene, for a bad template and for a service the scene does not bind.
  Result<SceneObject*> Instantiate(const TemplateRef& ref, platform::Scene& scene,
                                   SceneObject* parent = nullptr);

  // The JSON form of an object with its components and children, as scene files hold it.
  nlohmann::json Save(const SceneObject& object) const;

 private:
  nlohmann::json ReadJson(const std::filesystem::path& relative, const std::string& shownName);
  SceneObject* Build(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                     LoadContext& ctx, const std::string& file, const std::string& parentPath);

  Engine& _engine;
  std::filesystem::path _root;
  const TypeRegistry* _registry = nullptr;
  std::map<std::string, std::unique_ptr<SettingsAsset>> _settings;
  std::map<std::string, nlohmann::json> _templates;
  // The templates whose objects are being built, outermost first: one that appears inside itself
  // would be built without end.
  std::vector<std::string> _expanding;
  struct Expanding {
    Expanding(std::vector<std::string>& stack, const std::string& name) : stack(stack) {
      stack.push_back(name);
    }
    ~Expanding() { stack.pop_back(); }
    std::vector<std::string>& stack;
  };
};

}  // namespace platform
