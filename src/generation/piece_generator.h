#pragma once

#include <map>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generation/collector.h"
#include "generation/double_point_interval.h"
#include "generation/generation_interfaces.h"
#include "platform/core/component.h"
#include "platform/data/object_pool.h"

namespace Rodizirezar::Core {

// What the generators share: cloning a template from the object pool, remembering the last
// placed piece and the pieces made for each number (a level, or a track's entity number), and
// handing each piece to the collector.
class PieceGenerator : public platform::Component, public ICollectingGenerator {
 public:
  // The pieces of one number in generation order, or none.
  const std::vector<platform::ObjectHandle>* Pieces(int number) const;

  Collector* BaseCollector() const override { return collector; }
  DefaultCollector* GetCollector() const { return collector; }
  void Clear() override;
  void Clear(platform::SceneObject* piece) override;

  // Pieces generated, and pieces destroyed by the generator or its collector, since they were
  // made.
  long GeneratedCount() const { return _generated; }
  long ClearedCount() const { return _cleared + (collector ? collector->ClearedCount() : 0); }
  const std::optional<DoublePointInterval>& LastGeneratedEntity() const {
    return lastGeneratedEntity;
  }

  void OnCreated() override;

  template <class V>
  void VisitFields(V& v) {
    v("collector", collector);
  }

 protected:
  // A copy of the template as a root of this generator's scene; none, with a message, for no
  // template or one that cannot be read.
  platform::SceneObject* Spawn(const platform::TemplateRef* piece);
  // Places the piece after the last one (the anchor given when there is none, or when the last
  // one is gone), and remembers it as the last.
  glm::vec3 Chain(platform::SceneObject& piece, bool moveFirst, const glm::vec3& firstAnchor,
                  const glm::quat& firstRotation);
  // Records the piece under its number (forgetting pieces destroyed meanwhile) and collects it.
  void Record(platform::SceneObject& piece, int number);
  void ForgetAll() { relations.clear(); }

  DefaultCollector* collector = nullptr;  // editor-set; else the one on the same object
  std::map<int, std::vector<platform::ObjectHandle>> relations;
  std::optional<DoublePointInterval> lastGeneratedEntity;
  platform::ObjectHandle _lastPiece;
  // Where the last piece ended, kept for when that piece is gone; first at the generator. A
  // marker at the root of the generator's scene, so that it moves with the pieces when the
  // world is moved back around the origin.
  platform::Transform* _lastEnding = nullptr;
  long _generated = 0;
  long _cleared = 0;  // destroyed here, not through the collector
};

}  // namespace Rodizirezar::Core
