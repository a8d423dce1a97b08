/*
 * Finds the hub among the scene's root objects and binds the services it refers to into the
 * container. InstallBindings does the search and stops with a failure unless one hub is left;
 * BindManagers then makes one binding for each reference.
 */
#include "app/boot/bootstrap_installer.h"

#include "app/boot/hub_behaviour.h"
#include "platform/core/scene.h"
#include "platform/data/bind_required.h"
#include "platform/data/data_error.h"

platform::Status BootstrapInstaller::InstallBindings(platform::Container& container) {
  std::vector<HubBehaviour*> hubs;
  // Disabled hubs are left out of the count, so a switched-off second hub does not make the
  // installation fail.
  for (const auto& root : Object().Scene()->Roots())
    for (HubBehaviour* hub : root->GetComponentsInChildren<HubBehaviour>(false))
      if (hub->Enabled()) hubs.push_back(hub);
  // Past this check the list has one entry, which hubs.front() below relies on.
  if (hubs.size() != 1)
    return platform::DataFailure(
        platform::FieldOf(*this, "BootstrapInstaller"),
        "needs exactly one active HubBehaviour, found " + std::to_string(hubs.size()));
  return BindManagers(container, *hubs.front());
}

platform::Status BootstrapInstaller::BindManagers(platform::Container& container,
                                                  HubBehaviour& hub) {
  using platform::BindRequired;
  // The list is built before FirstFailure is called, so every binding is attempted, in this order,
  // even when an earlier one failed. A new service of the hub needs a line here.
  return platform::FirstFailure({
      BindRequired(container, hub.RewardMachine(), hub, "HubBehaviour._rewardMachine"),
      BindRequired(container, hub.HapticManager(), hub, "HubBehaviour._hapticManager"),
      BindRequired(container, hub.LevelSystem(), hub, "HubBehaviour._levelSystem"),
      BindRequired(container, hub.LevelManager(), hub, "HubBehaviour._levelManager"),
      BindRequired(container, hub.StateController(), hub, "HubBehaviour._stateController"),
      BindRequired(container, hub.EffectsManager(), hub, "HubBehaviour._effectsManager"),
      BindRequired(container, hub.InputManager(), hub, "HubBehaviour._inputManager"),
      BindRequired(container, hub.PopUpManager(), hub, "HubBehaviour._popUpManager"),
      BindRequired(container, hub.ScoreManager(), hub, "HubBehaviour._scoreManager"),
      BindRequired(container, hub.GameSettingsProvider(), hub,
                   "HubBehaviour._gameSettingsProvider"),
      BindRequired(container, hub.CameraTarget(), hub, "HubBehaviour._cameraTarget"),
      BindRequired(container, hub.UIHubBehaviour(), hub, "HubBehaviour._uiHubBehaviour"),
      BindRequired(container, hub.ResourceController(), hub, "HubBehaviour._resourceController"),
  });
}
