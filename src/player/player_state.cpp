/*
 * Answers state queries about the player by looking up the active baggage component on each
 * request, so no pointer is kept between queries, and declares the happenings that can be pushed.
 */
#include "player/player_state.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "player/player_baggage_controller.h"
#include "player/player_happenings.h"

void RegisterPlayerState(platform::StateRegistry& registry) {
  registry.AddKey("player", [](platform::Engine& engine) -> std::optional<nlohmann::json> {
    auto* baggage = engine.FindFirstActive<PlayerBaggageController>();
    // Without an active player the key yields no value, so a reader must allow for its absence.
    if (!baggage) return std::nullopt;
    const glm::vec3 at = baggage->Transform().Position();
    return nlohmann::json{{"name", baggage->Object().Name()},
                          {"position", {at.x, at.y, at.z}},
                          {"carried", baggage->Capacity()},
                          {"limit", baggage->CurrentMaxCapacity()},
                          {"capacityLevel", baggage->GetUpgradeData().CurrentLevel}};
  });
  for (std::string_view happening :
       {kPickupHappening, kCoinsHappening, kPaymentHappening, kPurchaseHappening})
    registry.AddHappening(happening);
}
