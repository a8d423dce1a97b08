#pragma once

#include <glm/vec2.hpp>

#include "platform/view/content_size_fitter.h"

namespace platform {
class JsonFieldReader;
class UIRect;
}  // namespace platform

namespace Rodizirezar::Core {

// A content-size fitter whose result is kept between a smallest and a largest size.
class AdvancedContentSizeFitter : public platform::ContentSizeFitter {
 public:
  template <class V>
  void VisitFields(V& v) {
    ContentSizeFitter::VisitFields(v);
    v("m_minSize", m_minSize);
    v("m_maxSize", m_maxSize);
  }
  // A smallest size above the largest would leave the clamp undefined.
  void CheckFields(const platform::JsonFieldReader& read) const;

  void SetLayout() override;
  void OnEnabled() override;

  glm::vec2 m_minSize{0.0f};
  glm::vec2 m_maxSize{250.0f};

 private:
  platform::UIRect* m_rectTransfrom = nullptr;
};

}  // namespace Rodizirezar::Core
