/*
 * Tracks which square cells of a square texture have changed. Mark sets the flags of the cells a
 * rectangle touches, Runs turns them into rectangles to process, and Clear starts the next round;
 * Runs itself leaves the marks in place.
 */
#include "app/render/dirty_cells.h"

#include <algorithm>

// The cell count rounds up: size 100 with cell 32 gives 4 cells a side, the last one partial.
DirtyCells::DirtyCells(int size, int cell)
    : _size(std::max(size, 1)),
      _cell(std::max(cell, 1)),
      _cells((_size + _cell - 1) / _cell),
      _marked(static_cast<std::size_t>(_cells * _cells), 0) {}

void DirtyCells::Mark(const PixelRect& texels) {
  const glm::ivec2 low = glm::max(texels.min, glm::ivec2(0));
  const glm::ivec2 high = glm::min(texels.max, glm::ivec2(_size));
  if (low.x >= high.x || low.y >= high.y) return;
  // `max` is exclusive, hence high - 1: with cell 32, texels 30 to 64 mark cells 0 and 1, not 2.
  const glm::ivec2 first = low / _cell, last = (high - 1) / _cell;
  for (int y = first.y; y <= last.y; ++y)
    std::fill_n(_marked.begin() + y * _cells + first.x, last.x - first.x + 1, 1);
}

void DirtyCells::Clear() { std::fill(_marked.begin(), _marked.end(), 0); }

bool DirtyCells::Empty() const {
  return std::none_of(_marked.begin(), _marked.end(), [](char c) { return c != 0; });
}

std::vector<PixelRect> DirtyCells::Runs() const {
  std::vector<PixelRect> runs;
  for (int y = 0; y < _cells; ++y)
    for (int x = 0; x < _cells;) {
      if (!_marked[static_cast<std::size_t>(y * _cells + x)]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < _cells && _marked[static_cast<std::size_t>(y * _cells + x)]) ++x;
      // Clipped to the texture: with size 100 and cell 32, a run over cells 2 and 3 spans x from
      // 64 to 100, not 128.
      runs.push_back({{start * _cell, y * _cell},
                      {std::min(x * _cell, _size), std::min((y + 1) * _cell, _size)}});
    }
  return runs;
}
