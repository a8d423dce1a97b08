#include "app/boot/bootstrap_installer.h"

#include "app/boot/hub_behaviour.h"
#include "platform/core/scene.h"
#include "platform/data/bind_required.h"
#include "platform/data/data_error.h"

void BootstrapInstaller::InstallBindings(platform::Container& container) {
  std::vector<HubBehaviour*> hubs;
  for (const auto& root : Object().Scene()->Roots())
    for (HubBehaviour* hub : root->GetComponentsInChildren<HubBehaviour>(false))
      if (hub->Enabled()) hubs.push_back(hub);
  if (hubs.size() != 1)
    platform::ThrowDataError(
        platform::FieldOf(*this, "BootstrapInstaller"),
        "needs exactly one active HubBehaviour, found " + std::to_string(hubs.size()));
  BindManagers(container, *hubs.front());
}

void BootstrapInstaller::BindManagers(platform::Container& container, HubBehaviour& hub) {
  platform::BindRequired(container, hub.RewardMachine(), hub, "HubBehaviour._rewardMachine");
  platform::BindRequired(container, hub.HapticManager(), hub, "HubBehaviour._hapticManager");
  platform::BindRequired(container, hub.LevelSystem(), hub, "HubBehaviour._levelSystem");
  platform::BindRequired(container, hub.LevelManager(), hub, "HubBehaviour._levelManager");
  platform::BindRequired(container, hub.StateController(), hub, "HubBehaviour._stateController");
  platform::BindRequired(container, hub.EffectsManager(), hub, "HubBehaviour._effectsManager");
  platform::BindRequired(container, hub.InputManager(), hub, "HubBehaviour._inputManager");
  platform::BindRequired(container, hub.PopUpManager(), hub, "HubBehaviour._popUpManager");
  platform::BindRequired(container, hub.ScoreManager(), hub, "HubBehaviour._scoreManager");
  platform::BindRequired(container, hub.GameSettingsProvider(), hub,
                         "HubBehaviour._gameSettingsProvider");
  platform::BindRequired(container, hub.CameraTarget(), hub, "HubBehaviour._cameraTarget");
  platform::BindRequired(container, hub.UIHubBehaviour(), hub, "HubBehaviour._uiHubBehaviour");
  platform::BindRequired(container, hub.ResourceController(), hub,
                         "HubBehaviour._resourceController");
}
