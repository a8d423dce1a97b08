#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/random.h"
#include "platform/data/settings_asset.h"
#include "shell/level_info.h"

namespace Rodizirezar::Core {

// The template at position N of a track, or for level N: special templates due at a position
// are its only candidates, otherwise the regular ones; among them the least recently chosen are
// preferred, with a little randomness from a private random stream, and every answer is
// remembered. Positions are filled in order from the first unanswered one, so an answer does
// not depend on which positions were asked before.
class PieceSelection {
 public:
  // A position further than this beyond the last answered one is refused: every position on
  // the way is computed and kept at once, which is quick for any level a player reaches, but
  // would take minutes and gigabytes for a damaged saved level near the int limit.
  static constexpr int kMaxStep = 1000000;
  enum class Variant {
    Default,  // equal distances unordered; a random never-chosen candidate, else one of the
              // least recent half rounded up
    Level,    // equal distances by larger list position; the first never-chosen candidate,
              // else one of the least recent half rounded down
  };

  explicit PieceSelection(Variant variant) : _variant(variant) {}

  // Forgets every answer and starts the private stream from the seed.
  void Restart(int seed);
  // The answer for the position; none (with a warning) for a position below 1 or more than
  // kMaxStep beyond the answered ones, or when a position on the way has no candidate. The
  // answer stays valid until the next call.
  const platform::TemplateRef* Choose(int position, const std::vector<platform::TemplateRef>& regular,
                                      const std::vector<SpecialPiece>& special);

  // Position at which each template (by name) was last chosen.
  std::unordered_map<std::string, int> occurrency;
  // Every answer given: map[k - 1] for position k.
  std::vector<platform::TemplateRef> map;
  platform::Random::State randomState{};

 private:
  bool FillNext(const std::vector<platform::TemplateRef>& regular,
                const std::vector<SpecialPiece>& special);

  Variant _variant;
  std::vector<PieceWithDistance> _records;  // kept between calls, so that a choice allocates once
  bool _warnedEmpty = false;
};

}  // namespace Rodizirezar::Core
