// The first answer for a far position, as a level provider gives it for a high saved level: every
// position before it is chosen once, in order, from the showcase levels' lists (three regular
// levels and a castle every fourth).

#include <benchmark/benchmark.h>

#include <vector>

#include "generation/piece_selection.h"

namespace {

using Rodizirezar::Core::PieceSelection;

void BM_FarPositionFirstAnswer(benchmark::State& state) {
  const std::vector<platform::TemplateRef> regular{{"LevelMeadow"}, {"LevelDunes"}, {"LevelIce"}};
  const std::vector<Rodizirezar::Core::SpecialPiece> special{{{"LevelCastle"}, 4, 4}};
  const auto position = static_cast<int>(state.range(0));
  PieceSelection selection(PieceSelection::Variant::Level);
  for (auto _ : state) {
    selection.Restart(501);
    benchmark::DoNotOptimize(selection.Choose(position, regular, special));
  }
}
BENCHMARK(BM_FarPositionFirstAnswer)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
