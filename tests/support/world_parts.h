#pragma once

// The pieces of a built test world that tests look at and drive. Only pointers: a test includes
// the headers of the classes it uses.

#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Animator;
class Joystick;
class NavAgent;
class NavObstacle;
class Renderer;
class SceneObject;
class SplineFollower;
class Transform;
class UIImage;
class UIText;
class VirtualCamera;
}  // namespace platform

namespace Rodizirezar::Core {
class EffectsManager;
class LevelManager;
class PopUpPanel;
}  // namespace Rodizirezar::Core

class AdditionalPanelsController;
class AdditionalPowerPlant;
class BasePowerPlant;
class CashRegisterController;
class CashierBehaviour;
class CashierUpgradeController;
class HapticManager;
class HelperBehaviour;
class HelpersCapacityUpgradeController;
class HelpersManager;
class HelpersSpeedUpgradeContoller;
class RepairerBehaviour;
class TutorialController;
class LevelController;
class PlayerAnimatorController;
class PlayerBaggageController;
class PlayerEffectsController;
class PlayerInteractionController;
class PlayerMoveController;
class PowerPlantsManager;
class RefuelingController;
class RefuelingManager;
class ResourceController;
class RoadSpline;
class StorageController;
class SunPanelRotateBehaviour;
class TriggerZone;
class UIHubBehaviour;
class VisitorsManager;

namespace test_support {

class RegisterWorker;

// Root "Hub" with the services, root "Interface" with the HUD.
struct HubParts {
  Rodizirezar::Core::LevelManager* levels = nullptr;
  ResourceController* resources = nullptr;
  HapticManager* haptics = nullptr;
  Rodizirezar::Core::EffectsManager* effects = nullptr;
  Rodizirezar::Core::PopUpPanel* popUpPanel = nullptr;
  UIHubBehaviour* hud = nullptr;
  platform::UIText* coinsText = nullptr;
  platform::Joystick* joystick = nullptr;
};

// The marker of a plant's or the storage's zone: flat and not square, so that each axis shows on
// its own.
inline constexpr glm::vec3 kMarkerScale{2.0f, 0.25f, 3.0f};

struct PanelParts {
  platform::SceneObject* object = nullptr;
  AdditionalPowerPlant* panel = nullptr;
  platform::Transform* body = nullptr;
  platform::SplineFollower* mover = nullptr;  // the moving part
  platform::UIText* costText = nullptr;
  platform::UIImage* clearingFill = nullptr;
  platform::UIImage* warning = nullptr;
  TriggerZone* zone = nullptr;
  platform::Transform* marker = nullptr;
  platform::Renderer* dust = nullptr;

  platform::SceneObject* CostLabel() const;
  platform::SceneObject* ClearingBar() const;
  glm::vec3 ZoneCenter() const;
  bool ZoneShown() const;
};

struct PlantParts {
  platform::SceneObject* object = nullptr;
  BasePowerPlant* plant = nullptr;
  platform::SceneObject* body = nullptr;
  platform::SceneObject* stock = nullptr;
  std::vector<platform::Transform*> slots;
  platform::Transform* movedBatteryStart = nullptr;
  platform::Transform* movedBattery = nullptr;
  platform::UIText* costText = nullptr;
  platform::UIImage* clearingFill = nullptr;
  platform::UIImage* warning = nullptr;
  TriggerZone* zone = nullptr;
  platform::Transform* marker = nullptr;
  platform::Renderer* dust = nullptr;
  platform::Transform* rotor = nullptr;  // windmills
  platform::Transform* panel = nullptr;  // solar fields: the tilted panel
  SunPanelRotateBehaviour* tilt = nullptr;
  AdditionalPanelsController* panelsController = nullptr;  // with panels only
  std::vector<PanelParts> panels;

  platform::SceneObject* CostLabel() const;
  platform::SceneObject* ClearingBar() const;
  glm::vec3 ZoneCenter() const;
  int ShownSlots() const;
};

struct StorageParts {
  StorageController* controller = nullptr;
  platform::UIText* text = nullptr;
  platform::UIImage* fill = nullptr;
  platform::Transform* target = nullptr;  // where batteries handed over fly to
  TriggerZone* zone = nullptr;

  glm::vec3 ZoneCenter() const;
};

struct StationParts {
  // Roads run along +z: start, queue point, charging point, end.
  static constexpr float kRoadStart = -6.0f, kQueueAt = -3.0f, kChargeAt = 0.0f, kRoadEnd = 6.0f;

  platform::SceneObject* object = nullptr;
  RefuelingController* station = nullptr;
  RoadSpline* road = nullptr;
  TriggerZone* zone = nullptr;
  platform::UIText* costText = nullptr;
  platform::UIImage* progress = nullptr;
  platform::SceneObject* body = nullptr;
  platform::SceneObject* wires = nullptr;

  platform::SceneObject* Label() const;
  platform::SceneObject* ProgressBar() const;
  bool ZoneShown() const;
};

struct RegisterParts {
  CashRegisterController* cashRegister = nullptr;
  platform::UIImage* notification = nullptr;
  platform::UIImage* serviceFill = nullptr;
  std::vector<platform::SceneObject*> models;
  platform::Transform* visitorPoint = nullptr;
  std::vector<platform::Transform*> places;
  platform::NavObstacle* stool = nullptr;
  platform::Transform* cashierPoint = nullptr;
  TriggerZone* zone = nullptr;  // where the player stands to serve and collect

  glm::vec3 ZoneCenter() const;

  int ShownModels() const;
};

struct CashierParts {
  CashierBehaviour* cashier = nullptr;
  CashierUpgradeController* upgrade = nullptr;
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  platform::Transform* spawnPoint = nullptr;
};

struct HelperParts {
  HelperBehaviour* helper = nullptr;
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  platform::Transform* spawnPoint = nullptr;
  std::vector<platform::Transform*> slots;

  int ShownSlots() const;
};

struct RepairerParts {
  RepairerBehaviour* repairer = nullptr;
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  platform::Transform* spawnPoint = nullptr;
  platform::Transform* defaultPoint = nullptr;
};

// Scene object "Staff" with the manager, the helpers, the upgrades and the repairer.
struct StaffParts {
  HelpersManager* manager = nullptr;
  std::vector<HelperParts> helpers;
  HelpersCapacityUpgradeController* capacity = nullptr;
  HelpersSpeedUpgradeContoller* speed = nullptr;
  RepairerParts repairer;
};

// Scene objects "Tutorial" (the controller), "Pointer", "TutorialCamera" (priority 0) and
// "GameplayCamera" (priority 10).
struct TutorialParts {
  TutorialController* controller = nullptr;
  platform::SceneObject* pointer = nullptr;
  platform::VirtualCamera* camera = nullptr;
  platform::VirtualCamera* gameplayCamera = nullptr;
};

// Scene objects "Level" (the level controller) and "Farm" with what the layout asked for.
struct FarmParts {
  LevelController* levelController = nullptr;
  StorageParts storage;
  PowerPlantsManager* plantsManager = nullptr;  // none when the layout has no manager
  std::vector<PlantParts> plants;
  RefuelingManager* stationsManager = nullptr;
  std::vector<StationParts> stations;
  RegisterParts cashRegister;
  VisitorsManager* visitors = nullptr;
  CashierParts cashier;
  RegisterWorker* worker = nullptr;
  StaffParts staff;  // empty when the layout has no staff
  TutorialParts tutorial;  // empty when the layout has no tutorial
};

// Scene object "Player" with every one of the player's components.
struct PlayerParts {
  platform::SceneObject* object = nullptr;
  glm::vec3 start{0.0f};
  platform::NavAgent* agent = nullptr;
  platform::Animator* animator = nullptr;
  PlayerMoveController* move = nullptr;
  PlayerAnimatorController* animatorController = nullptr;
  PlayerBaggageController* baggage = nullptr;
  PlayerEffectsController* effects = nullptr;
  PlayerInteractionController* interaction = nullptr;
  std::vector<platform::Transform*> carrySlots;
  platform::SceneObject* maxNotice = nullptr;
  platform::Transform* moneySpawn = nullptr;
  platform::Transform* moneyEnd = nullptr;

  int ShownCarrySlots() const;
  int FlyingBatteries() const;
  int FlyingCoins() const;
};

}  // namespace test_support
