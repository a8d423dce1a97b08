#pragma once

#include <memory>
#include <vector>

#include "generation/generation_interfaces.h"
#include "generation/piece_selection.h"
#include "platform/core/component.h"
#include "shell/level_info.h"

namespace Rodizirezar::Core {

class LevelManager;
class LevelProvider;

// The templates of levels by level number: the regular levels, and special levels due at given
// numbers; optionally, past the regular list, the regular levels again in order.
class LevelProvider : public platform::Component, public IProvider {
 public:
  // Answers by level number on a stream seeded once with 501, so that the same lists give
  // every level the same template at every launch.
  class LevelSelector {
   public:
    static constexpr int kSeed = 501;
    void Initialize(LevelProvider* levelProvider);
    const platform::TemplateRef* Select();
    const platform::TemplateRef* Select(int level);
    [[noreturn]] void Reset();

   private:
    LevelProvider* provider = nullptr;
    PieceSelection _selection{PieceSelection::Variant::Level};
  };

  // Holds the selector the provider forwards to; it cannot reset it.
  class LevelSelectorAdapter {
   public:
    void Initialize(LevelProvider* levelProvider);
    const platform::TemplateRef* Select(int level) { return Selector->Select(level); }
    [[noreturn]] void Reset();

    std::unique_ptr<LevelSelector> Selector;
  };

  template <class V>
  void VisitFields(V& v) {
    v("levels", levels);
    v("specialLevels", specialLevels);
    v("nonRandomProgression", nonRandomProgression);
    v("forcePlayLevel", forcePlayLevel);
    v("forcePlayLevelIndex", forcePlayLevelIndex);
  }

  void Construct(LevelManager* levelManager) { _levelManager = levelManager; }

  void Initialize() override;
  // The template for the current level.
  const platform::TemplateRef* Provide() override;
  const platform::TemplateRef* Provide(int level);
  // Always fails: level answers are kept for the provider's lifetime.
  [[noreturn]] void ResetState() override;

  bool NonRandomProgression() const { return nonRandomProgression; }
  void SetNonRandomProgression(bool value) { nonRandomProgression = value; }
  bool ForcePlayLevel() const { return forcePlayLevel; }
  int ForcePlayLevelIndex() const { return forcePlayLevelIndex; }
  int CurrentLevel() const;

  std::vector<platform::TemplateRef> levels;
  std::vector<SpecialPiece> specialLevels;

 private:
  bool nonRandomProgression = false;
  bool forcePlayLevel = false;
  int forcePlayLevelIndex = 0;
  LevelSelectorAdapter selector;
  LevelManager* _levelManager = nullptr;
};

}  // namespace Rodizirezar::Core
