/*
 * Binds the level's controllers into the container from the pointers this component holds.
 * HelpersManager is bound twice, under its own type and as ICashierStaff, both times with the same
 * pointer.
 */
#include "app/boot/brambleton_scene_context.h"

#include "platform/data/bind_required.h"

platform::Status BrambletonSceneContext::InstallBindings(platform::Container& container) {
  using platform::BindRequired;
  // All the calls run, in the order written, before FirstFailure looks at their results, so a
  // failed binding does not keep the later ones from being tried.
  return platform::FirstFailure({
      BindRequired(container, CashRegisterController, *this,
                   "BrambletonSceneContext.CashRegisterController"),
      BindRequired(container, StorageController, *this, "BrambletonSceneContext.StorageController"),
      BindRequired(container, PowerPlantsManager, *this,
                   "BrambletonSceneContext.PowerPlantsManager"),
      BindRequired(container, RefuelingManager, *this, "BrambletonSceneContext.RefuelingManager"),
      BindRequired(container, VisitorsManager, *this, "BrambletonSceneContext.VisitorsManager"),
      BindRequired(container, LevelController, *this, "BrambletonSceneContext.LevelController"),
      BindRequired(container, HelpersManager, *this, "BrambletonSceneContext.HelpersManager"),
      // The player knows the staff's manager as the owner of the cashier.
      BindRequired<ICashierStaff>(container, HelpersManager, *this,
                                  "BrambletonSceneContext.HelpersManager"),
      BindRequired(container, PlayerBaggageController, *this,
                   "BrambletonSceneContext.PlayerBaggageController"),
  });
}
