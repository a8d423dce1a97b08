#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The shortest rotation that turns the direction `from` onto `to` (lengths do not matter). Turns
// half a circle about an axis square to `from` when they point opposite ways; no rotation when
// either is (near) zero.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

// Where the middle and end joints of a two-bone limb go so that the end reaches `target`.
struct TwoBoneReach {
  glm::vec3 middle;
  glm::vec3 end;
};

// Solves a two-bone limb by the law of cosines: the bones keep their lengths (from the joints'
// positions `root`, `middle`, `end`), the limb stays in the plane through the root, the target
// and the bend hint (a direction the middle joint bends towards), and the end lands on the target
// when it is in reach. A target beyond reach gets the limb stretched straight towards it; one
// closer than the bones allow gets it folded as far as they do. A target at the root keeps the
// way the limb points now. A hint along the limb (or none) keeps the plane it bends in now.
// REQUIRES: both bones have a length above 0.
TwoBoneReach SolveTwoBone(const glm::vec3& root, const glm::vec3& middle, const glm::vec3& end,
                          const glm::vec3& target, const glm::vec3& bendHint);

}  // namespace platform
