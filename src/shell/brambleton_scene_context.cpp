/*
 * Binds the controllers referenced by the level scene into its container, refusing any reference
 * that is not set.
 */
#include "shell/brambleton_scene_context.h"

#include "platform/data_error.h"

namespace {

// The message carries the path of the installer's object besides the field, so the faulty scene
// object can be found from the error alone.
template <class T>
void BindRequired(platform::Container& container, T* service, const platform::SceneObject& where,
                  const char* field) {
  if (!service)
    throw platform::DataError(where.Path() + ": BrambletonSceneContext." + field +
                              ": the reference is missing");
  container.Bind<T>(service);
}

}  // namespace

void BrambletonSceneContext::InstallBindings(platform::Container& container) {
  // Members share their names with their types; the type bound comes from the pointer, while the
  // string only labels the error.
  BindRequired(container, CashRegisterController, object(), "CashRegisterController");
  BindRequired(container, StorageController, object(), "StorageController");
  BindRequired(container, PowerPlantsManager, object(), "PowerPlantsManager");
  BindRequired(container, RefuelingManager, object(), "RefuelingManager");
  BindRequired(container, VisitorsManager, object(), "VisitorsManager");
  BindRequired(container, LevelController, object(), "LevelController");
  BindRequired(container, PlayerBaggageController, object(), "PlayerBaggageController");
}
