#include "app/boot/bootstrap_installer.h"

#include "app/boot/hub_behaviour.h"
#include "platform/core/scene.h"
#include "platform/data/data_error.h"

void BootstrapInstaller::InstallBindings(platform::Container& container) {
  std::vector<HubBehaviour*> hubs;
  for (const auto& root : Object().Scene()->Roots())
    for (HubBehaviour* hub : root->GetComponentsInChildren<HubBehaviour>(false))
      if (hub->Enabled()) hubs.push_back(hub);
  if (hubs.size() != 1)
    throw platform::DataError(Object().Scene()->Name() + ": " + Object().Path() +
                              ": BootstrapInstaller needs exactly one active HubBehaviour, found " +
                              std::to_string(hubs.size()));
  BindManagers(container, *hubs.front());
}

void BootstrapInstaller::BindManagers(platform::Container& container, HubBehaviour& hub) {
  BindRequired(container, hub.RewardMachine(), "HubBehaviour._rewardMachine");
  BindRequired(container, hub.HapticManager(), "HubBehaviour._hapticManager");
  BindRequired(container, hub.LevelSystem(), "HubBehaviour._levelSystem");
  BindRequired(container, hub.LevelManager(), "HubBehaviour._levelManager");
  BindRequired(container, hub.StateController(), "HubBehaviour._stateController");
  BindRequired(container, hub.EffectsManager(), "HubBehaviour._effectsManager");
  BindRequired(container, hub.InputManager(), "HubBehaviour._inputManager");
  BindRequired(container, hub.PopUpManager(), "HubBehaviour._popUpManager");
  BindRequired(container, hub.ScoreManager(), "HubBehaviour._scoreManager");
  BindRequired(container, hub.GameSettingsProvider(), "HubBehaviour._gameSettingsProvider");
  BindRequired(container, hub.CameraTarget(), "HubBehaviour._cameraTarget");
  BindRequired(container, hub.UIHubBehaviour(), "HubBehaviour._uiHubBehaviour");
  BindRequired(container, hub.ResourceController(), "HubBehaviour._resourceController");
}
