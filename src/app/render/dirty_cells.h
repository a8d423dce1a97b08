#pragma once

#include <vector>

#include "app/render/shadow_reach.h"

// The parts of a square map that were drawn over, kept as a grid of square cells: what must be
// restored before the map is drawn again. Plain bookkeeping.
class DirtyCells {
 public:
  // A map of `size` texels a side in cells of `cell` texels a side (the last row and column of
  // cells may stick out of the map).
  DirtyCells(int size, int cell);

  // Marks every cell that a rectangle of texels touches; what lies outside the map is ignored.
  void Mark(const PixelRect& texels);
  void Clear();
  bool Empty() const;
  // The marked cells as rectangles of texels within the map, the marked cells side by side in
  // a row merged into one, rows from the bottom up.
  std::vector<PixelRect> Runs() const;

 private:
  int _size, _cell, _cells;
  std::vector<char> _marked;  // row by row from the bottom
};
