/*
 * Works out where a track piece starts and ends, and sets it on an anchor. IntervalOf takes the
 * ends from the piece's component or has the constructor search for them, and puts the pivot in
 * place of a missing one, so PlaceAt can use all three transforms unchecked. Vectors and distances
 * are read from the transforms at each call, so they follow the piece as it moves.
 */
#include "generation/double_point_interval.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {
namespace {

std::string TrimmedLower(const std::string& name) {
  const auto first = name.find_first_not_of(" \t\r\n");
  // A name of blanks only becomes empty and so matches neither end.
  if (first == std::string::npos) return {};
  const auto last = name.find_last_not_of(" \t\r\n");
  std::string out = name.substr(first, last - first + 1);
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

DoublePointInterval::DoublePointInterval(platform::Transform* pivot) : Pivot(pivot) {
  Initialize();
}

void DoublePointInterval::Initialize() {
  if (!Pivot || (Beginning && Ending)) return;
  for (const auto& child : Pivot->Object().Children()) {
    const std::string name = TrimmedLower(child->Name());
    if (name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE ||
        name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE)
      Beginning = &child->Transform();
    else if (name == DEFAULT_ENDING_POINT_NAME_LOWERCASE ||
             name == DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE)
      Ending = &child->Transform();
  }
  if (!Beginning) Beginning = Pivot;
  if (!Ending) Ending = Pivot;
}

glm::vec3 DoublePointInterval::VectorFromBeginningToPivot() const {
  return Pivot->Position() - Beginning->Position();
}

glm::vec3 DoublePointInterval::VectorFromPivotToEnding() const {
  return Ending->Position() - Pivot->Position();
}

float DoublePointInterval::Distance() const {
  return glm::length(Ending->Position() - Beginning->Position());
}

DoublePointInterval IntervalOf(platform::SceneObject& piece) {
  if (auto* named = piece.GetComponent<DoublePointIntervalComponent>()) {
    // A copy, so that the defaults filled in below do not alter the component.
    DoublePointInterval interval = named->Interval();
    if (!interval.Pivot) interval.Pivot = &piece.Transform();
    if (!interval.Beginning) interval.Beginning = interval.Pivot;
    if (!interval.Ending) interval.Ending = interval.Pivot;
    return interval;
  }
  return DoublePointInterval(&piece.Transform());
}

glm::vec3 PlaceAt(const DoublePointInterval& piece, const glm::vec3& anchorPosition,
                  const glm::quat& anchorRotation) {
  platform::Transform& pivot = *piece.Pivot;
  // With both about one axis, a beginning at 30 degrees and an anchor at 90 give a turn of 60 for
  // the whole piece.
  const glm::quat turn = anchorRotation * glm::inverse(piece.Beginning->Rotation());
  // Taken before the pivot turns: a beginning below the pivot turns with it, and the turn would
  // then count twice.
  const glm::vec3 fromBeginning = piece.VectorFromBeginningToPivot();
  pivot.SetRotation(glm::normalize(turn * pivot.Rotation()));
  // Without a turn, an anchor at z 10 and a beginning 2 behind the pivot put the pivot at z 12.
  const glm::vec3 position = anchorPosition + turn * fromBeginning;
  pivot.SetPosition(position);
  return position;
}

}  // namespace Rodizirezar::Core
