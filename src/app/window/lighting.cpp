/*
 * Supplies the farm's fixed light values and lays a scene's optional look over a copy of the light
 * it is given.
 */
#include "app/window/lighting.h"

#include "app/window/scene_look.h"

Lighting FarmLighting() {
  Lighting light;
  light.toSun = {0.45f, 1.0f, -0.5f};
  light.sunColor = {1.0f, 0.93f, 0.8f};
  light.sunIntensity = 0.62f;
  light.skyColor = {0.56f, 0.6f, 0.7f};
  light.groundColor = {0.4f, 0.4f, 0.32f};
  light.shadowStrength = 0.85f;
  light.fogColor = {0.80f, 0.87f, 0.84f};
  // Fully hazed surfaces then blend into the empty background.
  light.clearColor = light.fogColor;
  light.fogStart = 70.0f;
  light.fogEnd = 150.0f;
  return light;
}

Lighting LitBy(Lighting light, const SceneLook& look) {
  if (look.background) {
    light.clearColor = *look.background;
    // A background without fog moves the haze a million metres away.
    if (!look.fogColor) light.fogStart = light.fogEnd = 1e6f;
  }
  if (look.sunColor) light.sunColor = *look.sunColor;
  if (look.fogColor) light.fogColor = *look.fogColor;
  return light;
}
