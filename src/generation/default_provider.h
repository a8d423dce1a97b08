#pragma once

#include <memory>
#include <vector>

#include "generation/generation_interfaces.h"
#include "generation/piece_selection.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "shell/level_info.h"

namespace Rodizirezar::Core {

class LevelManager;

// The templates of a track by piece number: the regular pieces, and special pieces due at
// given positions.
class DefaultProvider : public platform::Component, public IProvider {
 public:
  // Answers position after position of the track, on its own random stream, seeded by the
  // clock or, to keep the same track for a level, by the level number. It starts afresh when
  // the level number changes.
  class Selector {
   public:
    void Initialize(DefaultProvider* provider);
    // Forgets every answer and seeds the stream again.
    void Init();
    const platform::TemplateRef* Select();
    // Back to the first piece.
    void Reset() { pieceNumber = 1; }
    int PieceNumber() const { return pieceNumber; }

   private:
    DefaultProvider* provider = nullptr;
    PieceSelection _selection{PieceSelection::Variant::Default};
    int pieceNumber = 1;
    platform::Subscription _levelChange;  // ends with the selector
  };

  template <class V>
  void VisitFields(V& v) {
    v("pieces", pieces);
    v("specialPieces", specialPieces);
    v("KeepSameLevels", KeepSameLevels);
  }

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  void Initialize() override;
  const platform::TemplateRef* Provide() override;
  void ResetState() override;

  std::vector<platform::TemplateRef> pieces;
  std::vector<SpecialPiece> specialPieces;
  bool KeepSameLevels = false;

 private:
  friend class Selector;
  int Seed() const;

  std::unique_ptr<Selector> selector;
  LevelManager* _levelManager = nullptr;
};

}  // namespace Rodizirezar::Core
