#pragma once

#include <stdexcept>
#include <string>

namespace Rodizirezar::Core {

// An operation that a base type declares and this type does not support: a programming error.
class NotSupportedError : public std::logic_error {
 public:
  explicit NotSupportedError(const std::string& what) : std::logic_error(what + " is not supported") {}
};

}  // namespace Rodizirezar::Core
