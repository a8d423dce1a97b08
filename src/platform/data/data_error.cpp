/*
 * Joins a data location and a problem into one message text and delivers it as an exception, a
 * returned failure or a fatal engine error, all three built on Describe so that they read alike.
 */
#include "platform/data/data_error.h"

#include <sstream>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {

std::string DataLocation::Describe() const {
  // Empty parts drop out along with their separator: file "a.json", no object path and field "T.f"
  // give "a.json: T.f". An empty file name reads as "data".
  std::string out = file.empty() ? "data" : file;
  if (!objectPath.empty()) out += ": " + objectPath;
  if (!field.empty()) out += ": " + field;
  return out;
}

void ThrowDataError(const DataLocation& where, const std::string& problem) {
  throw DataError(DataFailure(where, problem).message);
}

Failure DataFailure(const DataLocation& where, const std::string& problem) {
  return Fail(where.Describe() + ": " + problem);
}

std::string NumberText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

DataLocation FieldOf(const Component& owner, std::string field) {
  const SceneObject& object = owner.Object();
  return DataLocation{object.Scene()->SourceFile(), object.Path(), std::move(field)};
}

void ReportDataError(const Component& owner, std::string field, const std::string& problem) {
  const std::string message = FieldOf(owner, std::move(field)).Describe() + ": " + problem;
  LogError(message);
  owner.Engine().SetFatalError(message);
}

}  // namespace platform
