#pragma once

// Field declarations, once per serialisable type:
//
//   class LevelController : public platform::Component {
//    public:
//     template <class V> void VisitFields(V& v) { v("_keys", _keys); }
//   };
//
// The same declaration loads a scene, saves an object, clones a template and gives the JSON
// text form of a record. Supported field types: bool, int, unsigned and 64-bit integers, floats
// and doubles, strings, enums (as their whole numbers), glm's vec2, vec3, vec4 and u8vec4 and
// quaternions (Euler degrees), std::vector of any of these, records with their own VisitFields,
// TemplateRef, and pointers: SceneObject*, Transform*, a component or interface type (a
// reference "/Path/To/Object" or "/Path#TypeName"), or a SettingsAsset type (a reference by asset
// name). A reference that data must set is declared with a third argument, platform::Required
// (see required.h); every visitor accepts it.
//
// A type that accepts only some values checks them once they are read, rejecting a bad one with
// the place it came from:
//
//     void CheckFields(const platform::JsonFieldReader& read) const {
//       if (fieldOfView <= 0.0f) read.Reject("fieldOfView", "must be above 0");
//     }

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/data/data_error.h"
#include "platform/data/required.h"
#include "platform/data/settings_asset.h"

namespace platform {

class TypeRegistry;
class AssetLibrary;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

}  // namespace detail

// What a load needs beyond the JSON: how to resolve references once every object exists.
class LoadContext {
 public:
  LoadContext(const TypeRegistry& registry, AssetLibrary* assets, std::string file)
      : registry(registry), assets(assets), file(std::move(file)) {}

  const TypeRegistry& registry;
  AssetLibrary* assets;
  std::string file;
  platform::Scene* scene = nullptr;  // absolute paths resolve here
  SceneObject* root = nullptr;       // "./" paths resolve from here (a template's root)

  // Deferred until every object of the load exists.
  void Defer(std::function<void()> fixup) { _fixups.push_back(std::move(fixup)); }
  // A required reference, checked once every reference has resolved.
  void Require(std::function<bool()> isSet, DataLocation where) {
    _required.push_back({std::move(isSet), std::move(where)});
  }
  // Resolves every deferred reference, then checks the required ones. Throws DataError.
  void ResolveAll();

  SceneObject* FindObject(const std::string& path, const DataLocation& where) const;
  Component* FindComponent(const std::string& reference, const DataLocation& where,
                           const std::function<bool(Component*)>& accepts) const;

 private:
  struct RequiredCheck {
    std::function<bool()> isSet;
    DataLocation where;
  };
  std::vector<std::function<void()>> _fixups;
  std::vector<RequiredCheck> _required;
};

SettingsAsset* ResolveSettings(LoadContext& ctx, const std::string& name,
                               const std::type_info& type, const DataLocation& where,
                               const std::function<bool(const SettingsAsset&)>& accepts);
void CheckTemplate(LoadContext& ctx, const std::string& name, const DataLocation& where);
std::string ComponentReference(const TypeRegistry* registry, const Component& component);

// Leaf values are read by ordinary functions (reflection.cpp), so that the JSON reading they need
// is compiled once rather than again for every type whose fields hold them. Each refuses a value
// of the wrong kind or out of the field's range with "where: expected ..., found ...".
void ReadValue(const nlohmann::json& json, bool& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, int& value, LoadContext& ctx, const DataLocation& where);
void ReadValue(const nlohmann::json& json, unsigned& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, std::int64_t& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, std::uint64_t& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, float& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, double& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, std::string& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, TemplateRef& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, glm::vec2& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, glm::vec3& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, glm::vec4& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, glm::u8vec4& value, LoadContext& ctx,
               const DataLocation& where);
void ReadValue(const nlohmann::json& json, glm::quat& value, LoadContext& ctx,
               const DataLocation& where);

// Enumerations, lists, references and records: templates over the field's type.
template <class T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& ctx, const DataLocation& where);

// What the templates share, in reflection.cpp.
namespace detail {
// Fails the read: "where: expected <expected>, found <the value>".
[[noreturn]] void Refuse(const nlohmann::json& found, const DataLocation& where,
                         const char* expected);
// The location of element `index` of a list field.
DataLocation ElementOf(const DataLocation& where, std::size_t index);
// The text of a reference; null for JSON null (no reference). Refuses anything else.
const std::string* ReferenceText(const nlohmann::json& json, const DataLocation& where);
// Sets a reference once every object of the load exists.
void DeferObject(LoadContext& ctx, std::string reference, const DataLocation& where,
                 SceneObject** slot);
void DeferTransform(LoadContext& ctx, std::string reference, const DataLocation& where,
                    Transform** slot);
void DeferComponent(LoadContext& ctx, std::string reference, const DataLocation& where,
                    bool (*accepts)(Component*), void (*assign)(void* slot, Component* found),
                    void* slot);
}  // namespace detail

// Reads the fields of one object of JSON into a visitable value; unknown keys are errors.
class JsonFieldReader;

// Reads a visitable value's fields, refuses unknown keys and lets the value check what it read.
template <class T>
void ReadFields(T& value, JsonFieldReader& reader);

class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& json, LoadContext& ctx, DataLocation where,
                  std::set<std::string> ignoredKeys = {})
      : _json(json), _ctx(ctx), _where(std::move(where)), _ignored(std::move(ignoredKeys)) {}

  template <class T>
  void operator()(const char* name, T& field) {
    // Absent: the value set in code stands.
    if (const nlohmann::json* value = Declare(name))
      ReadValue(*value, field, _ctx, FieldLocation(name));
  }
  template <class T>
  void operator()(const char* name, T& field, RequiredReference) {
    static_assert(kIsReference<T>, "only a reference (a pointer or a template) can be required");
    (*this)(name, field);
    _ctx.Require([&field] { return IsReferenceSet(field); }, FieldLocation(name));
  }

  // REQUIRES: every field has been visited.
  void CheckUnknownKeys() const;
  // Fails the read for the value of a field the type does not accept, naming the file, the
  // object path and the field.
  [[noreturn]] void Reject(const char* name, const std::string& problem) const {
    ThrowDataError(FieldLocation(name), problem);
  }

 private:
  // Notes the field as one the type declares; its value, or null when the data leaves it out.
  const nlohmann::json* Declare(const char* name);
  DataLocation FieldLocation(const char* name) const;

  const nlohmann::json& _json;
  LoadContext& _ctx;
  DataLocation _where;
  std::set<std::string> _ignored;
  std::set<std::string> _declared;
};

template <class T>
void ReadFields(T& value, JsonFieldReader& reader) {
  value.VisitFields(reader);
  reader.CheckUnknownKeys();
  if constexpr (requires(const T& t) { t.CheckFields(reader); }) value.CheckFields(reader);
}

template <class T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& ctx, const DataLocation& where) {
  if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> number{};
    ReadValue(json, number, ctx, where);
    value = static_cast<T>(number);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!json.is_array()) detail::Refuse(json, where, "a list");
    value.clear();
    value.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i)
      ReadValue(json[i], value[i], ctx, detail::ElementOf(where, i));
  } else if constexpr (std::is_pointer_v<T>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
    const std::string* reference = detail::ReferenceText(json, where);
    if (!reference) {
      value = nullptr;
    } else if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
      // An asset of a type derived from the field's will do.
      value = static_cast<T>(
          ResolveSettings(ctx, *reference, typeid(Target), where, [](const SettingsAsset& asset) {
            return dynamic_cast<const Target*>(&asset) != nullptr;
          }));
    } else if constexpr (std::is_same_v<Target, SceneObject>) {
      detail::DeferObject(ctx, *reference, where, &value);
    } else if constexpr (std::is_same_v<Target, Transform>) {
      detail::DeferTransform(ctx, *reference, where, &value);
    } else {
      detail::DeferComponent(
          ctx, *reference, where, [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; },
          [](void* slot, Component* found) { *static_cast<T*>(slot) = dynamic_cast<T>(found); },
          &value);
    }
  } else if constexpr (requires(T & t, JsonFieldReader & r) { t.VisitFields(r); }) {
    if (!json.is_object()) detail::Refuse(json, where, "an object");
    JsonFieldReader reader(json, ctx, where);
    ReadFields(value, reader);
  } else {
    static_assert(sizeof(T) == 0,
                  "this field type cannot be read from data (a number or vector type needs its "
                  "reader in reflection.cpp)");
  }
}

// Writes the fields of a visitable value into a JSON object.
class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(const TypeRegistry* registry) : _registry(registry) {}
  template <class T>
  void operator()(const char* name, const T& field) {
    Set(name, Write(field));
  }
  template <class T>
  void operator()(const char* name, const T& field, RequiredReference) {
    (*this)(name, field);
  }
  nlohmann::json json = nlohmann::json::object();

  // Leaf values, written by ordinary functions (reflection.cpp) as they are read.
  nlohmann::json Write(bool value) const;
  nlohmann::json Write(int value) const;
  nlohmann::json Write(unsigned value) const;
  nlohmann::json Write(std::int64_t value) const;
  nlohmann::json Write(std::uint64_t value) const;
  nlohmann::json Write(float value) const;
  nlohmann::json Write(double value) const;
  nlohmann::json Write(const std::string& value) const;
  nlohmann::json Write(const TemplateRef& value) const;
  nlohmann::json Write(const glm::vec2& value) const;
  nlohmann::json Write(const glm::vec3& value) const;
  nlohmann::json Write(const glm::vec4& value) const;
  nlohmann::json Write(const glm::u8vec4& value) const;
  nlohmann::json Write(const glm::quat& value) const;

  // Enumerations, lists, references and records.
  template <class T>
  nlohmann::json Write(const T& value) const {
    if constexpr (std::is_enum_v<T>) {
      return Write(static_cast<int>(value));
    } else if constexpr (detail::IsVector<T>::value) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& element : value) out.push_back(Write(element));
      return out;
    } else if constexpr (std::is_pointer_v<T>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
      if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
        return ReferenceTo(static_cast<const SettingsAsset*>(value));
      } else if constexpr (std::is_same_v<Target, SceneObject>) {
        return ReferenceTo(static_cast<const SceneObject*>(value));
      } else if constexpr (std::is_same_v<Target, Transform>) {
        return ReferenceTo(static_cast<const Transform*>(value));
      } else {
        return ReferenceTo(dynamic_cast<const Component*>(value));
      }
    } else if constexpr (requires(T & t, JsonFieldWriter & w) { t.VisitFields(w); }) {
      JsonFieldWriter nested(_registry);
      const_cast<T&>(value).VisitFields(nested);
      return std::move(nested.json);
    } else {
      static_assert(sizeof(T) == 0,
                    "this field type cannot be written as data (a number or vector type needs "
                    "its writer in reflection.cpp)");
    }
  }

 private:
  void Set(const char* name, nlohmann::json value);
  // A reference as data names it; null for none.
  nlohmann::json ReferenceTo(const SettingsAsset* asset) const;
  nlohmann::json ReferenceTo(const SceneObject* object) const;
  nlohmann::json ReferenceTo(const Transform* transform) const;
  nlohmann::json ReferenceTo(const Component* component) const;

  const TypeRegistry* _registry;
};

// The JSON text form of a record's fields, and back. FromJsonText fails, naming `what` and the
// field, for text that is not the form of such a record; the record may then be half read.
template <class T>
std::string ToJsonText(const T& record) {
  return JsonFieldWriter(nullptr).Write(record).dump();
}

template <class T>
Status FromJsonText(const std::string& text, T& record, const TypeRegistry& registry,
                    const std::string& what) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  DataLocation where{what, "", ""};
  if (json.is_discarded()) return DataFailure(where, "not valid JSON");
  try {
    LoadContext ctx(registry, nullptr, what);
    ReadValue(json, record, ctx, where);
    ctx.ResolveAll();
  } catch (const DataError& e) {
    return Fail(e.what());
  }
  return {};
}

}  // namespace platform
