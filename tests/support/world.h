#pragma once

// The shared test world: an engine over memory preferences with the hub's services and one farm
// level built in code from a layout, as the game's scenes hold them, stepped in frames of 1/60 s.
// Designer fields are set through each type's own field declaration, as scene data sets them;
// a required reference left unset or a value its type refuses fails the scene's load, as in data.
// Nothing runs until a test steps; the level starts playing half a second after its first frame,
// or at once through Play().

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "charging/visitor_states.h"
#include "platform/core/preference_store.h"
#include "shell/preference_keys.h"
#include "support/world_layout.h"
#include "support/world_parts.h"

namespace platform {
class Engine;
class Scene;
class TypeRegistry;
}  // namespace platform

class AdditionalPowerPlant;
class ICashierStaff;
class VisitorBehaviour;

namespace test_support {

// The settings assets the farm's components point to.
struct FarmAssets {
  PreferenceKeys keys;
  MudSettings mud;
  BuildSettings build;
  PlayerMoveSettings moveSettings;
};

class World {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr const char* kLevelName = "Level";  // the level controller's object

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Opens the hub and the farm as a launch does, from `layout`, over the saved progress in
  // `prefs`. An earlier launch goes first, scenes and all. A scene that does not load throws.
  void Boot();
  // A new launch over the same saved progress.
  void Restart() { Boot(); }
  // Forgets every saved value, as a new game.
  void Wipe();

  void Play();
  void Step(int frames = 1);
  void StepSeconds(double seconds);
  double Now() const;
  platform::Scene& FarmScene();

  PlantParts& Plant(std::size_t index) { return farm.plants.at(index); }
  PlantParts& Plant(const std::string& name);
  // The key of an object's saved value, and that value.
  std::string Key(const std::string& objectName, const std::string& suffix) const;
  int Stored(const std::string& objectName, const std::string& suffix, int fallback = -999) const;

  // Puts batteries into a plant's stock with their slots shown (a fall re-shows the slots).
  static void Stock(PlantParts& plant, int count);
  // What the player's walk into an unbuilt plant does, the coin flight aside: its landing runs
  // the build callback at once.
  void WalkIntoSite(BasePowerPlant& site);
  void WalkIntoSite(AdditionalPowerPlant& site);

  // The visitor pool; the active visitor of a station in a state, or null.
  const std::vector<VisitorBehaviour*>& Pool() const;
  int ActiveVisitors() const;
  VisitorBehaviour* VisitorOf(const StationParts& station, VisitorStates state) const;
  // For a farm without the staff's manager: what the manager does for the cashier when it is
  // enabled, initialising the cashier's upgrade and the cashier with a stand-in for itself.
  void InitStaff();

  // Moves the player (the navigation follows) and lets the triggers see it.
  void PlaceAt(const glm::vec3& position);
  void WalkInto(const PlantParts& plant) { PlaceAt(plant.ZoneCenter()); }
  void WalkIntoStorage() { PlaceAt(farm.storage.ZoneCenter()); }
  void WalkAway() { PlaceAt(player.start); }

  Layout layout;
  platform::MemoryPreferenceStore prefs;
  FarmAssets assets;
  std::unique_ptr<platform::Engine> engine;
  HubParts hub;
  FarmParts farm;
  PlayerParts player;
  // Builds objects of the test's own on the hub's root ahead of its services, to watch them load.
  std::function<void(platform::SceneObject& hubRoot)> beforeHubServices;
  // Runs when the farm's objects exist, before anything is created or enabled.
  std::function<void()> onFarmBuilt;

 private:
  template <class Site>
  void PayInto(Site& site);
  void Load(const std::string& sceneName);
  void Shutdown();

  std::unique_ptr<platform::TypeRegistry> _registry;
  std::unique_ptr<ICashierStaff> _staff;
};

}  // namespace test_support
