/*
 * Turns JSON files under a root folder into scenes, object trees and settings assets, and writes
 * object trees back to JSON. Build is the centre: LoadScene, Template and Instantiate call it to
 * create objects recursively, and it calls itself for children and for nested templates.
 * References are collected in a LoadContext and resolved once the tree they belong to exists.
 * Templates and settings are cached by name after their first use, and bad data is reported as a
 * DataError that says where it is. Configure must come before any load.
 */
#include "platform/data/asset_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// A closed list: Build refuses any other key, so a misspelled field is an error and not silently
// ignored.
const std::set<std::string> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

// Deeper data is refused before parsing: copying and freeing a parsed value recurse once per
// level, and no scene, template or settings file comes near this.
constexpr int kMaxJsonDepth = 128;

// The deepest nesting of lists and objects in JSON text, brackets inside texts not counted.
int NestingDepth(const std::string& text) {
  // Counts brackets outside texts: {"a":[1]} gives 2, while ["[["] gives 1 because the inner
  // brackets are text. A backslash shields the next character, so an escaped quote does not end
  // the text.
  int depth = 0, deepest = 0;
  bool inText = false, escaped = false;
  for (const char c : text) {
    if (inText) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inText = false;
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The shown name, not the full path, starts each message. Missing files, too deep nesting and
// parse errors all come out as DataError, so callers have one type to catch.
nlohmann::json ReadDataJson(const std::filesystem::path& root, const std::filesystem::path& relative,
                            const std::string& shownName) {
  const std::filesystem::path path = root / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(shownName + ": the file is missing (looked for " + path.string() + ")");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  if (NestingDepth(content) > kMaxJsonDepth)
    throw DataError(shownName + ": not valid data: lists and objects nest deeper than " +
                    std::to_string(kMaxJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(content);
  } catch (const nlohmann::json::exception& e) {  // syntax errors and numbers out of range
    throw DataError(shownName + ": not valid JSON: " + e.what());
  }
}

}  // namespace

// Both caches are emptied because their content was read under the previous root and registry. The
// registry is kept as a plain pointer and must stay alive while the library is used.
void AssetLibrary::Configure(std::filesystem::path root, const TypeRegistry* registry) {
  _root = std::move(root);
  _registry = registry;
  _settings.clear();
  _templates.clear();
}

nlohmann::json AssetLibrary::ReadJson(const std::filesystem::path& relative,
                                      const std::string& shownName) {
  return ReadDataJson(_root, relative, shownName);
}

// Needs only the root, neither the registry nor an earlier Configure. The order of the names
// becomes the build index.
std::vector<std::string> AssetLibrary::BuildListNames(const std::filesystem::path& root) {
  const std::string file = "scenes/build_list.json";
  nlohmann::json list = ReadDataJson(root, file, file);
  if (!list.is_array() || list.empty()) throw DataError(file + ": expected a list of scene names");
  std::vector<std::string> names;
  for (const auto& entry : list) {
    if (!entry.is_string())
      throw DataError(file + ": expected a scene name, found " + entry.dump());
    names.push_back(entry.get<std::string>());
  }
  return names;
}

// Only the names are read here; a scene's own file is read each time its builder runs. The
// builders hold this library's address, so it must outlive them.
std::vector<SceneDefinition> AssetLibrary::BuildList() {
  std::vector<SceneDefinition> out;
  for (const std::string& name : BuildListNames(_root))
    out.push_back({name, [this, name](Scene& scene) { LoadScene(scene, name); }});
  return out;
}

void AssetLibrary::LoadScene(Scene& scene, const std::string& sceneName) {
  const std::string file = "scenes/" + sceneName + ".json";
  nlohmann::json json = ReadJson(file, file);
  if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array())
    throw DataError(file + ": expected an object with a list \"objects\"");
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "objects") throw DataError(file + ": " + it.key() + ": unknown field");
  scene._sourceFile = file;
  LoadContext ctx(*_registry, this, file);
  ctx.scene = &scene;
  for (const auto& object : json["objects"]) Build(object, scene, nullptr, ctx, file, "");
  // Resolved only after the last object is built, because a reference may point to an object
  // further down the file.
  ctx.ResolveAll();
  CheckLoadedScene(scene, *_registry);
}

// Creates one object with its components and children and returns it. With a template, the
// template's tree is built first and this entry's fields are then laid over it. On an error it
// throws and leaves what was made so far to the caller, which drops the whole scene.
SceneObject* AssetLibrary::Build(const nlohmann::json& json, Scene& scene, SceneObject* parent,
                                 LoadContext& ctx, const std::string& file,
                                 const std::string& parentPath) {
  // Until the name is known the object is shown as "?", for example "/Farm/?".
  DataLocation where{file, parentPath + "/?", ""};
  if (!json.is_object()) ThrowDataError(where, "expected an object, found " + json.dump());
  if (!json.contains("name") || !json["name"].is_string())
    ThrowDataError(where, "an object needs a \"name\"");
  const std::string name = json["name"].get<std::string>();
  where.objectPath = parentPath + "/" + name;
  for (auto it = json.begin(); it != json.end(); ++it)
    if (!kObjectKeys.contains(it.key())) {
      where.field = it.key();
      ThrowDataError(where, "unknown field");
    }

  SceneObject* object = nullptr;
  if (json.contains("template")) {
    where.field = "template";
    if (!json["template"].is_string()) ThrowDataError(where, "expected a template name");
    const std::string templateName = json["template"].get<std::string>();
    // Holds the names of the templates now being expanded, so a cycle through several is caught
    // too: if A contains B and B contains A, the second A is refused.
    if (std::find(_expanding.begin(), _expanding.end(), templateName) != _expanding.end())
      ThrowDataError(where, "the template '" + templateName + "' includes itself");
    const nlohmann::json* body = nullptr;
    try {
      body = &Template(templateName);
    } catch (const DataError& e) {
      // Thrown again with the place that asked for the template, so the message leads to the
      // object using it.
      ThrowDataError(where, e.what());
    }
    const Expanding expanding(_expanding, templateName);
    // The template's own references stay relative to its root.
    LoadContext inner(*_registry, this, "templates/" + templateName + ".json");
    inner.scene = &scene;
    // The body goes under the same parent, but with the template's own file and context, so errors
    // inside it name the template's file.
    object = Build(*body, scene, parent, inner, inner.file, parentPath);
    inner.root = object;
    inner.ResolveAll();
    // The instance's name replaces the one the template gave its root.
    object->SetName(name);
  } else {
    object = parent ? parent->CreateChild(name) : scene.CreateObject(name);
  }

  // A missing key leaves the value alone. Each value starts as the object's current one, so a
  // template with layer 3 keeps it when the instance names no layer.
  auto readField = [&](const char* key, auto& value) {
    if (!json.contains(key)) return;
    DataLocation at = where;
    at.field = key;
    ReadValue(json[key], value, ctx, at);
  };
  std::string tag = object->Tag();
  readField("tag", tag);
  object->SetTag(std::move(tag));
  int layer = object->Layer();
  readField("layer", layer);
  // Checked here because SetLayer ignores a value out of range without a word.
  if (layer < 0 || layer >= SceneObject::kLayerCount) {
    DataLocation at = where;
    at.field = "layer";
    ThrowDataError(at, "expected a layer from 0 to 31, found " + std::to_string(layer));
  }
  object->SetLayer(layer);
  bool active = object->ActiveSelf();
  readField("active", active);
  // Written directly and not through SetActive, so no change of activity is reported for a
  // half-built object.
  object->_active = active;
  glm::vec3 position = object->Transform().LocalPosition(),
            scale = object->Transform().LocalScale();
  glm::quat rotation = object->Transform().LocalRotation();
  readField("position", position);
  readField("rotation", rotation);
  readField("scale", scale);
  object->Transform().SetLocalPosition(position);
  object->Transform().SetLocalRotation(rotation);
  object->Transform().SetLocalScale(scale);

  if (json.contains("components")) {
    const auto& components = json["components"];
    where.field = "components";
    if (!components.is_array()) ThrowDataError(where, "expected a list of components");
    for (const auto& entry : components) {
      DataLocation at{file, where.objectPath, ""};
      if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        ThrowDataError(at, "a component needs a \"type\"");
      const std::string typeName = entry["type"].get<std::string>();
      const TypeRegistry::ComponentType* type = _registry->FindComponent(typeName);
      if (!type) ThrowDataError(at, "unknown component type '" + typeName + "'");
      at.field = typeName;
      // A template instance may adjust the fields of a component its template already has.
      Component* component = nullptr;
      // The last component of that type wins if the template has several.
      for (const auto& existing : object->Components())
        if (_registry->NameOf(*existing) == typeName) component = existing.get();
      // Without a template each entry makes a new component, so the same type may be listed twice.
      // In an instance, a second entry of a type adjusts the component that the first one found or
      // made.
      if (!component || !json.contains("template")) {
        auto made = type->create();
        // Taken before the move, while the component is still at hand. The injector needs the
        // address of the concrete type, which can differ from that of its Component base.
        void* self = type->self(*made);
        component = object->AddComponent(std::move(made), type->inject, self);
      }
      if (entry.contains("enabled")) {
        bool enabled = true;
        DataLocation enabledAt = at;
        enabledAt.field += ".enabled";
        ReadValue(entry["enabled"], enabled, ctx, enabledAt);
        component->_enabled = enabled;
      }
      JsonFieldReader reader(entry, ctx, at, {"type", "enabled"});
      type->read(*component, reader);
    }
  }
  if (json.contains("children")) {
    where.field = "children";
    if (!json["children"].is_array()) ThrowDataError(where, "expected a list of objects");
    // Children listed by an instance come after those its template created.
    for (const auto& child : json["children"])
      Build(child, scene, object, ctx, file, where.objectPath);
  }
  return object;
}

// Reads the asset on first use and then returns the same shared object. The type check below runs
// on each call, since a cached asset may be asked for as a different type.
SettingsAsset& AssetLibrary::Settings(const std::string& name, const std::type_info& expected,
                                      const DataLocation& where,
                                      const std::function<bool(const SettingsAsset&)>& accepts) {
  auto it = _settings.find(name);
  if (it == _settings.end()) {
    const std::string file = "settings/" + name + ".json";
    nlohmann::json json;
    try {
      // A file that cannot be read is reported at the reference to it; faults in its content are
      // reported at the settings file itself.
      json = ReadJson(file, file);
    } catch (const DataError& e) {
      ThrowDataError(where, e.what());
    }
    DataLocation at{file, "", ""};
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
      ThrowDataError(at, "a settings asset needs a \"type\"");
    const TypeRegistry::SettingsType* type =
        _registry->FindSettings(json["type"].get<std::string>());
    if (!type)
      ThrowDataError(at, "unknown settings type '" + json["type"].get<std::string>() + "'");
    auto asset = type->create();
    asset->assetName = name;
    LoadContext ctx(*_registry, this, file);
    JsonFieldReader reader(json, ctx, at, {"type"});
    type->read(*asset, reader);
    ctx.ResolveAll();
    // Stored only after its fields are read and its references resolved, so a failed asset leaves
    // no entry and the next request reads the file again.
    it = _settings.emplace(name, std::move(asset)).first;
  }
  SettingsAsset& asset = *it->second;
  // With no accepts function the type must match exactly; an asset of a derived type is refused.
  if (accepts ? !accepts(asset) : std::type_index(typeid(asset)) != std::type_index(expected)) {
    const std::string wanted = _registry->SettingsNameOf(expected);
    ThrowDataError(where, "the settings asset '" + name + "' is not a " +
                              (wanted.empty() ? "fitting asset" : wanted));
  }
  return asset;
}

// Returns the cached JSON body, not objects: each use builds its own tree from it. On first use
// the body is built once in a scene that is thrown away, so a faulty template fails here.
const nlohmann::json& AssetLibrary::Template(const std::string& name) {
  auto it = _templates.find(name);
  if (it != _templates.end()) return it->second;
  const std::string file = "templates/" + name + ".json";
  nlohmann::json json = ReadJson(file, file);
  if (!json.is_object()) throw DataError(file + ": expected one object");
  // A trial build in a scratch scene checks the whole template once.
  Scene scratch(_engine, "template check", -1);
  LoadContext ctx(*_registry, this, file);
  ctx.scene = &scratch;
  _templates.emplace(name, json);  // a reference to itself (not an object made from it) is fine
  const Expanding expanding(_expanding, name);
  try {
    SceneObject* root = Build(json, scratch, nullptr, ctx, file, "");
    ctx.root = root;
    ctx.ResolveAll();
  } catch (...) {
    // Without this, the next call would find the entry and return a body that failed its check.
    _templates.erase(name);
    throw;
  }
  return _templates[name];
}

// Returns the new root, live if the scene is loaded. Bad data and failed injection come back as a
// failed Result; exceptions other than DataError pass through.
Result<SceneObject*> AssetLibrary::Instantiate(const TemplateRef& ref, Scene& scene,
                                               SceneObject* parent) {
  // Built apart, then moved into place, so that a failure leaves nothing in the scene.
  Scene staging(_engine, scene.Name(), scene.BuildIndex());
  SceneObject* root = nullptr;
  try {
    // On first use this does the trial build, so the template is built twice then and once on
    // later calls.
    const nlohmann::json& json = Template(ref.name);
    const std::string file = "templates/" + ref.name + ".json";
    const Expanding expanding(_expanding, ref.name);
    LoadContext stagingCtx(*_registry, this, file);
    stagingCtx.scene = &scene;
    root = Build(json, staging, nullptr, stagingCtx, file, "");
    stagingCtx.root = root;
    stagingCtx.ResolveAll();
  } catch (const DataError& e) {
    return Fail(e.what());
  }
  // The staging scene ends with this function, so the tree is taken out and each object in it is
  // pointed at the target scene before that scene adopts it.
  auto owned = staging.TakeRoot(root);
  std::vector<SceneObject*> stack{root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->_scene = &scene;
    for (const auto& child : o->Children()) stack.push_back(child.get());
  }
  scene.AdoptRoot(std::move(owned));
  // World position is not kept: the template's local values apply relative to the new parent.
  if (parent) root->SetParent(parent, false);
  // In a scene still loading, injection and activation are left to the scene's own load, which
  // does both for all its roots.
  if (!scene.IsLoaded()) return root;
  if (Status injected = _engine.Inject(*root, scene.Container()); !injected) {
    // Nothing of it was created or enabled yet: it goes without callbacks.
    auto& siblings = root->Parent() ? root->Parent()->_children : scene._roots;
    std::erase_if(siblings, [root](const auto& o) { return o.get() == root; });
    _engine.HierarchyChanged();
    return Fail(injected.Error());
  }
  _engine.Activate(*root);
  return root;
}

// Writes the object and its descendants in the layout Build reads. Tag, layer and active are left
// out at their defaults, so an untagged active object on layer 0 has none of the three, while
// position, rotation and scale are always written. What came from a template is written out in
// full, with no mention of the template.
nlohmann::json AssetLibrary::Save(const SceneObject& object) const {
  nlohmann::json json;
  json["name"] = object.Name();
  if (!object.Tag().empty()) json["tag"] = object.Tag();
  if (object.Layer() != 0) json["layer"] = object.Layer();
  // The object's own flag is saved, not the effective one, so an inactive parent does not mark its
  // children inactive.
  if (!object.ActiveSelf()) json["active"] = false;
  JsonFieldWriter writer(_registry);
  json["position"] = writer.Write(object.Transform().LocalPosition());
  json["rotation"] = writer.Write(object.Transform().LocalRotation());
  json["scale"] = writer.Write(object.Transform().LocalScale());
  nlohmann::json components = nlohmann::json::array();
  for (const auto& component : object.Components()) {
    const std::string typeName = _registry->NameOf(*component);
    const TypeRegistry::ComponentType* type = _registry->FindComponent(typeName);
    if (!type) continue;  // engine-made components that data does not name
    JsonFieldWriter fields(_registry);
    type->write(*component, fields);
    nlohmann::json entry = fields.json;
    // Set after the fields are copied, so the registered type name holds even if a field is also
    // called "type".
    entry["type"] = typeName;
    if (!component->Enabled()) entry["enabled"] = false;
    components.push_back(entry);
  }
  if (!components.empty()) json["components"] = components;
  nlohmann::json children = nlohmann::json::array();
  for (const auto& child : object.Children()) children.push_back(Save(*child));
  if (!children.empty()) json["children"] = children;
  return json;
}

}  // namespace platform
