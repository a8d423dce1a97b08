/*
 * Gathers the look from the first active camera, the first active light and the render settings,
 * leaving unset whatever they do not provide.
 */
#include "app/window/scene_look.h"

#include "platform/core/engine.h"
#include "platform/view/camera_background.h"
#include "platform/view/light.h"
#include "platform/view/render_settings.h"

SceneLook LookOf(platform::Engine& engine) {
  SceneLook look;
  if (const auto* camera = engine.FindFirstActive<platform::Camera>())
    look.background = glm::vec3(camera->backgroundColor);
  // Components may pass 1: a channel of 0.8 at intensity 1.5 gives 1.2.
  if (const auto* light = engine.FindFirstActive<platform::Light>())
    look.sunColor = glm::vec3(light->color) * light->intensity;
  if (const auto& settings = engine.System<platform::RenderSettings>(); settings.fog)
    look.fogColor = glm::vec3(settings.fogColor);
  return look;
}
