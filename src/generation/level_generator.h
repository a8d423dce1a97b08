#pragma once

#include "generation/piece_generator.h"
#include "platform/core/scene_object.h"

namespace Rodizirezar::Core {

class LevelManager;

// Builds one level object per level number, tagged with a LevelInfo of its level. The first
// piece stays where its template puts it; each later one attaches to the previous one's ending.
class LevelGenerator : public PieceGenerator {
 public:
  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  void Initialize() override {}
  platform::SceneObject* Generate(const platform::TemplateRef* piece) override;
  platform::SceneObject* Generate(const platform::TemplateRef* piece, int level);
  using PieceGenerator::Clear;
  // Destroys every level's pieces. The chain goes on from the last piece's ending.
  void Clear() override;
  void Clear(int level);
  // Destroys the level's first piece; false when it has none.
  bool ClearFirst(int level);
  bool ClearFirst() { return ClearFirst(CurrentLevel()); }
  // Fails: a level chain cannot restart.
  [[noreturn]] void ResetPosition() override;

  const std::vector<platform::ObjectHandle>* GetLevels(int level) const { return Pieces(level); }
  const std::vector<platform::ObjectHandle>* GetLevels() const { return Pieces(CurrentLevel()); }
  // The level's first live piece, or none.
  platform::SceneObject* GetLevel(int level) const;
  platform::SceneObject* GetLevel() const { return GetLevel(CurrentLevel()); }
  template <class T>
  T* GetLevel(int level) const {
    platform::SceneObject* piece = GetLevel(level);
    return piece ? piece->GetComponent<T>() : nullptr;
  }

  // Live pieces of every level.
  int LivePieces() const;

 private:
  int CurrentLevel() const;
  void DestroyPieces(std::vector<platform::ObjectHandle>& pieces);

  LevelManager* _levelManager = nullptr;
};

}  // namespace Rodizirezar::Core
