/*
 * Turns references written in JSON data into pointers, and component pointers back into reference
 * text. Object and component references wait as fixups in the LoadContext until ResolveAll runs
 * them through FindObject and FindComponent, so data may name objects created later. Settings and
 * template names go to the asset library while the field is still being read. CheckLoadedScene
 * comes after all this, since its checks look at resolved references.
 */
#include "platform/data/reflection.h"

#include "platform/core/scene.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"

namespace platform {

void JsonFieldReader::CheckUnknownKeys() const {
  for (auto it = _json.begin(); it != _json.end(); ++it) {
    if (_declared.contains(it.key()) || _ignored.contains(it.key())) continue;
    // Nested keys carry their parent's field: an unknown "x" inside "stats" is reported as
    // "stats.x".
    DataLocation where = _where;
    where.field += where.field.empty() ? it.key() : "." + it.key();
    ThrowDataError(where, "unknown field");
  }
}

void LoadContext::ResolveAll() {
  // Fixups may not add fixups, but run by index to be safe if one does.
  for (std::size_t i = 0; i < _fixups.size(); ++i) _fixups[i]();
  _fixups.clear();
  // Emptied before the checks run, so a throw at the first unset reference leaves none queued.
  auto required = std::move(_required);
  _required.clear();
  for (const RequiredCheck& check : required)
    if (!check.isSet()) ThrowDataError(check.where, kMissingReference);
}

namespace {
SceneObject* LookUp(const LoadContext& ctx, const std::string& path) {
  if (path == ".") return ctx.root;
  // "./Arm/Hand" asks the root for "Arm/Hand"; with no root the result is null, which the callers
  // report.
  if (path.rfind("./", 0) == 0) return ctx.root ? ctx.root->FindChild(path.substr(2)) : nullptr;
  return ctx.scene ? ctx.scene->Find(path) : nullptr;
}
}  // namespace

SceneObject* LoadContext::FindObject(const std::string& path, const DataLocation& where) const {
  SceneObject* found = LookUp(*this, path);
  if (!found) ThrowDataError(where, "the reference '" + path + "' names no object");
  return found;
}

Component* LoadContext::FindComponent(const std::string& reference, const DataLocation& where,
                                      const std::function<bool(Component*)>& accepts) const {
  // "/A/B#Door" splits into "/A/B" and "Door". Without '#', substr takes the whole text and any
  // type name passes.
  const auto hash = reference.find('#');
  const std::string path = reference.substr(0, hash);
  const std::string typeName =
      hash == std::string::npos ? std::string() : reference.substr(hash + 1);
  SceneObject* object = LookUp(*this, path);
  if (!object) ThrowDataError(where, "the reference '" + reference + "' names no object");
  // The first match in component order wins.
  for (const auto& component : object->Components()) {
    if (!typeName.empty() && registry.NameOf(*component) != typeName) continue;
    if (accepts(component.get())) return component.get();
  }
  ThrowDataError(where,
                 "the reference '" + reference + "' names no component of the expected type");
}

SettingsAsset* ResolveSettings(LoadContext& ctx, const std::string& name,
                               const std::type_info& type, const DataLocation& where,
                               const std::function<bool(const SettingsAsset&)>& accepts) {
  if (!ctx.assets) ThrowDataError(where, "settings asset '" + name + "' cannot be read here");
  return &ctx.assets->Settings(name, type, where, accepts);
}

void CheckTemplate(LoadContext& ctx, const std::string& name, const DataLocation& where) {
  // Without a library, as in FromJsonText, the name is accepted unchecked, whereas ResolveSettings
  // throws.
  if (!ctx.assets) return;
  try {
    // Called only for its exception, which is rethrown with the place of the referring field.
    ctx.assets->Template(name);
  } catch (const DataError& e) {
    ThrowDataError(where, std::string("the template '") + name + "' cannot be used: " + e.what());
  }
}

std::string ComponentReference(const TypeRegistry* registry, const Component& component) {
  std::string out = component.Object().Path();
  const std::string name = registry ? registry->NameOf(component) : std::string();
  if (!name.empty()) out += "#" + name;
  return out;
}

void CheckLoadedScene(const Scene& scene, const TypeRegistry& registry) {
  for (const auto& root : scene.Roots())
    for (const Component* component : root->GetComponentsInChildren<Component>(true)) {
      // checkLoaded is empty for types without CheckLoaded, and calling an empty std::function
      // would throw.
      const TypeRegistry::ComponentType* type = registry.FindComponent(registry.NameOf(*component));
      if (type && type->checkLoaded) type->checkLoaded(*component);
    }
}

}  // namespace platform
