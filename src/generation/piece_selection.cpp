/*
 * Chooses templates by position and stores each answer, so a repeated request is a plain lookup. A
 * new request fills the gap one position at a time, each choice depending on the positions at
 * which the candidates were last chosen. Random draws run on a private state that is swapped in
 * for the filling and saved afterwards, so other users of the global generator do not disturb the
 * sequence.
 */
#include "generation/piece_selection.h"

#include <algorithm>

#include "platform/core/log.h"

namespace Rodizirezar::Core {
namespace {

// With From 5 and Repeat 3 a piece is due at 5, 8, 11 and so on; with Repeat 0, at 5 alone. The
// zero test also keeps the remainder from dividing by zero.
bool IsDue(const SpecialPiece& piece, int k) {
  if (k < piece.From) return false;
  return piece.Repeat == 0 ? k == piece.From : (k - piece.From) % piece.Repeat == 0;
}

// Runs the body on the selection's own stream, keeping the global generator's state untouched.
template <class F>
void OnOwnStream(platform::Random::State& own, F body) {
  const platform::Random::State global = platform::Random::GetState();
  platform::Random::SetState(own);
  body();
  own = platform::Random::GetState();
  platform::Random::SetState(global);
}

}  // namespace

void PieceSelection::Restart(int seed) {
  map.clear();
  occurrency.clear();
  // Seeding works on the global generator, so its state is set aside and put back once the seeded
  // one is copied.
  const platform::Random::State global = platform::Random::GetState();
  platform::Random::InitState(seed);
  randomState = platform::Random::GetState();
  platform::Random::SetState(global);
}

const platform::TemplateRef* PieceSelection::Choose(
    int position, const std::vector<platform::TemplateRef>& regular,
    const std::vector<SpecialPiece>& special) {
  const int answered = static_cast<int>(map.size());
  if (position < 1 || position - answered > kMaxStep) {
    platform::LogWarning("piece selection: position " + std::to_string(position) +
                         " refused (positions start at 1, at most " + std::to_string(kMaxStep) +
                         " beyond the " + std::to_string(answered) + " answered)");
    return nullptr;
  }
  if (position <= static_cast<int>(map.size())) return &map[position - 1];
  // Filling stops at the first position without a candidate; those filled before it stay answered,
  // and a later call resumes there.
  bool filled = true;
  OnOwnStream(randomState, [&] {
    while (filled && static_cast<int>(map.size()) < position) filled = FillNext(regular, special);
  });
  return filled ? &map[position - 1] : nullptr;
}

bool PieceSelection::FillNext(const std::vector<platform::TemplateRef>& regular,
                              const std::vector<SpecialPiece>& special) {
  const int k = static_cast<int>(map.size()) + 1;
  _records.clear();
  for (const SpecialPiece& piece : special)
    if (IsDue(piece, k)) _records.push_back({piece.Template, 0, 0});
  if (_records.empty())
    for (const platform::TemplateRef& piece : regular) _records.push_back({piece, 0, 0});
  if (_records.empty()) {
    if (!_warnedEmpty)
      platform::LogWarning("piece selection: no template to choose from at position " +
                           std::to_string(k) + " (the regular list is empty)");
    _warnedEmpty = true;
    return false;
  }
  for (std::size_t j = 0; j < _records.size(); ++j) {
    PieceWithDistance& record = _records[j];
    record.Index = static_cast<int>(j);
    auto last = occurrency.find(record.Template.name);
    // A template last chosen at position 3 has distance 5 at position 8. Earlier positions are
    // below k, so 0 can only mean never chosen. Entries sharing a name share a distance.
    record.Distance = last == occurrency.end() ? 0 : k - last->second;
  }
  // Equal distances keep list order in the default rule (a stable sort would allocate) and go
  // larger position first in the level rule.
  const bool largerFirst = _variant == Variant::Level;
  std::sort(_records.begin(), _records.end(), [largerFirst](const auto& a, const auto& b) {
    if (a.Distance != b.Distance) return a.Distance > b.Distance;
    return largerFirst ? a.Index > b.Index : a.Index < b.Index;
  });
  const int n = static_cast<int>(_records.size());
  // Distances run downwards, so never-chosen candidates gather at the end and the last record
  // tells whether there are any.
  const bool allChosenBefore = _records.back().Distance != 0;
  int chosen;
  if (_variant == Variant::Default) {
    if (allChosenBefore) {
      // Five candidates give (5 + 1) / 2 = 3, a draw among indexes 0 to 2.
      chosen = platform::Random::Range(0, (n + 1) / 2);
    } else {
      const int firstNever = static_cast<int>(
          std::find_if(_records.begin(), _records.end(), [](auto& r) { return r.Distance == 0; }) -
          _records.begin());
      chosen = platform::Random::Range(firstNever, n);
    }
  } else {
    // Ties put larger list positions first, so the last record is the earliest never-chosen entry:
    // four distinct regular levels without specials fill levels 1 to 4 in list order. At level 5
    // their distances are 4, 3, 2, 1 and the draw is between the first two. A single candidate is
    // taken without a draw.
    chosen = allChosenBefore ? (n / 2 == 0 ? 0 : platform::Random::Range(0, n / 2)) : n - 1;
  }
  const platform::TemplateRef& choice = _records[static_cast<std::size_t>(chosen)].Template;
  occurrency[choice.name] = k;
  map.push_back(choice);
  return true;
}

}  // namespace Rodizirezar::Core
