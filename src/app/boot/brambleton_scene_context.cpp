#include "app/boot/brambleton_scene_context.h"

void BrambletonSceneContext::InstallBindings(platform::Container& container) {
  BindRequired(container, CashRegisterController, "BrambletonSceneContext.CashRegisterController");
  BindRequired(container, StorageController, "BrambletonSceneContext.StorageController");
  BindRequired(container, PowerPlantsManager, "BrambletonSceneContext.PowerPlantsManager");
  BindRequired(container, RefuelingManager, "BrambletonSceneContext.RefuelingManager");
  BindRequired(container, VisitorsManager, "BrambletonSceneContext.VisitorsManager");
  BindRequired(container, LevelController, "BrambletonSceneContext.LevelController");
  BindRequired(container, PlayerBaggageController,
               "BrambletonSceneContext.PlayerBaggageController");
}
