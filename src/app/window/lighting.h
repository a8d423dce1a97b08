#pragma once

#include <glm/vec3.hpp>

// How the farm is lit: a sun that casts shadows, a sky above and the ground's bounce below
// (the ambient light a surface gets by which way it faces), and a haze that the distance fades
// into. Plain values, so that a skin or a test can set them.
struct Lighting {
  glm::vec3 toSun{0.0f, 1.0f, 0.0f};  // from the ground towards the sun; need not be unit length
  glm::vec3 sunColor{1.0f};
  float sunIntensity = 1.0f;
  glm::vec3 skyColor{0.5f};     // the ambient light on a face turned up
  glm::vec3 groundColor{0.3f};  // on a face turned down
  float shadowStrength = 1.0f;  // 0: no shadows; 1: shadowed ground gets only the ambient light
  glm::vec3 fogColor{0.8f};
  glm::vec3 clearColor{0.8f};   // where nothing is drawn
  float fogStart = 50.0f;       // metres from the eye where the haze begins
  float fogEnd = 150.0f;        // and where it hides everything
};

// The farm's own light: a warm afternoon sun high behind the viewer's right shoulder, a soft
// blue sky, a green bounce from the grass and a pale warm haze.
Lighting FarmLighting();

struct SceneLook;
// The farm's light under what the open scenes say of their look: a camera's background is the
// clear colour (with no haze unless the scenes have fog), a light's colour warms the sun, the
// fog's colour is the haze.
Lighting LitBy(Lighting light, const SceneLook& look);
