#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "app/window/camera_framing.h"
#include "app/window/draw_list.h"

namespace platform {
class Engine;
}
class ModelLibrary;

// What makes the farm read as a place without taking part in play: a meadow that runs on to the
// haze, trees, rocks and flowers around the farm, each tree and rock with its shade on the grass
// leaning away from a sun in direction `toSun`. Never moves, so it can be baked. The same
// bounds and seed give the same scenery every time.
std::vector<MeshDraw> Scenery(const GroundBounds& farm, std::uint32_t seed, glm::vec3 toSun);

// The farm's own ground dressed where nothing of the farm stands or goes: trees where there is
// most room, bushes, flowers, grass and stones nearer to what is `taken` (rectangles on the
// ground). The same bounds, rectangles and seed give the same dressing every time.
std::vector<MeshDraw> Dressing(const GroundBounds& farm, const std::vector<GroundBounds>& taken,
                               std::uint32_t seed, glm::vec3 toSun);

// The ground the farm uses, built or still to be built: under every renderer's shape (those not
// active yet too), around every site's zone and along the paths to them.
std::vector<GroundBounds> TakenGround(const platform::Engine& engine);

// Fences along the farm's sides and far edge (the roads come in across the near one).
std::vector<MeshDraw> Fences(const GroundBounds& farm);

// Sand paths on the grass from the storage's zone to every other site's zone, along the ground's
// axes (first across, then along), under the zones.
void AddPaths(std::vector<MeshDraw>& out, const platform::Engine& engine);

// Every site whose zone is open while its body is not built yet shows that body as a pale,
// see-through ghost of what it will become.
void AddGhosts(std::vector<MeshDraw>& out, const platform::Engine& engine,
               const ModelLibrary* models);
