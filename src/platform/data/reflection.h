#pragma once

// Field declarations, once per serialisable type:
//
//   class LevelController : public platform::Component {
//    public:
//     template <class V> void VisitFields(V& v) { v("_keys", _keys); }
//   };
//
// The same declaration loads a scene, saves an object, clones a template and gives the JSON
// text form of a record. Supported field types: bool, integers, floats, strings, enums (as
// ints), glm vectors and quaternions (Euler degrees), std::vector of any of these, records with
// their own VisitFields, TemplateRef, and pointers: SceneObject*, Transform*, a component or
// interface type (a reference "/Path/To/Object" or "/Path#TypeName"), or a SettingsAsset type
// (a reference by asset name). A reference that data must set is declared with a third argument,
// platform::Required (see required.h); every visitor accepts it.
//
// A type that accepts only some values checks them once they are read, rejecting a bad one with
// the place it came from:
//
//     void CheckFields(const platform::JsonFieldReader& read) const {
//       if (fieldOfView <= 0.0f) read.Reject("fieldOfView", "must be above 0");
//     }

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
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
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t N, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<N, T, Q>> : std::true_type {};

// A JSON number as T, refused unless T holds it: a whole number outside T's range would wrap, and
// a number beyond a float's range would turn into infinity. REQUIRES: json is a number (an
// integer for integral T).
template <class T>
T NumberIn(const nlohmann::json& json, const DataLocation& where) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                : std::in_range<T>(json.get<std::int64_t>());
    if (!fits)
      ThrowDataError(where, "expected a whole number from " + std::to_string(Limits::min()) +
                                " to " + std::to_string(Limits::max()) + ", found " + json.dump());
  } else {
    const double number = json.get<double>();
    if (std::fabs(number) > static_cast<double>(Limits::max()))
      ThrowDataError(where, "expected a number of at most " + nlohmann::json(Limits::max()).dump() +
                                " either way, found " + json.dump());
  }
  return json.get<T>();
}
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

template <class T>
void ReadValue(const nlohmann::json& json, T& value, LoadContext& ctx, const DataLocation& where);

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
    _declared.insert(name);
    auto it = _json.find(name);
    if (it == _json.end()) return;  // absent: the value set in code stands
    ReadValue(*it, field, _ctx, FieldLocation(name));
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
  DataLocation FieldLocation(const char* name) const {
    DataLocation where = _where;
    where.field += where.field.empty() ? name : std::string(".") + name;
    return where;
  }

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
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) ThrowDataError(where, "expected true or false, found " + json.dump());
    value = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer())
      ThrowDataError(where, "expected a whole number, found " + json.dump());
    value = detail::NumberIn<T>(json, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number()) ThrowDataError(where, "expected a number, found " + json.dump());
    value = detail::NumberIn<T>(json, where);
  } else if constexpr (std::is_enum_v<T>) {
    if (!json.is_number_integer())
      ThrowDataError(where, "expected a whole number, found " + json.dump());
    value = static_cast<T>(detail::NumberIn<std::underlying_type_t<T>>(json, where));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) ThrowDataError(where, "expected a text, found " + json.dump());
    value = json.get<std::string>();
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    if (!json.is_string()) ThrowDataError(where, "expected a template name, found " + json.dump());
    value.name = json.get<std::string>();
    if (!value.name.empty()) CheckTemplate(ctx, value.name, where);
  } else if constexpr (detail::IsGlmVec<T>::value) {
    constexpr int n = T::length();
    if (!json.is_array() || json.size() != n ||
        !std::all_of(json.begin(), json.end(), [](auto& e) { return e.is_number(); }))
      ThrowDataError(where,
                     "expected a list of " + std::to_string(n) + " numbers, found " + json.dump());
    for (int i = 0; i < n; ++i)
      value[i] = detail::NumberIn<typename T::value_type>(json[static_cast<std::size_t>(i)], where);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    glm::vec3 euler;
    ReadValue(json, euler, ctx, where);
    value = glm::quat(glm::radians(euler));
  } else if constexpr (detail::IsVector<T>::value) {
    if (!json.is_array()) ThrowDataError(where, "expected a list, found " + json.dump());
    value.clear();
    value.resize(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      DataLocation element = where;
      element.field += "[" + std::to_string(i) + "]";
      ReadValue(json[i], value[i], ctx, element);
    }
  } else if constexpr (std::is_pointer_v<T>) {
    using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (json.is_null()) {
      value = nullptr;
      return;
    }
    if (!json.is_string()) ThrowDataError(where, "expected a reference, found " + json.dump());
    const std::string reference = json.get<std::string>();
    if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
      // An asset of a type derived from the field's will do.
      value = static_cast<T>(ResolveSettings(ctx, reference, typeid(Target), where,
                                             [](const SettingsAsset& asset) {
                                               return dynamic_cast<const Target*>(&asset) != nullptr;
                                             }));
    } else {
      T* slot = &value;
      ctx.Defer([slot, reference, &ctx, where] {
        if constexpr (std::is_same_v<Target, SceneObject>) {
          *slot = ctx.FindObject(reference, where);
        } else if constexpr (std::is_same_v<Target, Transform>) {
          *slot = &ctx.FindObject(reference, where)->Transform();
        } else {
          Component* found = ctx.FindComponent(
              reference, where, [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; });
          *slot = dynamic_cast<T>(found);
        }
      });
    }
  } else if constexpr (requires(T & t, JsonFieldReader & r) { t.VisitFields(r); }) {
    if (!json.is_object()) ThrowDataError(where, "expected an object, found " + json.dump());
    JsonFieldReader reader(json, ctx, where);
    ReadFields(value, reader);
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be read from data");
  }
}

// Writes the fields of a visitable value into a JSON object.
class JsonFieldWriter {
 public:
  explicit JsonFieldWriter(const TypeRegistry* registry) : _registry(registry) {}
  template <class T>
  void operator()(const char* name, const T& field) {
    json[name] = Write(field);
  }
  template <class T>
  void operator()(const char* name, const T& field, RequiredReference) {
    (*this)(name, field);
  }
  nlohmann::json json = nlohmann::json::object();

  template <class T>
  nlohmann::json Write(const T& value) const {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                  std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, TemplateRef>) {
      return value.name;
    } else if constexpr (detail::IsGlmVec<T>::value) {
      nlohmann::json out = nlohmann::json::array();
      for (int i = 0; i < T::length(); ++i) out.push_back(value[i]);
      return out;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      return Write(glm::degrees(glm::eulerAngles(value)));
    } else if constexpr (detail::IsVector<T>::value) {
      nlohmann::json out = nlohmann::json::array();
      for (const auto& element : value) out.push_back(Write(element));
      return out;
    } else if constexpr (std::is_pointer_v<T>) {
      using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
      if (!value) return nullptr;
      if constexpr (std::is_base_of_v<SettingsAsset, Target>) {
        return value->assetName;
      } else if constexpr (std::is_same_v<Target, SceneObject>) {
        return value->Path();
      } else if constexpr (std::is_same_v<Target, Transform>) {
        return value->Object().Path();
      } else {
        const auto* component = dynamic_cast<const Component*>(value);
        return component ? nlohmann::json(ComponentReference(_registry, *component))
                         : nlohmann::json(nullptr);
      }
    } else if constexpr (requires(T & t, JsonFieldWriter & w) { t.VisitFields(w); }) {
      JsonFieldWriter nested(_registry);
      const_cast<T&>(value).VisitFields(nested);
      return nested.json;
    } else {
      static_assert(sizeof(T) == 0, "this field type cannot be written as data");
    }
  }

 private:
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
