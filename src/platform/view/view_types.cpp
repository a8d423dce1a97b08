/*
 * Binds the text name of each view type to its C++ class by calling the TypeRegistry it is given.
 * No state is kept here: the result lies wholly in the registry passed in, so the caller decides
 * which registry learns these types.
 */
#include "platform/view/view_types.h"

#include "platform/view/camera.h"
#include "platform/view/camera_background.h"
#include "platform/view/camera_impulse.h"
#include "platform/view/content_size_fitter.h"
#include "platform/view/joystick.h"
#include "platform/view/light.h"
#include "platform/view/material.h"
#include "platform/view/particle_system.h"
#include "platform/view/log_console.h"
#include "platform/view/renderer.h"
#include "platform/view/sprite_renderer.h"
#include "platform/view/trail_renderer.h"
#include "platform/view/ui.h"

namespace platform {

void RegisterViewTypes(TypeRegistry& registry) {
  // The name is a literal of its own, not derived from the class. Renaming a class therefore
  // leaves its registered name as it was.
  registry.RegisterComponent<UIRect>("UIRect");
  registry.RegisterComponent<UIText>("UIText");
  registry.RegisterComponent<UIImage>("UIImage");
  registry.RegisterComponent<CanvasGroup>("CanvasGroup");
  registry.RegisterComponent<Slider>("Slider");
  registry.RegisterComponent<Button>("Button");
  registry.RegisterComponent<ProgressRing>("ProgressRing");
  registry.RegisterComponent<Renderer>("Renderer");
  registry.RegisterComponent<Joystick>("Joystick");
  registry.RegisterComponent<LogConsole>("LogConsole");
  registry.RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
  registry.RegisterComponent<VirtualCamera>("VirtualCamera");
  registry.RegisterComponent<ImpulseSource>("ImpulseSource");
  registry.RegisterComponent<ParticleSystem>("ParticleSystem");
  registry.RegisterComponent<Camera>("Camera");
  registry.RegisterComponent<Light>("Light");
  registry.RegisterComponent<SpriteRenderer>("SpriteRenderer");
  registry.RegisterComponent<TrailRenderer>("TrailRenderer");
  // Material goes in as a settings type, not as a component like the types above.
  registry.RegisterSettings<Material>("Material");
}

}  // namespace platform
