#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/data/required.h"

namespace test_support {

namespace detail {
template <class Value>
struct FieldSetter {
  std::string_view name;
  const Value& value;
  bool found = false;

  template <class Field>
  void operator()(const char* fieldName, Field& field) {
    if constexpr (std::is_same_v<Field, Value> ||
                  (std::is_pointer_v<Field> && std::is_convertible_v<Value, Field>)) {
      if (name == fieldName) {
        field = value;
        found = true;
      }
    }
  }
  template <class Field>
  void operator()(const char* fieldName, Field& field, platform::RequiredReference) {
    (*this)(fieldName, field);
  }
};
}  // namespace detail

// Sets a designer field the way scene data does, by its declared name; a name the type does not
// declare with that type is a mistake in the test and throws.
template <class Target, class Value>
void SetField(Target& target, std::string_view name, const Value& value) {
  detail::FieldSetter<Value> setter{name, value};
  target.VisitFields(setter);
  if (!setter.found)
    throw std::logic_error("no field '" + std::string(name) + "' of that type on " +
                           typeid(Target).name());
}

}  // namespace test_support
