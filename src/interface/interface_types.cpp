#include "interface/interface_types.h"

#include "interface/camera_target.h"
#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "interface/input_manager.h"
#include "interface/input_panel.h"
#include "interface/pop_up_manager.h"
#include "interface/pop_up_panel.h"
#include "interface/reward_machine.h"
#include "interface/ui_state_controller.h"

void RegisterInterfaceTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  using namespace Rodizirezar::Effects;

  registry.RegisterComponent<RewardMachine>("RewardMachine");
  registry.RegisterComponent<HapticManager>("HapticManager");
  registry.RegisterComponent<UIStateController>("UIStateController");
  registry.RegisterComponent<EffectsManager>("EffectsManager");
  registry.RegisterComponent<InputManager>("InputManager");
  registry.RegisterComponent<PopUpManager>("PopUpManager");
  registry.RegisterComponent<PopUpPanel>("PopUpPanel");
  registry.RegisterComponent<InputPanel>("InputPanel");
  registry.RegisterComponent<CameraTarget>("CameraTarget");
}
