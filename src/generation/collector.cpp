/*
 * Holds generated pieces as handles in the order they were collected, oldest in front. The
 * clearing methods all end in Destroy, which returns a piece to the pool and counts it. An entry
 * whose piece was destroyed elsewhere stays in the list until it is removed.
 */
#include "generation/collector.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace Rodizirezar::Core {

void DefaultCollector::Collect(platform::SceneObject* piece) {
  if (piece) collection.emplace_back(piece);
}

// Null comes from an entry whose piece is already gone; it is not counted.
void DefaultCollector::Destroy(platform::SceneObject* piece) {
  if (!piece) return;
  Engine().System<platform::ObjectPool>().Despawn(piece);
  ++_cleared;
}

void DefaultCollector::Clear() {
  for (const platform::ObjectHandle& piece : collection) Destroy(piece.Get());
  collection.clear();
}

void DefaultCollector::Clear(platform::SceneObject* piece) {
  if (!piece) return;
  auto it = std::find_if(collection.begin(), collection.end(),
                         [piece](const platform::ObjectHandle& h) { return h.Get() == piece; });
  if (it == collection.end()) return;
  collection.erase(it);
  Destroy(piece);
}

// Drops the front entry even when its piece is already gone, so each call on a filled list
// shortens it by one. Loops that clear down to a size rely on this.
void DefaultCollector::ClearFirst() {
  if (collection.empty()) return;
  platform::SceneObject* first = collection.front().Get();
  collection.erase(collection.begin());
  Destroy(first);
}

void DefaultCollector::ClearLast() {
  if (collection.empty()) return;
  platform::SceneObject* last = collection.back().Get();
  collection.pop_back();
  Destroy(last);
}

// Null means either an empty list or a first piece destroyed elsewhere; call RemoveDestroyed first
// to tell them apart.
platform::SceneObject* DefaultCollector::FirstCollectedEntity() const {
  return collection.empty() ? nullptr : collection.front().Get();
}

platform::SceneObject* DefaultCollector::LastCollectedEntity() const {
  return collection.empty() ? nullptr : collection.back().Get();
}

void DefaultCollector::RemoveDestroyed() {
  std::erase_if(collection, [](const platform::ObjectHandle& h) { return !h; });
}

void DefaultCollector::Forget(platform::SceneObject* piece) {
  std::erase_if(collection, [piece](const platform::ObjectHandle& h) { return h.Get() == piece; });
}

}  // namespace Rodizirezar::Core
