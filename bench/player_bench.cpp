// The cost of one frame of the farm, booted from the game's data, with one physics step per frame
// and 50 steered walkers (the player and 49 copies of its walking components) crossing the farm's
// zones: the stick, the agents, the animators and the triggers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/boot/game.h"
#include "interface/haptic_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/preference_store.h"
#include "platform/data/asset_library.h"
#include "platform/data/settings_asset.h"
#include "platform/motion/animator.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/view/joystick.h"
#include "player/player_animator_controller.h"
#include "player/player_baggage_controller.h"
#include "player/player_effects_controller.h"
#include "player/player_move_controller.h"
#include "player/player_move_settings.h"
#include "production/resource_controller.h"
#include "production/ui_hub_behaviour.h"
#include "shell/level_controller.h"
#include "shell/level_manager.h"
#include "support/boot_farm.h"
#include "support/set_field.h"

namespace {

constexpr double kFrame = platform::Time::kPhysicsStep;

using test_support::SetField;

// A walker like the player: the same agent, body, animator, steering and carrying parts (one
// carry slot, a full-stack notice and the flying items' pools), spread over the farm.
void AddWalker(platform::Scene& farm, int index, PlayerMoveSettings& settings) {
  platform::SceneObject* walker = farm.CreateObject("Walker" + std::to_string(index));
  walker->SetActive(false);
  walker->Transform().SetPosition({-15.0f + 3.0f * static_cast<float>(index % 10), 0.0f,
                                   -15.0f + 10.0f * static_cast<float>(index / 10)});
  auto* agent = walker->AddComponent<platform::NavAgent>();
  agent->speed = settings.Speed;
  agent->acceleration = 120.0f;
  walker->AddComponent<platform::Collider>()->SetCapsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
  auto* animator = walker->AddComponent<platform::Animator>();
  animator->parameters = {{"Idle", platform::Animator::ParameterType::Trigger, 0.0f},
                          {"Move", platform::Animator::ParameterType::Trigger, 0.0f},
                          {"MoveSpeedMultiplier", platform::Animator::ParameterType::Float, 1.0f}};
  animator->layers = {{"Base Layer", 1.0f}, {"TopLayer", 0.0f}};
  auto& effects = *walker->AddComponent<PlayerEffectsController>();
  SetField(effects, "_battareyTemplate", platform::TemplateRef{"FlyingBattery"});
  SetField(effects, "_moneyTemplate", platform::TemplateRef{"FlyingCoin"});
  SetField(effects, "_moneySpawnPoint", &walker->Transform());
  SetField(effects, "_moneyEndPoint", &walker->Transform());
  platform::SceneObject* slot = walker->CreateChild("Slot");
  slot->CreateChild("Battery");
  platform::SceneObject* notice = walker->CreateChild("MaxNotification");
  auto& baggage = *walker->AddComponent<PlayerBaggageController>();
  SetField(baggage, "_baggage", std::vector<platform::Transform*>{&slot->Transform()});
  SetField(baggage, "_maxNotification", notice);
  SetField(*walker->AddComponent<PlayerMoveController>(), "_moveSettings", &settings);
  SetField(*walker->AddComponent<PlayerAnimatorController>(), "_animator", animator);
  walker->SetActive(true);
}

void BM_FarmFrameWithWalkers(benchmark::State& state) {
  platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
  const int walkers = static_cast<int>(state.range(0));
  platform::MemoryPreferenceStore prefs;
  const std::unique_ptr<Game> game = bench_support::BootFarm(state, prefs);
  if (!game) return;
  platform::Engine& engine = game->Engine();
  for (int i = 0; i < 200; ++i) game->Step(kFrame);
  auto* player = engine.FindFirstActive<PlayerBaggageController>();
  auto* hud = engine.FindFirstActive<UIHubBehaviour>();
  if (!player || !hud || game->FatalError()) {
    state.SkipWithError("the farm did not come up with its player");
    return;
  }
  auto& settings =
      engine.System<platform::AssetLibrary>().Settings<PlayerMoveSettings>("PlayerMoveSettings");
  platform::Scene& farm = *player->Object().Scene();
  {
    // A walker that logs errors is missing a part and would not walk as the player does.
    platform::LogCapture setUp;
    for (int i = 1; i < walkers; ++i) AddWalker(farm, i, settings);
    game->Step(kFrame);
    if (const auto errors = setUp.Messages(platform::LogLevel::Error); !errors.empty()) {
      state.SkipWithError(("a walker is not whole: " + errors.front()).c_str());
      return;
    }
  }

  platform::Joystick& stick = *hud->Joystick();
  double angle = 0.0;
  for (auto _ : state) {
    // The stick turns slowly, so everyone walks wide circles across the farm and its zones.
    angle += 0.01;
    stick.Hold({static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))});
    game->Step(kFrame);
  }
  state.counters["agents"] = engine.System<platform::Navigation>().AgentCount();
  state.counters["colliders"] = engine.System<platform::Physics>().ColliderCount();
  state.counters["overlaps"] = engine.System<platform::Physics>().OverlapCount();
  state.SetItemsProcessed(state.iterations());
  platform::Log::SetMinimumLevel(platform::LogLevel::Info);
}
BENCHMARK(BM_FarmFrameWithWalkers)
    ->Arg(1)
    ->Arg(50)
    ->ArgName("walkers")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
