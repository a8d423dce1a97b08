#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/data/object_pool.h"

namespace Rodizirezar::Core {

// Keeps generated pieces in generation order and destroys them on request. A piece is
// destroyed by handing it back to the object pool (a piece the pool did not make is destroyed
// outright); a piece destroyed elsewhere reads as none.
class Collector : public platform::Component {
 public:
  virtual const std::vector<platform::ObjectHandle>& Collection() const = 0;
  virtual void Collect(platform::SceneObject* piece) = 0;
  virtual void Clear() = 0;
  virtual void Clear(platform::SceneObject* piece) = 0;
  virtual void ClearFirst() = 0;
  virtual void ClearLast() = 0;
  virtual platform::SceneObject* FirstCollectedEntity() const = 0;
  virtual platform::SceneObject* LastCollectedEntity() const = 0;
  // Forgets the pieces that were destroyed elsewhere.
  virtual void RemoveDestroyed() = 0;
};

class DefaultCollector : public Collector {
 public:
  const std::vector<platform::ObjectHandle>& Collection() const override { return collection; }
  void Collect(platform::SceneObject* piece) override;
  // Destroys every piece, then empties the list.
  void Clear() override;
  // Removes and destroys the piece when the list holds it; nothing otherwise.
  void Clear(platform::SceneObject* piece) override;
  void ClearFirst() override;
  void ClearLast() override;
  platform::SceneObject* FirstCollectedEntity() const override;
  platform::SceneObject* LastCollectedEntity() const override;
  void RemoveDestroyed() override;

  // Removes the piece from the list without destroying it.
  void Forget(platform::SceneObject* piece);
  // Pieces this collector has destroyed since it was made.
  long ClearedCount() const { return _cleared; }

 private:
  void Destroy(platform::SceneObject* piece);

  std::vector<platform::ObjectHandle> collection;
  long _cleared = 0;
};

}  // namespace Rodizirezar::Core
