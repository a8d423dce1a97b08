#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/assert.h"

namespace platform {

// What a failed operation hands back: a message that says what went wrong and where. Made with
// Fail() and turned into whichever Result or Status the function returns.
struct Failure {
  std::string message;
};
inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

// The outcome of work that can fail on bad data or I/O: a value, or the message of a Failure.
//
//   Result<Config> Read(path) { if (!in) return Fail("cannot read " + path); ...; return config; }
//   auto config = Read(path);
//   if (!config) return Fail(config.Error());
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : _value(std::move(value)) {}                    // NOLINT: a value is a success
  Result(Failure failure) : _error(std::move(failure.message)) {}  // NOLINT

  bool Ok() const { return _value.has_value(); }
  explicit operator bool() const { return Ok(); }

  // REQUIRES: Ok().
  T& Value() & {
    AMPFIELD_ASSERT(Ok(), "test Ok() before reading the value of a Result");
    return *_value;
  }
  const T& Value() const& {
    AMPFIELD_ASSERT(Ok(), "test Ok() before reading the value of a Result");
    return *_value;
  }
  T&& Value() && {
    AMPFIELD_ASSERT(Ok(), "test Ok() before reading the value of a Result");
    return std::move(*_value);
  }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T& operator*() & { return Value(); }

  // REQUIRES: !Ok().
  const std::string& Error() const {
    AMPFIELD_ASSERT(!Ok(), "read the error of a Result only when it failed");
    return _error;
  }

 private:
  std::optional<T> _value;
  std::string _error;
};

// A Result without a value: success (the default) or a Failure's message.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : _failed(true), _error(std::move(failure.message)) {}  // NOLINT

  bool Ok() const { return !_failed; }
  explicit operator bool() const { return Ok(); }

  // REQUIRES: !Ok().
  const std::string& Error() const {
    AMPFIELD_ASSERT(!Ok(), "read the error of a Status only when it failed");
    return _error;
  }

 private:
  bool _failed = false;
  std::string _error;
};

// The first failure among steps that all run whatever the ones before gave (the bindings of an
// installer), or success.
inline Status FirstFailure(std::initializer_list<Status> statuses) {
  for (const Status& status : statuses)
    if (!status) return status;
  return {};
}

}  // namespace platform
