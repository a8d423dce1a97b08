/*
 * Holds pointers to the game's shared services in one component. VisitFields offers them by name
 * to a visitor, the getters hand them out, and BootstrapInstaller binds them from there. The hub
 * does not own the services: it keeps plain pointers and deletes none of them.
 */
#pragma once

#include "interface/camera_target.h"
#include "interface/effects_manager.h"
#include "interface/haptic_manager.h"
#include "interface/input_manager.h"
#include "interface/pop_up_manager.h"
#include "interface/reward_machine.h"
#include "interface/ui_state_controller.h"
#include "platform/core/component.h"
#include "platform/data/required.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/game_settings_provider.h"
#include "shell/level_manager.h"
#include "shell/level_system.h"
#include "shell/score_manager.h"

// The hub object: holds the shared services of the game, which the start-up installer binds.
// Enabling it switches on the level system.
class HubBehaviour : public platform::Component {
 public:
  // Each key equals its member's name, and BootstrapInstaller::BindManagers repeats it behind
  // "HubBehaviour.". A service added here also needs a getter and a binding there, or it cannot be
  // injected.
  template <class V>
  void VisitFields(V& v) {
    v("_rewardMachine", _rewardMachine, platform::Required);
    v("_hapticManager", _hapticManager, platform::Required);
    v("_levelSystem", _levelSystem, platform::Required);
    v("_levelManager", _levelManager, platform::Required);
    v("_stateController", _stateController, platform::Required);
    v("_effectsManager", _effectsManager, platform::Required);
    v("_inputManager", _inputManager, platform::Required);
    v("_popUpManager", _popUpManager, platform::Required);
    v("_scoreManager", _scoreManager, platform::Required);
    v("_gameSettingsProvider", _gameSettingsProvider, platform::Required);
    v("_cameraTarget", _cameraTarget, platform::Required);
    v("_uiHubBehaviour", _uiHubBehaviour, platform::Required);
    v("_resourceController", _resourceController, platform::Required);
  }

  // The getters return the pointer as it is, null when it was not set; the installer passes each
  // one through BindRequired. Most getters share the name of the class they return and hide it
  // inside this one, so the return types are written with their namespace or a leading "::".
  Rodizirezar::Effects::RewardMachine* RewardMachine() const { return _rewardMachine; }
  ::HapticManager* HapticManager() const { return _hapticManager; }
  Rodizirezar::Core::LevelSystem* LevelSystem() const { return _levelSystem; }
  Rodizirezar::Core::LevelManager* LevelManager() const { return _levelManager; }
  Rodizirezar::Core::UIStateController* StateController() const { return _stateController; }
  Rodizirezar::Core::EffectsManager* EffectsManager() const { return _effectsManager; }
  Rodizirezar::Core::InputManager* InputManager() const { return _inputManager; }
  Rodizirezar::Effects::PopUpManager* PopUpManager() const { return _popUpManager; }
  ::ScoreManager* ScoreManager() const { return _scoreManager; }
  Rodizirezar::Core::GameSettingsProvider* GameSettingsProvider() const {
    return _gameSettingsProvider;
  }
  Rodizirezar::Core::CameraTarget* CameraTarget() const { return _cameraTarget; }
  ::UIHubBehaviour* UIHubBehaviour() const { return _uiHubBehaviour; }
  ::ResourceController* ResourceController() const { return _resourceController; }

  // Uses _levelSystem without a check, so that reference has to be set before the hub is enabled.
  // It activates the whole object that carries the level system, not just the component.
  void OnEnabled() override { _levelSystem->Object().SetActive(true); }

 private:
  // All start as null and have no setter, so VisitFields is the one way to fill them.
  Rodizirezar::Effects::RewardMachine* _rewardMachine = nullptr;
  ::HapticManager* _hapticManager = nullptr;
  Rodizirezar::Core::LevelSystem* _levelSystem = nullptr;
  Rodizirezar::Core::LevelManager* _levelManager = nullptr;
  Rodizirezar::Core::UIStateController* _stateController = nullptr;
  Rodizirezar::Core::EffectsManager* _effectsManager = nullptr;
  Rodizirezar::Core::InputManager* _inputManager = nullptr;
  Rodizirezar::Effects::PopUpManager* _popUpManager = nullptr;
  ::ScoreManager* _scoreManager = nullptr;
  Rodizirezar::Core::GameSettingsProvider* _gameSettingsProvider = nullptr;
  Rodizirezar::Core::CameraTarget* _cameraTarget = nullptr;
  ::UIHubBehaviour* _uiHubBehaviour = nullptr;
  ::ResourceController* _resourceController = nullptr;
};
