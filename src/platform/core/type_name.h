#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The readable name of a type, for messages.
std::string Demangle(const std::type_info& type);

template <class T>
std::string TypeName() {
  return Demangle(typeid(T));
}

}  // namespace platform
