/*
 * Extends the content size fitter with bounds: the base class lays out first, then the resulting
 * width and height are clamped. The bounds are checked when data is read, and the rectangle to
 * clamp is looked up on enabling; without one the base layout stands as it is.
 */
#include "interface/advanced_content_size_fitter.h"

#include <algorithm>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/data/reflection.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {

void AdvancedContentSizeFitter::CheckFields(const platform::JsonFieldReader& read) const {
  // The negated comparison also rejects a bound that is not a number, which a plain greater-than
  // test would let through.
  for (int axis = 0; axis < 2; ++axis)
    if (!(m_minSize[axis] <= m_maxSize[axis]))
      read.Reject("m_minSize", std::string(axis == 0 ? "the width " : "the height ") +
                                   platform::NumberText(m_minSize[axis]) +
                                   " is above m_maxSize's " +
                                   platform::NumberText(m_maxSize[axis]));
}

void AdvancedContentSizeFitter::OnEnabled() {
  m_rectTransfrom = Object().GetComponent<platform::UIRect>();
}

void AdvancedContentSizeFitter::SetLayout() {
  ContentSizeFitter::SetLayout();
  if (!m_rectTransfrom) return;
  // Set in code past the data's check, the larger bound wins.
  m_rectTransfrom->size.x = std::min(std::max(m_rectTransfrom->size.x, m_minSize.x), m_maxSize.x);
  m_rectTransfrom->size.y = std::min(std::max(m_rectTransfrom->size.y, m_minSize.y), m_maxSize.y);
}

}  // namespace Rodizirezar::Core
