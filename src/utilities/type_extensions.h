#pragma once

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/type_name.h"

namespace Rodizirezar::Core {

// A serialized field found by name: its name, its type's name, and whether it holds a list.
struct FieldDescription {
  std::string Name;
  std::string TypeName;
  bool IsList = false;
};

// Walks a serialized field path ("a.b.c"; a list element appears as the two names "Array" and
// "data[i]") over the fields that types declare in VisitFields, and returns the field that
// holds the last one: the field named by the second to last name, or the list field when the
// path ends inside a list. None when a name is no field.
struct TypeExtensions {
  template <class T>
  static std::optional<FieldDescription> GetParentObjectFieldInfoViaPath(
      const std::vector<std::string>& names) {
    return Walk<T>(names, 0, std::nullopt);
  }
  template <class T>
  static std::optional<FieldDescription> GetParentObjectFieldInfoViaPath(std::string_view path) {
    std::vector<std::string> names;
    std::string name;
    std::istringstream in{std::string(path)};
    while (std::getline(in, name, '.')) names.push_back(name);
    if (!path.empty() && path.back() == '.') names.emplace_back();
    return GetParentObjectFieldInfoViaPath<T>(names);
  }

 private:
  template <class T>
  struct IsList : std::false_type {};
  template <class E, class A>
  struct IsList<std::vector<E, A>> : std::true_type {};

  template <class T>
  static std::optional<FieldDescription> Walk(const std::vector<std::string>& names, std::size_t i,
                                              std::optional<FieldDescription> field);

  struct Finder {
    const std::vector<std::string>& names;
    std::size_t i;
    bool found = false;
    std::optional<FieldDescription> result;

    template <class F>
    void operator()(const char* name, F&) {
      if (found || names[i] != name) return;
      found = true;
      FieldDescription field{name, platform::TypeName<F>(), IsList<F>::value};
      if (IsList<F>::value && i + 3 >= names.size()) {
        result = field;
        return;
      }
      result = Walk<F>(names, i + 1, field);
    }
    template <class F, class R>
    void operator()(const char* name, F& f, R) {
      (*this)(name, f);
    }
  };

  template <class T>
  static std::optional<FieldDescription> WalkImpl(const std::vector<std::string>& names,
                                                  std::size_t i,
                                                  std::optional<FieldDescription> field) {
    if (i + 1 >= names.size()) return field;
    if constexpr (IsList<T>::value) {
      // The two names of a list element; a path that ends among them ends at the list.
      if (i + 2 >= names.size()) return field;
      return FieldOf<typename T::value_type>(names, i + 2, field);
    } else {
      return FieldOf<T>(names, i, field);
    }
  }

  template <class T>
  static std::optional<FieldDescription> FieldOf(const std::vector<std::string>& names,
                                                 std::size_t i,
                                                 std::optional<FieldDescription> field) {
    if constexpr (std::is_default_constructible_v<T> &&
                  requires(T & t, Finder & f) { t.VisitFields(f); }) {
      T probe{};
      Finder finder{names, i};
      probe.VisitFields(finder);
      if (finder.found) return finder.result;
      return std::nullopt;
    } else {
      (void)names, (void)i, (void)field;
      return std::nullopt;
    }
  }
};

template <class T>
std::optional<FieldDescription> TypeExtensions::Walk(const std::vector<std::string>& names,
                                                     std::size_t i,
                                                     std::optional<FieldDescription> field) {
  return WalkImpl<T>(names, i, field);
}

}  // namespace Rodizirezar::Core
