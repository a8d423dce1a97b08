#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/data/reflection.h"

namespace platform {

// Every type that data may name: components by their type name, settings assets by theirs.
// A type is registered once, with its fields (VisitFields) and its injection method.
class TypeRegistry {
 public:
  // Plain function pointers where nothing is captured: a std::function per type and use would be
  // compiled again in every registration unit.
  struct ComponentType {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    Injector inject;
    void* (*self)(Component&) = nullptr;  // the component as its own type, for inject
    // Reads the fields, refuses unknown keys and runs the type's own checks.
    void (*read)(Component&, JsonFieldReader&) = nullptr;
    void (*write)(Component&, JsonFieldWriter&) = nullptr;
    // The type's checks of what it sees once its whole scene has loaded and every reference
    // has resolved (a `CheckLoaded() const` that throws DataError); none for most types.
    void (*checkLoaded)(const Component&) = nullptr;
  };
  struct SettingsType {
    std::string name;
    std::unique_ptr<SettingsAsset> (*create)() = nullptr;
    void (*read)(SettingsAsset&, JsonFieldReader&) = nullptr;
  };

  // A component type injected through its Construct, if it has one.
  template <class T>
  void RegisterComponent(const std::string& name) {
    AddComponentType<T>(name, MakeInjector<T>());
  }
  // A component type injected through a method of another name (`&T::Costruct`).
  template <class T, class C, class... Services>
  void RegisterComponent(const std::string& name, void (C::*inject)(Services*...)) {
    AddComponentType<T>(name, MakeInjector<T>(inject));
  }

  template <class T>
  void RegisterSettings(const std::string& name) {
    static_assert(std::is_base_of_v<SettingsAsset, T>);
    SettingsType type;
    type.name = name;
    type.create = []() -> std::unique_ptr<SettingsAsset> { return std::make_unique<T>(); };
    type.read = [](SettingsAsset& s, JsonFieldReader& r) { ReadFields(static_cast<T&>(s), r); };
    _settingsNames[std::type_index(typeid(T))] = name;
    _settings[name] = std::move(type);
  }

  const ComponentType* FindComponent(const std::string& name) const {
    auto it = _components.find(name);
    return it == _components.end() ? nullptr : &it->second;
  }
  const SettingsType* FindSettings(const std::string& name) const {
    auto it = _settings.find(name);
    return it == _settings.end() ? nullptr : &it->second;
  }
  // The registered name of a component's own type; empty when it is not registered.
  std::string NameOf(const Component& component) const {
    auto it = _componentNames.find(std::type_index(typeid(component)));
    return it == _componentNames.end() ? std::string() : it->second;
  }
  std::string SettingsNameOf(const std::type_info& type) const {
    auto it = _settingsNames.find(std::type_index(type));
    return it == _settingsNames.end() ? std::string() : it->second;
  }

 private:
  template <class T>
  void AddComponentType(const std::string& name, Injector inject) {
    ComponentType type;
    type.name = name;
    type.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    type.inject = std::move(inject);
    type.self = [](Component& c) -> void* { return static_cast<T*>(&c); };
    if constexpr (requires(T & t, JsonFieldReader & r) { t.VisitFields(r); }) {
      type.read = [](Component& c, JsonFieldReader& r) { ReadFields(static_cast<T&>(c), r); };
      type.write = [](Component& c, JsonFieldWriter& w) { static_cast<T&>(c).VisitFields(w); };
    } else {
      type.read = [](Component&, JsonFieldReader& r) { r.CheckUnknownKeys(); };
      type.write = [](Component&, JsonFieldWriter&) {};
    }
    if constexpr (requires(const T& t) { t.CheckLoaded(); })
      type.checkLoaded = [](const Component& c) { static_cast<const T&>(c).CheckLoaded(); };
    _componentNames[std::type_index(typeid(T))] = name;
    _components[name] = std::move(type);
  }

  std::map<std::string, ComponentType> _components;
  std::map<std::type_index, std::string> _componentNames;
  std::map<std::string, SettingsType> _settings;
  std::map<std::type_index, std::string> _settingsNames;
};

// Runs the loaded-scene checks of every registered component of the scene, inactive ones
// included. Throws DataError.
void CheckLoadedScene(const Scene& scene, const TypeRegistry& registry);

}  // namespace platform
