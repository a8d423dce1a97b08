#pragma once

#include <functional>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/transform.h"
#include "platform/data/required.h"
#include "platform/view/camera.h"
#include "shop/shop_behaviour.h"

class BasePowerPlant;
class CashRegisterController;
class HelpersManager;
class PlayerBaggageController;
class PowerPlantsManager;
class RefuelingManager;
class StorageController;

// Guides the first play without a word: one pointer in the world stands on the thing to walk to,
// and a tutorial camera swings onto it for a moment. Seven stages, each with a done-flag kept for
// the whole installation, so that guidance runs once and resumes where it was left. While a stage
// is not done it holds the game back: the first plant sits dirty and idle, the storage keeps its
// content to itself and the unbuilt plants stay hidden. No swing comes while the shop panel covers
// the farm.
class TutorialController : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("_tutorialCamera", _tutorialCamera, platform::Required);
    v("_pointer", _pointer, platform::Required);
    v("_shopBehaviour", _shopBehaviour);  // a level without a shop skips its three stages
  }

  void Construct(CashRegisterController* cashRegister, StorageController* storageController,
                 PowerPlantsManager* powerPlantsManager, PlayerBaggageController* baggageController,
                 HelpersManager* helpersManager, RefuelingManager* refuelingManager);

  void OnFirstFrame() override;
  void OnAfterFrame() override;
  void OnDisabled() override;

  // The stage of the chain (cleaning, storage, visitor, new plant) that runs now: "cleaning",
  // "storage", "visitor", "newPlant", or "done" once the chain is finished.
  const char* ChainStage() const;
  // What the pointer stands on; none while it is hidden.
  platform::Transform* PointerTarget() const;
  // Unloads into the storage counted in the storage stage.
  int TutorialStorageCount() const { return _tutorialStorageCount; }

  // The camera's priority while a move shows it, and while it rests.
  static constexpr int kShownPriority = 20;
  static constexpr int kRestingPriority = 0;
  static constexpr float kCameraMoveSeconds = 2.0f;

 private:
  void OnCleaningComplete();
  void OnVisitorInPlace();
  void OnVisitorGone();
  void SubscribeVisitors();
  // Whether the storage holds enough for a car to come and charge.
  bool StorageHoldsACharge() const;
  bool ShopPanelShown() const;

  platform::Routine StorageTutorial();
  platform::Routine OpenNewPanelTutorial();
  void OnShopOpenTriggerZone();
  platform::Routine CashierTutorial();
  platform::Routine HelperTutorial();
  // Points at the shop once `canHire` holds and the shop is built, until `isHired`; ends at once
  // when the entry is hired already (a hire saved before its stage saw it).
  platform::Routine PointAtShopUntilHired(std::function<bool()> isHired,
                                          std::function<bool()> canHire);
  platform::Routine CameraMove(platform::Transform* target, float delay);

  void ShowPointer();
  void ShowPointerAt(platform::Transform* target);
  void HidePointer();
  // Marks a stage done and keeps that for the installation.
  void Complete(bool& flag, const char* key);
  // Item i of the plants manager's list, or none when the level has fewer plants.
  BasePowerPlant* Plant(std::size_t i) const;

  platform::VirtualCamera* _tutorialCamera = nullptr;
  platform::Transform* _pointer = nullptr;
  ShopBehaviour* _shopBehaviour = nullptr;
  CashRegisterController* _cashRegister = nullptr;
  StorageController* _storageController = nullptr;
  PowerPlantsManager* _powerPlantsManager = nullptr;
  PlayerBaggageController* _baggageController = nullptr;
  HelpersManager* _helpersManager = nullptr;
  RefuelingManager* _refuelingManager = nullptr;
  bool _isClearingTutorialComplete = false;
  bool _isStorageTutorialComplete = false;
  bool _isVisitorTutorialComplete = false;
  bool _isShopTriggerZoneOpen = false;
  bool _isOpenNewPanelTutorial = false;
  int _tutorialStorageCount = 0;
  bool _isCashierTutorial = false;
  bool _isHelperTutorial = false;

  // Where the pointer was last set, held weakly.
  platform::Transform* _pointerTarget = nullptr;
  std::weak_ptr<void> _pointerTargetLifetime;
  // Counts the camera moves that have taken the camera; the latest one gives it back.
  long _cameraMoves = 0;
  platform::Subscription _cleaningComplete;
  platform::Subscription _visitorInPlace;
  platform::Subscription _visitorGone;
  platform::Subscription _shopTriggerZoneOpen;
};
