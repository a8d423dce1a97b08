/*
 * Makes the Collider component known to a type registry as "Collider".
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collider.h"

namespace platform {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Collider>("Collider");
}

}  // namespace platform
