#include "app/window/label_placement.h"

#include <algorithm>
#include <map>

#include "platform/core/scene_object.h"

namespace {

// A text's width per character and height, as parts of its font size (the interface font is a
// bold sans; digits and capitals are about this wide).
constexpr float kCharacterWidth = 0.62f;
constexpr float kLineHeight = 1.0f;
// Room kept between two labels, in screen points.
constexpr float kGap = 3.0f;
constexpr int kTries = 8;

bool Overlap(const Box& a, const Box& b) {
  return a.min.x < b.max.x + kGap && b.min.x < a.max.x + kGap && a.min.y < b.max.y + kGap &&
         b.min.y < a.max.y + kGap;
}

Box Moved(Box box, float dy) {
  box.min.y += dy;
  box.max.y += dy;
  return box;
}

Box Union(const Box& a, const Box& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

Box CoveredBox(const UiElement& element) {
  if (element.shape != UiShape::Text) return element.box;
  const glm::vec2 half(element.fontSize * kCharacterWidth * 0.5f *
                           static_cast<float>(std::max<std::size_t>(element.text.size(), 1)),
                       element.fontSize * kLineHeight * 0.5f);
  return {element.box.centre() - half, element.box.centre() + half};
}

void SeparateInOrder(std::vector<UiElement>& elements, const std::vector<std::size_t>& order,
                     glm::vec2 screenSize) {
  std::vector<Box> taken;
  for (const UiElement& e : elements)
    if (!e.worldAnchored && e.color.a > 0.0f) taken.push_back(CoveredBox(e));

  // The elements of one label (one object and its siblings: a text over its bar) as one block,
  // in the order their first element is placed.
  std::vector<std::vector<std::size_t>> blocks;
  std::map<const platform::SceneObject*, std::size_t> blockOf;
  for (std::size_t i : order) {
    const auto* object = elements[i].object;
    if (object && object->Parent()) object = object->Parent();
    auto found = object ? blockOf.find(object) : blockOf.end();
    if (found == blockOf.end()) {
      if (object) blockOf[object] = blocks.size();
      blocks.push_back({i});
    } else {
      blocks[found->second].push_back(i);
    }
  }

  const Box screen{glm::vec2(0.0f), screenSize};
  for (const auto& block : blocks) {
    Box box = CoveredBox(elements[block.front()]);
    for (std::size_t i : block) box = Union(box, CoveredBox(elements[i]));
    auto free = [&](const Box& candidate) {
      if (candidate.min.y < screen.min.y || candidate.max.y > screen.max.y) return false;
      return std::none_of(taken.begin(), taken.end(),
                          [&](const Box& t) { return Overlap(candidate, t); });
    };
    const float step = box.size().y + kGap;
    float shift = 0.0f;
    bool placed = free(box);
    for (int k = 1; k <= kTries && !placed; ++k)
      for (float sign : {-1.0f, 1.0f})  // up first: labels float above what they name
        if (!placed && free(Moved(box, sign * step * static_cast<float>(k)))) {
          shift = sign * step * static_cast<float>(k);
          placed = true;
        }
    for (std::size_t i : block) elements[i].box = Moved(elements[i].box, shift);
    taken.push_back(Moved(box, shift));
  }
}
