/*
 * Makes the services that the hub refers to available for injection. It searches the scene for the
 * hub, insists on finding exactly one, and binds each of its references in turn. A wrong number of
 * hubs or a missing reference ends the installation with a data error.
 */
#include "shell/bootstrap_installer.h"

#include "platform/data_error.h"
#include "platform/scene.h"
#include "shell/hub_behaviour.h"

namespace {

// T is deduced from the pointer the hub returns, so a service is bound under that declared type.
// The field name serves only the error message.
template <class T>
void BindRequired(platform::Container& container, T* service, const char* field) {
  if (!service)
    throw platform::DataError(std::string("HubBehaviour.") + field + ": the reference is missing");
  container.Bind<T>(service);
}

}  // namespace

void BootstrapInstaller::InstallBindings(platform::Container& container) {
  std::vector<HubBehaviour*> hubs;
  for (const auto& root : object().scene()->roots())
    for (HubBehaviour* hub : root->GetComponentsInChildren<HubBehaviour>(false))
      if (hub->enabled()) hubs.push_back(hub);
  // None would leave nothing to bind, and two would make the choice arbitrary. The call to front()
  // below relies on this check.
  if (hubs.size() != 1)
    throw platform::DataError(object().scene()->name() + ": " + object().Path() +
                              ": BootstrapInstaller needs exactly one active HubBehaviour, found " +
                              std::to_string(hubs.size()));
  BindManagers(container, *hubs.front());
}

void BootstrapInstaller::BindManagers(platform::Container& container, HubBehaviour& hub) {
  // The first missing reference throws, so the bindings before it are already in the container and
  // the later ones are not checked.
  BindRequired(container, hub.RewardMachine(), "_rewardMachine");
  BindRequired(container, hub.HapticManager(), "_hapticManager");
  BindRequired(container, hub.LevelSystem(), "_levelSystem");
  BindRequired(container, hub.LevelManager(), "_levelManager");
  BindRequired(container, hub.StateController(), "_stateController");
  BindRequired(container, hub.EffectsManager(), "_effectsManager");
  BindRequired(container, hub.InputManager(), "_inputManager");
  BindRequired(container, hub.PopUpManager(), "_popUpManager");
  BindRequired(container, hub.ScoreManager(), "_scoreManager");
  BindRequired(container, hub.GameSettingsProvider(), "_gameSettingsProvider");
  BindRequired(container, hub.CameraTarget(), "_cameraTarget");
  BindRequired(container, hub.UIHubBehaviour(), "_uiHubBehaviour");
  BindRequired(container, hub.ResourceController(), "_resourceController");
}
