#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace Rodizirezar::Core {

// The extent of one piece along a track: its root, where it starts and where the next piece
// attaches.
class DoublePointInterval {
 public:
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME = "Beginning";
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE = "beginning";
  static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE = "start";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME = "Ending";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE = "ending";
  static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE = "end";

  DoublePointInterval() = default;
  // Finds the ends among the pivot's children by name.
  explicit DoublePointInterval(platform::Transform* pivot);
  // Takes the three transforms as they are; no search.
  DoublePointInterval(platform::Transform* pivot, platform::Transform* beginning,
                      platform::Transform* ending)
      : Pivot(pivot), Beginning(beginning), Ending(ending) {}

  // A direct child named "beginning" or "start" (any case, blanks around ignored) is the
  // beginning, one named "ending" or "end" the ending; a later match wins; a missing end is the
  // pivot itself. Does nothing without a pivot or when both ends are set.
  void Initialize();

  glm::vec3 VectorFromBeginningToPivot() const;
  glm::vec3 VectorFromPivotToEnding() const;
  float Distance() const;

  template <class V>
  void VisitFields(V& v) {
    v("Pivot", Pivot);
    v("Beginning", Beginning);
    v("Ending", Ending);
  }

  platform::Transform* Pivot = nullptr;
  platform::Transform* Beginning = nullptr;
  platform::Transform* Ending = nullptr;
};

// Names a template's ends explicitly; its interval wins over the search by child names.
class DoublePointIntervalComponent : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("interval", interval);
  }
  const DoublePointInterval& Interval() const { return interval; }

  DoublePointInterval interval;
};

// The interval of a piece: its component's when it has one (the pivot then being the piece),
// otherwise one found on the piece's own transform by child names.
DoublePointInterval IntervalOf(platform::SceneObject& piece);

// Turns and moves a piece so that its beginning lies on the anchor, facing the anchor's way.
// Returns the piece's new world position.
glm::vec3 PlaceAt(const DoublePointInterval& piece, const glm::vec3& anchorPosition,
                  const glm::quat& anchorRotation);

}  // namespace Rodizirezar::Core
