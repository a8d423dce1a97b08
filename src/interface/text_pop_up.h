#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "interface/text_pop_up_settings.h"
#include "platform/core/component.h"
#include "platform/data/required.h"
#include "platform/view/ui.h"

namespace Rodizirezar::Core {
class EffectsManager;
}

namespace Rodizirezar::Effects {

// A floating text on the interface: shown, it drifts up, scales, fades by the effects manager's
// fade curve and destroys itself, as its settings say. Lives on each pop-up template, beside the
// UIRect that places it.
class TextPopUp : public platform::Component {
 public:
  template <class V>
  void VisitFields(V& v) {
    v("settings", settings, platform::Required);
  }

  void Init(Core::EffectsManager* effectsManager) { _effectsManager = effectsManager; }
  void Show(const std::string& text);
  void Show(const std::string& text, const glm::vec4& color);

  platform::UIText* TextField() const { return textField; }
  platform::UIRect* Rect() const { return _rect; }

  void OnCreated() override;

  TextPopUpSettings* settings = nullptr;

 private:
  platform::Routine Fade();

  platform::UIText* textField = nullptr;
  platform::UIRect* _rect = nullptr;
  Core::EffectsManager* _effectsManager = nullptr;
};

}  // namespace Rodizirezar::Effects
