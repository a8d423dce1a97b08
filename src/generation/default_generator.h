#pragma once

#include "generation/piece_generator.h"
#include "platform/core/transform.h"

namespace Rodizirezar::Core {

class LevelManager;

// Lays a track: every piece under one root, each attached to the previous piece's ending (the
// first at the generator's own transform), with an end point that follows the last ending.
class DefaultGenerator : public PieceGenerator {
 public:
  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  template <class V>
  void VisitFields(V& v) {
    PieceGenerator::VisitFields(v);
    v("_root", _root);
  }

  void Initialize() override {}
  // A piece numbered by the current level.
  platform::SceneObject* Generate(const platform::TemplateRef* piece) override;
  platform::SceneObject* Generate(const platform::TemplateRef* piece, int entityNumber);
  // The next piece starts again at the generator's own transform. The last piece's ending is
  // left where it is: the end point moves back to the generator.
  void ResetPosition() override;

  // The last piece's ending while that piece lives, otherwise a marker left where it ended.
  platform::Transform& EndPoint();
  platform::Transform& Root() const { return *_root; }

  void OnCreated() override;

 private:
  platform::Transform* _endPoint = nullptr;
  platform::Transform* _root = nullptr;
  LevelManager* _levelManager = nullptr;
};

}  // namespace Rodizirezar::Core
