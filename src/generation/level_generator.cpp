/*
 * Turns a template into a level object and keeps it under its level number until it is cleared.
 * Generating spawns the clone, tags it, joins it to the chain and records it; clearing takes the
 * same pieces out of the collector, despawns them through the object pool and drops them from the
 * level map. Generating without a level number uses the level manager's current level, or 1 when
 * no manager is set.
 */
#include "generation/level_generator.h"

#include "generation/not_supported.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/level_info.h"
#include "shell/level_manager.h"

namespace Rodizirezar::Core {

int LevelGenerator::CurrentLevel() const { return _levelManager ? _levelManager->Level() : 1; }

platform::SceneObject* LevelGenerator::Generate(const platform::TemplateRef* piece) {
  return Generate(piece, CurrentLevel());
}

platform::SceneObject* LevelGenerator::Generate(const platform::TemplateRef* piece, int level) {
  platform::SceneObject* clone = Spawn(piece);
  if (!clone) return nullptr;
  auto* info = clone->GetComponent<LevelInfo>();
  if (!info) info = clone->AddComponent<LevelInfo>();
  info->SetLevel(level);
  // With moveFirst false the empty anchor goes unread. Chaining comes before recording, so the
  // collector receives a piece already in position.
  Chain(*clone, false, {}, {});
  Record(*clone, level);
  return clone;
}

void LevelGenerator::DestroyPieces(std::vector<platform::ObjectHandle>& pieces) {
  auto& pool = Engine().System<platform::ObjectPool>();
  for (const platform::ObjectHandle& handle : pieces) {
    platform::SceneObject* piece = handle.Get();
    if (!piece) continue;
    // The collector forgets it too, so that it never lists a destroyed level.
    if (collector) collector->Forget(piece);
    pool.Despawn(piece);
    ++_cleared;
  }
  pieces.clear();
}

void LevelGenerator::Clear() {
  // DestroyPieces empties the vectors without touching the map, so this iteration stays valid; the
  // keys go afterwards.
  for (auto& [level, pieces] : relations) DestroyPieces(pieces);
  relations.clear();
}

void LevelGenerator::Clear(int level) {
  auto it = relations.find(level);
  if (it == relations.end()) return;
  DestroyPieces(it->second);
  relations.erase(it);
}

bool LevelGenerator::ClearFirst(int level) {
  auto it = relations.find(level);
  if (it == relations.end()) return false;
  auto& pieces = it->second;
  // Stale handles go first, so that the front is a live piece. Taking the last piece leaves an
  // empty list behind, and the next call then stops below.
  std::erase_if(pieces, [](const platform::ObjectHandle& h) { return !h; });
  if (pieces.empty()) return false;
  platform::SceneObject* first = pieces.front().Get();
  pieces.erase(pieces.begin());
  if (collector) collector->Forget(first);
  Engine().System<platform::ObjectPool>().Despawn(first);
  ++_cleared;
  return true;
}

void LevelGenerator::ResetPosition() { throw NotSupportedError("LevelGenerator.ResetPosition"); }

platform::SceneObject* LevelGenerator::GetLevel(int level) const {
  const auto* pieces = Pieces(level);
  if (!pieces) return nullptr;
  for (const platform::ObjectHandle& handle : *pieces)
    if (platform::SceneObject* piece = handle.Get()) return piece;
  return nullptr;
}

int LevelGenerator::LivePieces() const {
  int count = 0;
  for (const auto& [level, pieces] : relations)
    for (const platform::ObjectHandle& handle : pieces) count += handle ? 1 : 0;
  return count;
}

}  // namespace Rodizirezar::Core
