/*
 * Runs the shared test world: Boot starts a fresh engine, registers builders for the hub and farm
 * scenes and loads them in that order. The builders fill the hub, farm and player members, which
 * the stepping, payment and lookup helpers then work on. Saved progress lives in prefs, outside
 * the engine, so it carries over from one Boot to the next until Wipe replaces it. Apart from Wipe
 * and the key helpers, these methods need a successful Boot first.
 */
#include "support/world.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/boot/game_types.h"
#include "charging/cashier_behaviour.h"
#include "charging/cashier_upgrade_controller.h"
#include "charging/i_cashier_staff.h"
#include "charging/visitor_behaviour.h"
#include "charging/visitors_manager.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/data/asset_library.h"
#include "platform/data/data_error.h"
#include "platform/data/reflection.h"
#include "platform/data/type_registry.h"
#include "platform/standard_systems.h"
#include "production/additional_power_plant.h"
#include "production/base_power_plant.h"
#include "production/resource_controller.h"
#include "shell/level_manager.h"
#include "support/world_builders.h"

namespace test_support {

namespace {

// The staff's owner as the cashier and its upgrade see it: the farm's cashier of the launch.
class Staff : public ICashierStaff {
 public:
  explicit Staff(const FarmParts& farm) : _farm(farm) {}
  ::CashierBehaviour* Cashier() const override { return _farm.cashier.cashier; }
  ::CashierUpgradeController* CashierUpgradeController() const override {
    return _farm.cashier.upgrade;
  }

 private:
  // A reference, because World creates this object before any farm is built. Boot assigns new
  // values to the same farm member, so the cashier read here is the current launch's.
  const FarmParts& _farm;
};

// What the loader checks once it has read a scene's data, on the objects the world built by hand:
// a required reference left unset, a value its type refuses or a scene its types' own checks
// refuse fails the scene's load, naming the object and the field, before anything is created.
void CheckAsLoaded(const platform::Scene& scene, const platform::TypeRegistry& registry) {
  platform::LoadContext context(registry, nullptr, "test world");
  // With no fields to read, the pass below serves the checks and not the values, which the
  // builders have already set.
  const nlohmann::json noFields = nlohmann::json::object();
  for (const auto& root : scene.Roots())
    for (platform::Component* component :
         root->GetComponentsInChildren<platform::Component>(/*includeInactive=*/true)) {
      const std::string type = registry.NameOf(*component);
      const platform::TypeRegistry::ComponentType* declared = registry.FindComponent(type);
      if (!declared) continue;  // a test's own component
      platform::JsonFieldReader reader(noFields, context, platform::FieldOf(*component, type));
      declared->read(*component, reader);
    }
  // Comes after the loop so that references are resolved once every component has been read.
  context.ResolveAll();
  platform::CheckLoadedScene(scene, registry);
}

// The visitors' events are static: they outlive every launch.
void ForgetVisitorListeners() {
  VisitorBehaviour::OnVisitorInPlace.Clear();
  VisitorBehaviour::OnVisitorGone.Clear();
}

}  // namespace

World::World()
    : _registry(std::make_unique<platform::TypeRegistry>()), _staff(std::make_unique<Staff>(farm)) {
  RegisterGameTypes(*_registry);
}

World::~World() { Shutdown(); }

// The engine goes first, then the listeners, so handlers of the old launch cannot be called in the
// next one. Calling it with no engine is harmless, as the first Boot does.
void World::Shutdown() {
  engine.reset();
  ForgetVisitorListeners();
}

void World::Boot() {
  Shutdown();
  hub = HubParts();
  farm = FarmParts();
  player = PlayerParts();
  // Copied at each launch, so a change to the layout takes effect at the next Boot. The components
  // point into assets, which is why its members are assigned in place.
  assets.mud = layout.mud;
  assets.build = layout.build;
  assets.moveSettings = layout.moveSettings;

  Rodizirezar::Core::LevelManager::PauseInitialisationDueToPreloading = true;
  engine = std::make_unique<platform::Engine>(prefs, platform::AddStandardSystems);
  engine->System<platform::AssetLibrary>().Configure(AMPFIELD_SOURCE_ASSETS, _registry.get());
  auto buildHub = [this](platform::Scene& scene) {
    hub = BuildHub(scene, layout.hub, beforeHubServices);
    CheckAsLoaded(scene, *_registry);
  };
  auto buildFarm = [this](platform::Scene& scene) {
    farm = BuildFarm(scene, layout, assets);
    if (layout.player) player = BuildPlayer(scene, *layout.player, assets);
    if (layout.tutorial) farm.tutorial = BuildTutorial(scene);
    // Without the staff's manager the player asks the world's stand-in about the cashier.
    if (!farm.staff.manager) {
      EXPECT_TRUE(scene.Container().Bind<ICashierStaff>(_staff.get()));
    }
    // Runs after all building and binding but before the hook, so whatever onFarmBuilt changes is
    // not covered by this check.
    CheckAsLoaded(scene, *_registry);
    if (onFarmBuilt) onFarmBuilt();
  };
  engine->Scenes().SetBuildList({{"Hub", buildHub}, {"Farm", buildFarm}});
  engine->Scenes().SetSharedScene("Hub");
  Load("Hub");
  Load("Farm");

  if (layout.plantsManager) return;
  // No manager: each plant opens as its setup says.
  for (std::size_t i = 0; i < layout.plants.size(); ++i) {
    // Relies on the farm's plants being in the same order as the layout's.
    BasePowerPlant& plant = *farm.plants[i].plant;
    const PlantSetup& setup = layout.plants[i];
    plant.Init(setup.built);
    if (setup.built) continue;
    plant.OpenTriggerZone();
    plant.SetCost(setup.price, false);
  }
}

// The engine was built over the old store, so it is shut down before the store is replaced. No
// engine is left afterwards; Boot has to run before the next step.
void World::Wipe() {
  Shutdown();
  prefs = platform::MemoryPreferenceStore();
}

void World::Load(const std::string& sceneName) {
  if (const auto scene = engine->Scenes().LoadSceneNow(sceneName); !scene)
    throw std::runtime_error(scene.Error());  // names the scene
}

void World::Play() { hub.levels->StartLevel(); }

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine->Step(kFrameSeconds);
}

void World::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 of a frame and becomes 1, and
  // 0.005 s becomes none.
  Step(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

double World::Now() const { return engine->Time().gameTime; }

platform::Scene& World::FarmScene() { return *engine->Scenes().GetSceneByName("Farm"); }

PlantParts& World::Plant(const std::string& name) {
  for (PlantParts& parts : farm.plants)
    if (parts.object->Name() == name) return parts;
  throw std::out_of_range("no plant '" + name + "' in the farm");
}

std::string World::Key(const std::string& objectName, const std::string& suffix) const {
  // The level's name goes in the middle: object A with suffix B gives ALevelB.
  return objectName + kLevelName + suffix;
}

int World::Stored(const std::string& objectName, const std::string& suffix, int fallback) const {
  return prefs.GetInt(Key(objectName, suffix), fallback);
}

void World::Stock(PlantParts& plant, int count) {
  // Overshoots by one so that the second call is a fall: for a count of 3 the capacity goes to 4
  // and then 3.
  plant.plant->SetCapacity(count + 1);
  plant.plant->SetCapacity(count);
}

// One call either builds or pays, not both. A site ready to build runs its landing callback, if
// Build returned one; otherwise the whole coin balance goes in and the player is left with 0. An
// empty balance does nothing.
template <class Site>
void World::PayInto(Site& site) {
  if (site.CanBuild()) {
    if (auto landed = site.Build()) landed();
    return;
  }
  if (const int balance = hub.resources->Coins(); balance > 0) {
    site.DoContribution(balance);
    hub.resources->SetCoins(0);
  }
}

void World::WalkIntoSite(BasePowerPlant& site) { PayInto(site); }
void World::WalkIntoSite(AdditionalPowerPlant& site) { PayInto(site); }

const std::vector<VisitorBehaviour*>& World::Pool() const { return farm.visitors->VisitorsPool(); }

int World::ActiveVisitors() const {
  int active = 0;
  for (const VisitorBehaviour* visitor : Pool()) active += visitor->Object().ActiveSelf() ? 1 : 0;
  return active;
}

// Returns the first match in pool order. Inactive visitors are skipped even if their station and
// state would fit.
VisitorBehaviour* World::VisitorOf(const StationParts& station, VisitorStates state) const {
  for (VisitorBehaviour* visitor : Pool())
    if (visitor->Object().ActiveSelf() && visitor->RefuelingController() == station.station &&
        visitor->State() == state)
      return visitor;
  return nullptr;
}

// Needs a farm with a cashier and its upgrade. The upgrade is initialised before the cashier.
void World::InitStaff() {
  farm.cashier.upgrade->Init(_staff.get());
  farm.cashier.cashier->Init(_staff.get());
}

// Needs a layout with a player, since Boot fills the player's parts only then.
void World::PlaceAt(const glm::vec3& position) {
  player.object->Transform().SetPosition(position);
  Step(2);
}

}  // namespace test_support
