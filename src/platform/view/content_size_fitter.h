#pragma once

#include "platform/core/component.h"

namespace platform {

// Sizes its object's rectangle to the text on the object, as the text metrics measure it, after
// every frame (on each axis whose anchors meet, where the rectangle has a size of its own).
class ContentSizeFitter : public Component {
 public:
  // Unconstrained: the size is left alone. MinSize: the content's smallest size, which for a
  // text is nothing. PreferredSize: the text's measured size.
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  template <class V>
  void VisitFields(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }

  FitMode horizontalFit = FitMode::PreferredSize;
  FitMode verticalFit = FitMode::PreferredSize;

  // Fits the rectangle now.
  virtual void SetLayout();
  void OnAfterFrame() override { SetLayout(); }
};

}  // namespace platform
