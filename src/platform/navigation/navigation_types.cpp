/*
 * Makes the three navigation components known to the type registry, each under the string name
 * given with its type.
 */
#include "platform/navigation/navigation_types.h"

#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_obstacle.h"

namespace platform {

void RegisterNavigationTypes(TypeRegistry& registry) {
  registry.RegisterComponent<NavAgent>("NavAgent");
  registry.RegisterComponent<NavMeshSurface>("NavMeshSurface");
  registry.RegisterComponent<NavObstacle>("NavObstacle");
}

}  // namespace platform
