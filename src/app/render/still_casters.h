#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

// Tells the shapes that cast the sun's shadows and stand still apart from those that move, so
// that the still ones are drawn into a depth map of their own only when they change, and each
// frame's map starts from it with only the moving ones drawn on top. A shape is known by its
// kind and model matrix alone: one that moves is a new shape in each frame. Plain bookkeeping,
// no drawing.
class StillCasters {
 public:
  // A shape that has kept its place this many frames in a row is still.
  static constexpr int kStillFrames = 30;

  // One frame's casters, in any order; `sunMoved`: the sun's map covers another part of the
  // world than in the last frame, which no longer fits the still ones' map. Marks each caster
  // that the still map holds (1) or that must be drawn over it (0), and says whether the still
  // map must be drawn anew, with the marked ones: it is when one of those it was drawn with is
  // gone or moved, or the sun's map moved.
  bool Sort(const std::vector<std::size_t>& kinds, const std::vector<const glm::mat4*>& models,
            bool sunMoved, std::vector<char>& still);

  // How many shapes the still map was last drawn with.
  std::size_t Held() const { return _held.size(); }

 private:
  struct Key {
    std::size_t kind;
    glm::mat4 model;
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  int _frame = 0;
  // Each caster of the last frame and the frame since which it has stood where it is.
  std::unordered_map<Key, int, KeyHash> _since, _next;
  // What the still map holds, and the last frame each of them was seen in.
  std::unordered_map<Key, int, KeyHash> _held;
};
