#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/view/camera.h"

// Where a view meets the ground (the plane y = 0): the points its four corner rays hit, from the
// lower left corner of the screen anticlockwise. A ray that runs level or upwards, or hits
// beyond `farthest` metres, is cut off at `farthest` metres from the eye along the ground.
std::array<glm::vec3, 4> GroundFootprint(const platform::CameraPose& view, float aspect,
                                         float farthest);

// The sun's view-projection for a shadow map of `mapSize` texels a side that covers what the view
// shows of the ground and of objects up to `height` metres tall on it. The map's centre moves in
// whole texels, so that the shadows' edges do not crawl while the camera follows the player.
glm::mat4 SunViewProjection(const platform::CameraPose& view, float aspect, glm::vec3 toSun,
                            float farthest, float height, int mapSize);
