/*
 * Publishes the skins' state as JSON, built afresh from the skins manager on each call. With no
 * manager the callback returns no value at all, as distinct from the null it gives when a manager
 * has no skin to show.
 */
#include "skins/skins_state.h"

#include "skins/skins_manager.h"

using Rodizirezar::Core::SkinsManager;

void RegisterSkinsState(platform::StateRegistry& registry) {
  registry.AddKey("skin", [](platform::Engine&) -> std::optional<nlohmann::json> {
    const SkinsManager* manager = SkinsManager::Instance();
    if (!manager) return std::nullopt;
    const auto& shown = manager->IsBlending() ? manager->LerpingSkin() : manager->ActiveSkin();
    if (!shown) return nlohmann::json(nullptr);
    nlohmann::json colours = nlohmann::json::object();
    for (const auto& entry : shown->Colors) {
      const glm::vec4& c = entry.Color;
      // Keyed by tag name, so a later entry with the same name replaces an earlier one.
      colours[entry.SkinTag.Name()] = {c.r, c.g, c.b, c.a};
    }
    return nlohmann::json{{"index", manager->SelectedSkinIndex()},
                          {"blending", manager->IsBlending()},
                          {"colours", colours}};
  });
}
