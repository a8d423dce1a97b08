#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Bad data: a missing or malformed file, an unknown type or field, a wrong value, a reference
// that names nothing. The message says what and where ("file: /Object/Path: Type.field: ...").
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform
