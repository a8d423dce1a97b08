#include "app/boot/brambleton_scene_context.h"

#include "platform/data/bind_required.h"

void BrambletonSceneContext::InstallBindings(platform::Container& container) {
  platform::BindRequired(container, CashRegisterController, *this,
                         "BrambletonSceneContext.CashRegisterController");
  platform::BindRequired(container, StorageController, *this,
                         "BrambletonSceneContext.StorageController");
  platform::BindRequired(container, PowerPlantsManager, *this,
                         "BrambletonSceneContext.PowerPlantsManager");
  platform::BindRequired(container, RefuelingManager, *this,
                         "BrambletonSceneContext.RefuelingManager");
  platform::BindRequired(container, VisitorsManager, *this,
                         "BrambletonSceneContext.VisitorsManager");
  platform::BindRequired(container, LevelController, *this,
                         "BrambletonSceneContext.LevelController");
  platform::BindRequired(container, HelpersManager, *this, "BrambletonSceneContext.HelpersManager");
  // The player knows the staff's manager as the owner of the cashier.
  container.Bind<ICashierStaff>(HelpersManager);
  platform::BindRequired(container, PlayerBaggageController, *this,
                         "BrambletonSceneContext.PlayerBaggageController");
}
