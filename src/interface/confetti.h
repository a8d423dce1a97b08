#pragma once

#include "platform/data/settings_asset.h"

namespace Rodizirezar::Core {

enum class ConfettiType { Confetti_1 = 0, Confetti_2 = 1, Confetti_3 = 2, Confetti_4 = 3 };

// A confetti effect's template and the type it plays for.
struct Confetti {
  template <class V>
  void VisitFields(V& v) {
    v("confettiType", confettiType);
    v("template", confettiTemplate);
  }

  const platform::TemplateRef& Template() const { return confettiTemplate; }

  Core::ConfettiType confettiType = ConfettiType::Confetti_1;
  platform::TemplateRef confettiTemplate;
};

}  // namespace Rodizirezar::Core
