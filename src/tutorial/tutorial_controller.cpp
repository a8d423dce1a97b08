#include "tutorial/tutorial_controller.h"

#include "charging/cash_register_controller.h"
#include "charging/cashier_behaviour.h"
#include "charging/refueling_manager.h"
#include "charging/visitor_behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/store/preference_store.h"
#include "player/player_baggage_controller.h"
#include "production/base_power_plant.h"
#include "production/power_plants_manager.h"
#include "production/storage_controller.h"
#include "production/trigger_zone.h"
#include "shop/shop_behaviour.h"
#include "staff/helper_behaviour.h"
#include "staff/helpers_manager.h"

namespace {

// Saved for the whole installation: these keys are not combined with any level's suffixes.
constexpr const char* kClearingTutorialKey = "ClearingTutorial";
constexpr const char* kStorageTutorialKey = "StorageTutorial";
constexpr const char* kVisitorTutorialKey = "VisitorTutorial";
constexpr const char* kShopTriggerZoneOpenKey = "ShopTriggerZoneOpen";
constexpr const char* kOpenNewPanelTutorialKey = "OpenNewPanelTutorial";
constexpr const char* kHelperTutorialKey = "HelperTutorial";
constexpr const char* kCashierTutorialKey = "CashierTutorial";
// Holds a number of visits, whereas the other keys hold a done-flag of 0 or 1.
constexpr const char* kTutorialStorageCountKey = "TutorialStorageCount";

// Unloads into the storage that end the storage stage, once it holds a charge.
constexpr int kStorageVisits = 3;
constexpr float kSwingDelay = 0.5f;

}  // namespace

void TutorialController::Construct(CashRegisterController* cashRegister,
                                   StorageController* storageController,
                                   PowerPlantsManager* powerPlantsManager,
                                   PlayerBaggageController* baggageController,
                                   HelpersManager* helpersManager,
                                   RefuelingManager* refuelingManager) {
  _cashRegister = cashRegister;
  _storageController = storageController;
  _powerPlantsManager = powerPlantsManager;
  _baggageController = baggageController;
  _helpersManager = helpersManager;
  _refuelingManager = refuelingManager;

  platform::PreferenceStore& prefs = Prefs();
  auto done = [&prefs](const char* key) { return prefs.GetInt(key, 0) != 0; };
  _isClearingTutorialComplete = done(kClearingTutorialKey);
  _isStorageTutorialComplete = done(kStorageTutorialKey);
  _isVisitorTutorialComplete = done(kVisitorTutorialKey);
  _isShopTriggerZoneOpen = done(kShopTriggerZoneOpenKey);
  _isOpenNewPanelTutorial = done(kOpenNewPanelTutorialKey);
  _tutorialStorageCount = prefs.GetInt(kTutorialStorageCountKey, 0);
  _isCashierTutorial = done(kCashierTutorialKey);
  _isHelperTutorial = done(kHelperTutorialKey);
  HidePointer();
}

void TutorialController::OnFirstFrame() {
  BasePowerPlant* firstPlant = Plant(0);
  if (!_isClearingTutorialComplete && firstPlant) {
    ShowPointerAt(&firstPlant->Transform());
    StartRoutine(CameraMove(&firstPlant->Transform(), kSwingDelay));
    firstPlant->StartTutorial();
    _cleaningComplete = firstPlant->OnCleaningComplete.Subscribe([this] { OnCleaningComplete(); });
  }
  if (!_isStorageTutorialComplete) {
    // Called even while the cleaning stage is still open, so the storage is already held back when
    // its own stage begins.
    _storageController->StartTutorial();
    // Otherwise the end of the cleaning stage starts it.
    if (_isClearingTutorialComplete) StartRoutine(StorageTutorial());
  }
  // Otherwise the end of the storage stage subscribes them.
  if (!_isVisitorTutorialComplete && _isStorageTutorialComplete) SubscribeVisitors();
  if (!_isOpenNewPanelTutorial) {
    // A visitor stage finished in an earlier run will not hand over again, so the next stage is
    // started directly.
    if (_isVisitorTutorialComplete)
      StartRoutine(OpenNewPanelTutorial());
    else
      _powerPlantsManager->StartTutorial();  // until the first served driver leaves
  }
  if (!_shopBehaviour) return;
  if (!_isShopTriggerZoneOpen) {
    // The shop may have opened for payment before this frame, as it was enabled.
    TriggerZone* zone = _shopBehaviour->Zone();
    if (!_shopBehaviour->IsBuilded() && zone && zone->Object().ActiveInHierarchy())
      OnShopOpenTriggerZone();
    else
      _shopTriggerZoneOpen =
          _shopBehaviour->OnTriggerZoneOpen.Subscribe([this] { OnShopOpenTriggerZone(); });
  }
  // Only one of the two is started here, because CashierTutorial starts the helper stage itself
  // when it ends.
  if (!_isCashierTutorial)
    StartRoutine(CashierTutorial());
  else if (!_isHelperTutorial)
    StartRoutine(HelperTutorial());
}

void TutorialController::OnAfterFrame() {
  // The panel covers the farm while the player stands at the shop: a swing behind it would only
  // take the view away from the player. After the frame's tweens, which can open the panel, and
  // before it is drawn; the moves that run leave the camera alone at their end.
  if (_tutorialCamera->priority == kShownPriority && ShopPanelShown()) {
    ++_cameraMoves;
    _tutorialCamera->priority = kRestingPriority;
  }
}

void TutorialController::OnDisabled() {
  // The callbacks capture this controller, and the visitor events are static and can outlive it,
  // so the subscriptions are released here.
  _cleaningComplete.Reset();
  _visitorInPlace.Reset();
  _visitorGone.Reset();
  _shopTriggerZoneOpen.Reset();
}

const char* TutorialController::ChainStage() const {
  // The first missing flag in chain order decides: with cleaning and storage done but not the
  // visitor, the answer is "visitor" whatever the last flag says.
  if (!_isClearingTutorialComplete) return "cleaning";
  if (!_isStorageTutorialComplete) return "storage";
  if (!_isVisitorTutorialComplete) return "visitor";
  if (!_isOpenNewPanelTutorial) return "newPlant";
  return "done";
}

platform::Transform* TutorialController::PointerTarget() const {
  // The lifetime is tested because the object under the pointer may be destroyed while the pointer
  // is still shown.
  if (!_pointer->Object().ActiveSelf() || _pointerTargetLifetime.expired()) return nullptr;
  return _pointerTarget;
}

// ---- Stages ----

void TutorialController::OnCleaningComplete() {
  ShowPointer();
  if (BasePowerPlant* firstPlant = Plant(0)) firstPlant->EndTutorial();
  Complete(_isClearingTutorialComplete, kClearingTutorialKey);
  // One cleaning ends the stage; later cleanings of the same plant must not run this again.
  _cleaningComplete.Reset();
  StartRoutine(StorageTutorial());
}

platform::Routine TutorialController::StorageTutorial() {
  StartRoutine(CameraMove(&_storageController->Transform(), kSwingDelay));
  co_await platform::Seconds(kSwingDelay);
  // A visit counts once it has emptied the player's hands into the storage (empty hands at the
  // start or after a relaunch deliver nothing), and the stage lasts until the storage holds a
  // charge: ended before, no car would come, and the next stage waits on a driver.
  while (_tutorialStorageCount < kStorageVisits || !StorageHoldsACharge()) {
    if (_baggageController->Capacity() == 0) {
      if (BasePowerPlant* firstPlant = Plant(0)) ShowPointerAt(&firstPlant->Transform());
      // At least one: with a quick load or a long frame the count can pass 1 between two tests.
      co_await platform::Until([this] { return _baggageController->Capacity() >= 1; });
    }
    ShowPointerAt(&_storageController->Transform());
    co_await platform::Until([this] { return _baggageController->Capacity() == 0; });
    ++_tutorialStorageCount;
    Prefs().SetInt(kTutorialStorageCountKey, _tutorialStorageCount);
    Prefs().Save();
  }
  _storageController->EndTutorial();
  SubscribeVisitors();
  Complete(_isStorageTutorialComplete, kStorageTutorialKey);
  HidePointer();
}

bool TutorialController::StorageHoldsACharge() const {
  return _storageController->CurrentCapacity() >= _refuelingManager->RecourcesCountToCharge();
}

void TutorialController::SubscribeVisitors() {
  // These events belong to the class and not to one visitor, so whichever driver arrives or leaves
  // first is the one that counts.
  _visitorInPlace = VisitorBehaviour::OnVisitorInPlace.Subscribe([this] { OnVisitorInPlace(); });
  _visitorGone = VisitorBehaviour::OnVisitorGone.Subscribe([this] { OnVisitorGone(); });
}

// Runs for each arrival until the first departure resets the subscription, so the pointer and the
// camera may be sent to the register more than once.
void TutorialController::OnVisitorInPlace() {
  ShowPointerAt(&_cashRegister->Transform());
  StartRoutine(CameraMove(&_cashRegister->Transform(), 0.0f));
}

void TutorialController::OnVisitorGone() {
  HidePointer();
  Complete(_isVisitorTutorialComplete, kVisitorTutorialKey);
  _visitorInPlace.Reset();
  _visitorGone.Reset();
  // Lifts the hold set in OnFirstFrame before the next stage points at a plant that was kept
  // hidden.
  _powerPlantsManager->EndTutorial();
  StartRoutine(OpenNewPanelTutorial());
}

platform::Routine TutorialController::OpenNewPanelTutorial() {
  BasePowerPlant* secondPlant = Plant(1);
  if (!secondPlant) co_return;  // a level with one plant has nothing to show here
  ShowPointer();
  StartRoutine(CameraMove(&secondPlant->Transform(), kSwingDelay));
  ShowPointerAt(&secondPlant->Transform());
  // A plant built before its flag was saved meets this condition already, so the stage then
  // completes without the player.
  co_await platform::Until([secondPlant] { return secondPlant->IsBuilded(); });
  HidePointer();
  Complete(_isOpenNewPanelTutorial, kOpenNewPanelTutorialKey);
}

// The shop's swing happens once per installation, the first time the shop opens for payment.
void TutorialController::OnShopOpenTriggerZone() {
  // Released first, so that a later opening cannot repeat the swing; when OnFirstFrame calls this
  // directly, nothing has been subscribed yet.
  _shopTriggerZoneOpen.Reset();
  StartRoutine(CameraMove(&_shopBehaviour->Transform(), kSwingDelay));
  Complete(_isShopTriggerZoneOpen, kShopTriggerZoneOpenKey);
}

platform::Routine TutorialController::CashierTutorial() {
  CashierBehaviour* cashier = _helpersManager->Cashier();
  if (cashier) {
    platform::RoutineHandle pointing =
        StartRoutine(PointAtShopUntilHired([cashier] { return cashier->IsOpen(); },
                                           [cashier] { return cashier->CanUpgrade(); }));
    // Waiting for the inner routine keeps the flag from being saved before the hire has happened.
    co_await platform::WaitFor(pointing);
  }
  // Reached without a cashier too, so a level that has none moves straight on to the helper stage.
  Complete(_isCashierTutorial, kCashierTutorialKey);
  if (!_isHelperTutorial) StartRoutine(HelperTutorial());
}

platform::Routine TutorialController::HelperTutorial() {
  const auto& helpers = _helpersManager->Helpers();
  if (!helpers.empty()) {
    // Only the first helper in the list matters; hiring another one does not end the stage.
    HelperBehaviour* helper = helpers.front();
    platform::RoutineHandle pointing =
        StartRoutine(PointAtShopUntilHired([helper] { return helper->IsOpen(); },
                                           [helper] { return helper->CanUpgrade(); }));
    co_await platform::WaitFor(pointing);
  }
  Complete(_isHelperTutorial, kHelperTutorialKey);
}

// The conditions are taken by value because a routine keeps its parameters across waits, while
// references to the caller's temporaries would dangle after the first one. The lambdas below may
// therefore refer to them.
platform::Routine TutorialController::PointAtShopUntilHired(std::function<bool()> isHired,
                                                            std::function<bool()> canHire) {
  // Hired first: a hire saved without its stage's flag must not wait on an offer that is gone.
  co_await platform::Until(
      [&] { return isHired() || (_shopBehaviour->IsBuilded() && canHire()); });
  // The wait above ends for either reason; an entry already hired needs no camera swing and no
  // pointer.
  if (isHired()) co_return;
  StartRoutine(CameraMove(&_shopBehaviour->Transform(), kSwingDelay));
  ShowPointerAt(&_shopBehaviour->Transform());
  co_await platform::Until([&] { return isHired(); });
  HidePointer();
}

// ---- Camera and pointer ----

platform::Routine TutorialController::CameraMove(platform::Transform* target, float delay) {
  co_await platform::Seconds(delay);  // a delay of 0 still waits for a later frame
  // The latest move to take the camera keeps it until its own end: an earlier move that ends
  // meanwhile leaves it shown.
  const long move = ++_cameraMoves;
  _tutorialCamera->SetFollow(target);
  _tutorialCamera->priority = kShownPriority;
  co_await platform::Seconds(kCameraMoveSeconds);
  // If move 1 takes the camera at 0 s and move 2 at 1 s, move 1 finds the counter at 2 when it
  // ends at 2 s and changes nothing; move 2 lowers the priority at 3 s.
  if (move == _cameraMoves) _tutorialCamera->priority = kRestingPriority;
}

bool TutorialController::ShopPanelShown() const {
  return _shopBehaviour && _shopBehaviour->IsPanelShown();
}

void TutorialController::ShowPointer() { _pointer->Object().SetActive(true); }

void TutorialController::ShowPointerAt(platform::Transform* target) {
  ShowPointer();
  // The position is copied once, so the pointer does not follow a target that moves afterwards.
  _pointer->SetPosition(target->Position());
  _pointerTarget = target;
  _pointerTargetLifetime = target->Object().Lifetime();
}

// The last target and position are kept, so a plain ShowPointer brings the pointer back where it
// stood.
void TutorialController::HidePointer() { _pointer->Object().SetActive(false); }

// The flag is a reference to the member, so the running stage logic and the saved value change
// together.
void TutorialController::Complete(bool& flag, const char* key) {
  flag = true;
  Prefs().SetInt(key, 1);
  Prefs().Save();
}

BasePowerPlant* TutorialController::Plant(std::size_t i) const {
  const auto& plants = _powerPlantsManager->PowerPlants();
  // With a single plant, Plant(1) tests 1 < 1 and gives null, which callers must check.
  return i < plants.size() ? plants[i] : nullptr;
}
