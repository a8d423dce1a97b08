/*
 * Enters the interface's components and settings in the type registry, each under a string name
 * equal to its class name. Nothing is created here; the single function only makes registration
 * calls, and a new type of this kind needs its header above and its own call below.
 */
#include "interface/interface_types.h"

#include "interface/advanced_content_size_fitter.h"
#include "interface/camera_impulse_controller.h"
#include "interface/camera_target.h"
#include "interface/effects_manager.h"
#include "interface/fill_progress_slider.h"
#include "interface/haptic_manager.h"
#include "interface/input_manager.h"
#include "interface/input_panel.h"
#include "interface/level_progress_panel.h"
#include "interface/pop_up_manager.h"
#include "interface/pop_up_panel.h"
#include "interface/race_indicator_behaviour.h"
#include "interface/race_progress_slider.h"
#include "interface/reward_entity_components.h"
#include "interface/reward_entity_settings.h"
#include "interface/reward_machine.h"
#include "interface/settings_panel.h"
#include "interface/stage_indicator_behaviour.h"
#include "interface/stage_progress_slider.h"
#include "interface/start_panel.h"
#include "interface/text_pop_up.h"
#include "interface/text_pop_up_settings.h"
#include "interface/ui_state_controller.h"

// The using directives stay inside the function, so the two namespaces are not opened for the rest
// of the file. Both are needed: EffectsManager lives in Core, for example, and PopUpManager in
// Effects.
void RegisterInterfaceTypes(platform::TypeRegistry& registry) {
  using namespace Rodizirezar::Core;
  using namespace Rodizirezar::Effects;

  // The one registration that names its construction method, which is spelled Construst here.
  // EffectsManager and InputManager have a method called Construct and are registered without
  // naming it.
  registry.RegisterComponent<RewardMachine>("RewardMachine", &RewardMachine::Construst);
  // HapticManager is declared in the global namespace, so it is found without either using
  // directive.
  registry.RegisterComponent<HapticManager>("HapticManager");
  registry.RegisterComponent<UIStateController>("UIStateController");
  registry.RegisterComponent<EffectsManager>("EffectsManager");
  registry.RegisterComponent<InputManager>("InputManager");
  registry.RegisterComponent<PopUpManager>("PopUpManager");
  registry.RegisterComponent<PopUpPanel>("PopUpPanel");
  registry.RegisterComponent<InputPanel>("InputPanel");
  registry.RegisterComponent<CameraTarget>("CameraTarget");
  registry.RegisterComponent<TextPopUp>("TextPopUp");
  registry.RegisterComponent<RewardEntityComponents>("RewardEntityComponents");
  registry.RegisterComponent<CameraImpulseController>("CameraImpulseController");
  registry.RegisterSettings<TextPopUpSettings>("TextPopUpSettings");
  registry.RegisterSettings<RewardEntitySettings>("RewardEntitySettings");

  registry.RegisterComponent<LevelProgressPanel>("LevelProgressPanel");
  // The concrete sliders are registered, but ProgressSliderBase, from which FillProgressSlider
  // derives, has no entry here.
  registry.RegisterComponent<FillProgressSlider>("FillProgressSlider");
  registry.RegisterComponent<StageProgressSlider>("StageProgressSlider");
  registry.RegisterComponent<StageIndicatorBehaviour>("StageIndicatorBehaviour");
  registry.RegisterComponent<RaceProgressSlider>("RaceProgressSlider");
  registry.RegisterComponent<RaceIndicatorBehaviour>("RaceIndicatorBehaviour");
  registry.RegisterComponent<StartPanel>("StartPanel");
  registry.RegisterComponent<SettingsPanel>("SettingsPanel");
  // Registered under its own name, apart from the platform's ContentSizeFitter that it extends.
  registry.RegisterComponent<AdvancedContentSizeFitter>("AdvancedContentSizeFitter");
}
