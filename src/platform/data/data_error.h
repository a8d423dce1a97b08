#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/component.h"
#include "platform/core/result.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_name.h"

namespace platform {

// Bad data: a missing or malformed file, an unknown type or field, a wrong value, a reference
// that names nothing or a required one that names none. The message says what and where, in one
// form: "file: /Object/Path: Type.field: problem".
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where a reader is, for messages: "file: /Object/Path: Type.field[2]".
struct DataLocation {
  std::string file;
  std::string objectPath;
  std::string field;
  std::string Describe() const;
};

// The problem a missing required reference reports, wherever it is found.
inline constexpr const char* kMissingReference = "the reference is missing";

[[noreturn]] void ThrowDataError(const DataLocation& where, const std::string& problem);
// The same message as a failure, for a call that returns a Result or a Status.
Failure DataFailure(const DataLocation& where, const std::string& problem);

// A number as data writes it, for messages: 0.5, -51, 1e+30.
std::string NumberText(double value);

// The location of a field of a component in a scene: its scene's file, its object's path and
// "Type.field" as given.
DataLocation FieldOf(const Component& owner, std::string field);

// Bad data found while the game runs, where no load can fail instead: logs the message in the
// one form and ends the run with it (the first such error is the one the run reports).
void ReportDataError(const Component& owner, std::string field, const std::string& problem);

// The component of type T on the owner's own object, for a reference the owner finds there
// rather than reads from data; `field` is "Type.field". Reports bad data and returns null when
// the object has none.
template <class T>
T* RequireOnObject(const Component& owner, std::string field) {
  T* found = owner.Object().GetComponent<T>();
  if (!found) ReportDataError(owner, std::move(field), "no " + TypeName<T>() + " on the object");
  return found;
}

}  // namespace platform
