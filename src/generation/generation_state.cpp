/*
 * Totals the counters of the piece generators found in the engine and lists the live pieces their
 * collectors hold, as one JSON object. The figures are gathered afresh on each request, and a
 * request made while no generator exists yields no value rather than zeros.
 */
#include "generation/generation_state.h"

#include "generation/level_generator.h"
#include "generation/track_runner.h"
#include "platform/core/engine.h"
#include "shell/score_manager.h"

using Rodizirezar::Core::LevelGenerator;
using Rodizirezar::Core::PieceGenerator;

namespace {

nlohmann::json GenerationState(platform::Engine& engine,
                               const std::vector<PieceGenerator*>& generators) {
  int pieces = 0, levels = 0;
  long generated = 0, collected = 0;
  nlohmann::json names = nlohmann::json::array();
  for (PieceGenerator* generator : generators) {
    generated += generator->GeneratedCount();
    collected += generator->ClearedCount();
    // A level generator is a piece generator too, so the cast splits the counts: two live levels
    // and five collected track pieces give levels 2 and pieces 5.
    auto* level = dynamic_cast<LevelGenerator*>(generator);
    if (level) levels += level->LivePieces();
    // Without a collector there is no list to walk, so such a generator adds only to the totals
    // above.
    if (!generator->GetCollector()) continue;
    for (const platform::ObjectHandle& handle : generator->GetCollector()->Collection()) {
      platform::SceneObject* piece = handle.Get();
      if (!piece) continue;
      if (!level) ++pieces;
      const auto* mark = piece->GetComponent<platform::PooledObject>();
      names.push_back(mark ? mark->TemplateName() : piece->Name());
    }
  }
  nlohmann::json out = {{"pieces", pieces},
                        {"levels", levels},
                        {"generated", generated},
                        {"collected", collected},
                        {"names", names}};
  // The runner and score keys are left out when no active one is found, so readers must test for
  // them.
  if (auto* runner = engine.FindFirstActive<Rodizirezar::Core::TrackRunner>()) {
    const glm::vec3 at = runner->Transform().Position();
    out["runner"] = {at.x, at.y, at.z};
  }
  if (auto* score = engine.FindFirstActive<ScoreManager>()) out["score"] = score->Score();
  return out;
}

}  // namespace

void RegisterGenerationState(platform::StateRegistry& registry) {
  registry.AddKey("generation", [](platform::Engine& engine) -> std::optional<nlohmann::json> {
    const auto generators = engine.FindAll<PieceGenerator>();
    if (generators.empty()) return std::nullopt;
    return GenerationState(engine, generators);
  });
}
