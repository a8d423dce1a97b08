#pragma once

#include <vector>

#include "app/window/interface_layout.h"

// Moves world-anchored labels (texts, bars, rings and signs over the farm) so that none covers
// another or the screen's own interface (the coin panel, say). Labels are placed in order of
// `first` (the player's own first), then near to far; each keeps its place when it is free,
// else takes the nearest free place above or below it, else stays where it was. The elements of
// one label (an object's and its siblings') move together. Screen-space elements never move.
//
// `first(element)` says which labels come before all others; a text's box is estimated from its
// font size and length.
template <class First>
void SeparateLabels(std::vector<UiElement>& elements, glm::vec2 screenSize, First first);

// A world-anchored label other than a pointing arrow, which must stay over what it points at.
inline bool Movable(const UiElement& e) { return e.worldAnchored && e.shape != UiShape::Arrow; }

// The box a world-anchored element covers on screen.
Box CoveredBox(const UiElement& element);

// The work of SeparateLabels, with the order already chosen: `order` lists the indices of the
// world-anchored elements to place, earliest first.
void SeparateInOrder(std::vector<UiElement>& elements, const std::vector<std::size_t>& order,
                     glm::vec2 screenSize);

template <class First>
void SeparateLabels(std::vector<UiElement>& elements, glm::vec2 screenSize, First first) {
  std::vector<std::size_t> order;
  // The layout puts world-anchored elements far to near: near ones are placed first here.
  for (std::size_t i = elements.size(); i-- > 0;)
    if (Movable(elements[i]) && first(elements[i])) order.push_back(i);
  for (std::size_t i = elements.size(); i-- > 0;)
    if (Movable(elements[i]) && !first(elements[i])) order.push_back(i);
  SeparateInOrder(elements, order, screenSize);
}
