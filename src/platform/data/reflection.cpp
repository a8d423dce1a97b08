/*
 * Converts field values between JSON and C++ types and resolves the references between loaded
 * objects. The ReadValue overloads check the kind and range of the JSON and throw a DataError that
 * names the place, while JsonFieldWriter produces the forms they read. An object, transform or
 * component may be named before it has been built, so those references are queued on the
 * LoadContext and filled in by ResolveAll, which then checks the required ones. Settings assets
 * and templates go to the asset library at once instead.
 */
#include "platform/data/reflection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/scene.h"
#include "platform/data/asset_library.h"
#include "platform/data/type_registry.h"

namespace platform {

namespace detail {

// Does not return, so callers go on as if the kind were right. The value is shown as JSON, which
// keeps the quotes of a text: expected a number, found "5".
void Refuse(const nlohmann::json& found, const DataLocation& where, const char* expected) {
  ThrowDataError(where, std::string("expected ") + expected + ", found " + found.dump());
}

// Changes a copy, so the caller's location stays usable for the next element. Index 2 of
// "Type.field" gives "Type.field[2]".
DataLocation ElementOf(const DataLocation& where, std::size_t index) {
  DataLocation element = where;
  element.field += "[" + std::to_string(index) + "]";
  return element;
}

// Null stands for no reference and gives a null pointer. The text returned still belongs to json,
// so it must be copied if it is needed after that value is gone.
const std::string* ReferenceText(const nlohmann::json& json, const DataLocation& where) {
  if (json.is_null()) return nullptr;
  if (!json.is_string()) Refuse(json, where, "a reference");
  return json.get_ptr<const std::string*>();
}

// The slot is written only when the fixups run, so it must keep its address until then: a slot
// inside a vector may be queued only once the vector has its final size. ctx is held by reference
// and must live as long, while the reference text and the location are held as copies.
void DeferObject(LoadContext& ctx, std::string reference, const DataLocation& where,
                 SceneObject** slot) {
  ctx.Defer([slot, reference = std::move(reference), &ctx, where] {
    *slot = ctx.FindObject(reference, where);
  });
}

// FindObject throws instead of returning null, so its result can be followed here without a test.
void DeferTransform(LoadContext& ctx, std::string reference, const DataLocation& where,
                    Transform** slot) {
  ctx.Defer([slot, reference = std::move(reference), &ctx, where] {
    *slot = &ctx.FindObject(reference, where)->Transform();
  });
}

// Leaves the component type to the caller: accepts decides which component will do, and assign
// stores it through the untyped slot.
void DeferComponent(LoadContext& ctx, std::string reference, const DataLocation& where,
                    bool (*accepts)(Component*), void (*assign)(void* slot, Component* found),
                    void* slot) {
  ctx.Defer([slot, accepts, assign, reference = std::move(reference), &ctx, where] {
    assign(slot, ctx.FindComponent(reference, where, accepts));
  });
}

}  // namespace detail

namespace {

// A JSON number as T, refused unless T holds it: a whole number outside T's range would wrap, and
// a number beyond a float's range would turn into infinity. REQUIRES: json is a number (an
// integer for integral T).
template <class T>
T NumberIn(const nlohmann::json& json, const DataLocation& where) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    // The JSON library holds whole numbers as signed or unsigned 64-bit values, and each is
    // compared in its own kind so that neither wraps before the test. For an int, 3000000000 is
    // refused; for an unsigned, -1 is refused instead of becoming 4294967295.
    const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                : std::in_range<T>(json.get<std::int64_t>());
    if (!fits)
      ThrowDataError(where, "expected a whole number from " + std::to_string(Limits::min()) +
                                " to " + std::to_string(Limits::max()) + ", found " + json.dump());
  } else {
    // Tested as a double, before narrowing: 1e39 is above the largest float, about 3.4e38, and is
    // refused. When T is double, no finite number fails.
    const double number = json.get<double>();
    if (std::fabs(number) > static_cast<double>(Limits::max()))
      ThrowDataError(where, "expected a number of at most " + nlohmann::json(Limits::max()).dump() +
                                " either way, found " + json.dump());
  }
  return json.get<T>();
}

template <class T>
void ReadWholeNumber(const nlohmann::json& json, T& value, const DataLocation& where) {
  // The test is on how the number is written: 2.0 is held as floating point and is refused,
  // although its value is whole.
  if (!json.is_number_integer()) detail::Refuse(json, where, "a whole number");
  value = NumberIn<T>(json, where);
}

template <class T>
void ReadNumber(const nlohmann::json& json, T& value, const DataLocation& where) {
  // Whole numbers pass too, so a float field may be written as 1 or 1.0.
  if (!json.is_number()) detail::Refuse(json, where, "a number");
  value = NumberIn<T>(json, where);
}

template <glm::length_t N, class T>
void ReadNumbers(const nlohmann::json& json, glm::vec<N, T>& value, const DataLocation& where) {
  // The shape is checked before value is touched. A number out of range is found only in the loop
  // below, when earlier elements may already have been written, so value is not to be used after a
  // throw.
  if (!json.is_array() || json.size() != N ||
      !std::all_of(json.begin(), json.end(), [](auto& e) { return e.is_number(); }))
    ThrowDataError(where,
                   "expected a list of " + std::to_string(N) + " numbers, found " + json.dump());
  for (glm::length_t i = 0; i < N; ++i)
    value[i] = NumberIn<T>(json[static_cast<std::size_t>(i)], where);
}

}  // namespace

void ReadValue(const nlohmann::json& json, bool& value, LoadContext&, const DataLocation& where) {
  // The numbers 0 and 1 are not taken for false and true.
  if (!json.is_boolean()) detail::Refuse(json, where, "true or false");
  value = json.get<bool>();
}
void ReadValue(const nlohmann::json& json, int& value, LoadContext&, const DataLocation& where) {
  ReadWholeNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, unsigned& value, LoadContext&,
               const DataLocation& where) {
  ReadWholeNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, std::int64_t& value, LoadContext&,
               const DataLocation& where) {
  ReadWholeNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, std::uint64_t& value, LoadContext&,
               const DataLocation& where) {
  ReadWholeNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, float& value, LoadContext&, const DataLocation& where) {
  ReadNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, double& value, LoadContext&, const DataLocation& where) {
  ReadNumber(json, value, where);
}
void ReadValue(const nlohmann::json& json, std::string& value, LoadContext&,
               const DataLocation& where) {
  if (!json.is_string()) detail::Refuse(json, where, "a text");
  value = json.get<std::string>();
}
void ReadValue(const nlohmann::json& json, TemplateRef& value, LoadContext& ctx,
               const DataLocation& where) {
  if (!json.is_string()) detail::Refuse(json, where, "a template name");
  value.name = json.get<std::string>();
  // An empty name means no template and is not checked. Any other name is looked up while loading,
  // so a bad one fails at the field that holds it and not at the first spawn.
  if (!value.name.empty()) CheckTemplate(ctx, value.name, where);
}
void ReadValue(const nlohmann::json& json, glm::vec2& value, LoadContext&,
               const DataLocation& where) {
  ReadNumbers(json, value, where);
}
void ReadValue(const nlohmann::json& json, glm::vec3& value, LoadContext&,
               const DataLocation& where) {
  ReadNumbers(json, value, where);
}
void ReadValue(const nlohmann::json& json, glm::vec4& value, LoadContext&,
               const DataLocation& where) {
  ReadNumbers(json, value, where);
}
void ReadValue(const nlohmann::json& json, glm::u8vec4& value, LoadContext&,
               const DataLocation& where) {
  ReadNumbers(json, value, where);
}
void ReadValue(const nlohmann::json& json, glm::quat& value, LoadContext& ctx,
               const DataLocation& where) {
  // Rotations are written as three Euler angles in degrees, and glm builds the quaternion from
  // radians: [0, 90, 0] becomes w 0.707, y 0.707, with x and z 0.
  glm::vec3 euler;
  ReadValue(json, euler, ctx, where);
  value = glm::quat(glm::radians(euler));
}

namespace {
template <class Vector>
nlohmann::json Numbers(const Vector& value) {
  // Elements keep their own number kind, so the bytes of a u8vec4 come out as whole numbers.
  nlohmann::json out = nlohmann::json::array();
  for (glm::length_t i = 0; i < Vector::length(); ++i) out.push_back(value[i]);
  return out;
}
}  // namespace

nlohmann::json JsonFieldWriter::Write(bool value) const { return value; }
nlohmann::json JsonFieldWriter::Write(int value) const { return value; }
nlohmann::json JsonFieldWriter::Write(unsigned value) const { return value; }
nlohmann::json JsonFieldWriter::Write(std::int64_t value) const { return value; }
nlohmann::json JsonFieldWriter::Write(std::uint64_t value) const { return value; }
nlohmann::json JsonFieldWriter::Write(float value) const { return value; }
nlohmann::json JsonFieldWriter::Write(double value) const { return value; }
nlohmann::json JsonFieldWriter::Write(const std::string& value) const { return value; }
nlohmann::json JsonFieldWriter::Write(const TemplateRef& value) const { return value.name; }
nlohmann::json JsonFieldWriter::Write(const glm::vec2& value) const { return Numbers(value); }
nlohmann::json JsonFieldWriter::Write(const glm::vec3& value) const { return Numbers(value); }
nlohmann::json JsonFieldWriter::Write(const glm::vec4& value) const { return Numbers(value); }
nlohmann::json JsonFieldWriter::Write(const glm::u8vec4& value) const { return Numbers(value); }
// The rotation survives a save and a load, but its angles may not: glm gives the middle one
// between -90 and 90, so [0, 120, 0] can come back as [180, 60, 180], which is the same turn.
nlohmann::json JsonFieldWriter::Write(const glm::quat& value) const {
  return Write(glm::degrees(glm::eulerAngles(value)));
}

void JsonFieldWriter::Set(const char* name, nlohmann::json value) { json[name] = std::move(value); }

// In all the ReferenceTo overloads a null pointer becomes JSON null, which ReferenceText reads
// back as no reference.
nlohmann::json JsonFieldWriter::ReferenceTo(const SettingsAsset* asset) const {
  return asset ? nlohmann::json(asset->assetName) : nlohmann::json(nullptr);
}
nlohmann::json JsonFieldWriter::ReferenceTo(const SceneObject* object) const {
  return object ? nlohmann::json(object->Path()) : nlohmann::json(nullptr);
}
nlohmann::json JsonFieldWriter::ReferenceTo(const Transform* transform) const {
  return transform ? nlohmann::json(transform->Object().Path()) : nlohmann::json(nullptr);
}
nlohmann::json JsonFieldWriter::ReferenceTo(const Component* component) const {
  return component ? nlohmann::json(ComponentReference(_registry, *component))
                   : nlohmann::json(nullptr);
}

// Records the name even when the key is absent, since CheckUnknownKeys compares against these
// names. A null result means the key is missing; a key whose value is null gives a pointer to that
// null.
const nlohmann::json* JsonFieldReader::Declare(const char* name) {
  _declared.insert(name);
  const auto it = _json.find(name);
  return it == _json.end() ? nullptr : &*it;
}

// Nested fields chain with dots: inside "Type.field", the name "x" gives "Type.field.x". With no
// outer field the name stands alone, without a leading dot.
DataLocation JsonFieldReader::FieldLocation(const char* name) const {
  DataLocation where = _where;
  where.field += where.field.empty() ? name : std::string(".") + name;
  return where;
}

// Must run after the last Declare, or a key whose field has not been declared yet is reported as
// unknown. Ignored keys pass without being declared.
void JsonFieldReader::CheckUnknownKeys() const {
  for (auto it = _json.begin(); it != _json.end(); ++it) {
    if (_declared.contains(it.key()) || _ignored.contains(it.key())) continue;
    DataLocation where = _where;
    where.field += where.field.empty() ? it.key() : "." + it.key();
    ThrowDataError(where, "unknown field");
  }
}

// Runs the fixups before the required checks, because a check may look at a slot that a fixup
// fills. A fixup that finds nothing throws, and those after it do not run.
void LoadContext::ResolveAll() {
  // Fixups may not add fixups, but run by index to be safe if one does.
  for (std::size_t i = 0; i < _fixups.size(); ++i) _fixups[i]();
  _fixups.clear();
  // The checks are taken out of the context first, so a check that throws leaves none behind for a
  // later call.
  auto required = std::move(_required);
  _required.clear();
  for (const RequiredCheck& check : required)
    if (!check.isSet()) ThrowDataError(check.where, kMissingReference);
}

namespace {
// Reads three forms: "." is the context's root, "./Arm/Hand" is looked up as "Arm/Hand" below that
// root, and anything else is looked up in the scene. Without a root or a scene the result is null,
// which the callers report as an error.
SceneObject* LookUp(const LoadContext& ctx, const std::string& path) {
  if (path == ".") return ctx.root;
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
  // "/Door#Hinge" splits into the path "/Door" and the type name "Hinge". With no '#', hash is
  // npos, so substr takes the whole text as the path and the type name stays empty.
  const auto hash = reference.find('#');
  const std::string path = reference.substr(0, hash);
  const std::string typeName =
      hash == std::string::npos ? std::string() : reference.substr(hash + 1);
  SceneObject* object = LookUp(*this, path);
  if (!object) ThrowDataError(where, "the reference '" + reference + "' names no object");
  for (const auto& component : object->Components()) {
    // The name must equal the component's own registered name. Without a type name, the first
    // component that accepts approves is taken.
    if (!typeName.empty() && registry.NameOf(*component) != typeName) continue;
    if (accepts(component.get())) return component.get();
  }
  ThrowDataError(where,
                 "the reference '" + reference + "' names no component of the expected type");
}

SettingsAsset* ResolveSettings(LoadContext& ctx, const std::string& name,
                               const std::type_info& type, const DataLocation& where,
                               const std::function<bool(const SettingsAsset&)>& accepts) {
  // A settings reference needs the asset itself, so having no library is an error here, whereas
  // CheckTemplate lets the name pass unchecked.
  if (!ctx.assets) ThrowDataError(where, "settings asset '" + name + "' cannot be read here");
  return &ctx.assets->Settings(name, type, where, accepts);
}

void CheckTemplate(LoadContext& ctx, const std::string& name, const DataLocation& where) {
  if (!ctx.assets) return;
  try {
    // Called only for its exception; the template it returns is not used.
    ctx.assets->Template(name);
  } catch (const DataError& e) {
    // Thrown again with the place of the reference in front, so the message names both the field
    // that uses the template and the trouble inside it.
    ThrowDataError(where, std::string("the template '") + name + "' cannot be used: " + e.what());
  }
}

// Writes the form that FindComponent reads. A component with no registered name gives the bare
// path, which finds the first component of a fitting type on that object.
std::string ComponentReference(const TypeRegistry* registry, const Component& component) {
  std::string out = component.Object().Path();
  const std::string name = registry ? registry->NameOf(component) : std::string();
  if (!name.empty()) out += "#" + name;
  return out;
}

void CheckLoadedScene(const Scene& scene, const TypeRegistry& registry) {
  for (const auto& root : scene.Roots())
    for (const Component* component : root->GetComponentsInChildren<Component>(true)) {
      const TypeRegistry::ComponentType* type = registry.FindComponent(registry.NameOf(*component));
      // Types that are not registered or have no check are passed over. An exception from a check
      // ends the walk, so only the first problem is reported.
      if (type && type->checkLoaded) type->checkLoaded(*component);
    }
}

}  // namespace platform
