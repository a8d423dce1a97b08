/*
 * Makes the animator and the spline follower known to a type registry, each under its class name.
 */
#include "platform/motion/motion_types.h"

#include "platform/motion/animator.h"
#include "platform/motion/spline_follower.h"

namespace platform {

void RegisterMotionTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Animator>("Animator");
  registry.RegisterComponent<SplineFollower>("SplineFollower");
}

}  // namespace platform
