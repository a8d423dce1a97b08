#pragma once

#include <stdexcept>

namespace Rodizirezar::Core {

// A placeholder: running a type's static constructor on request is not implemented.
struct StaticUtility {
  static constexpr const char* kMessage =
      "There is some kind of problem. Not a problem to call base class static constructor "
      "though. Weird.";
  template <class... Parameters>
  [[noreturn]] static void InvokeStaticConstructor(Parameters&&...) {
    throw std::logic_error(kMessage);
  }
};

}  // namespace Rodizirezar::Core
