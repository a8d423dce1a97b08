/*
 * Show() starts the move, scale and fade side by side and schedules the pop-up's destruction, all
 * timed from the same call. The settings must be present by then, while the text field and the
 * rect are optional.
 */
#include "interface/text_pop_up.h"

#include "interface/effects_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/motion/tween_manager.h"

namespace Rodizirezar::Effects {

void TextPopUp::OnCreated() {
  textField = Object().GetComponent<platform::UIText>();
  _rect = Object().GetComponent<platform::UIRect>();
}

void TextPopUp::Show(const std::string& text, const glm::vec4& color) {
  if (textField) textField->color = color;
  Show(text);
}

void TextPopUp::Show(const std::string& text) {
  if (textField) textField->SetText(text);
  auto& tweens = Engine().System<platform::TweenManager>();
  const TextPopUpSettings& s = *settings;
  // An interface element's local position is its rect's anchored position.
  if (_rect) {
    // Applied before the move's target is computed, so the pop-up rises UpDistance from the offset
    // position. The offset adds to the current position, so it accumulates if Show() is called
    // again.
    _rect->anchoredPosition += glm::vec2(s._localOffset);
    if (s.applyMoveUp)
      tweens.AnchorMove(*_rect, _rect->anchoredPosition + glm::vec2(0.0f, s.UpDistance),
                        s.MoveUpDuration);
  } else {
    platform::LogWarning("text pop-up " + Object().Path() + " has no UIRect to move");
  }
  switch (s.scaleType) {
    case TextPopUpSettings::ScaleType::Linear:
      tweens.Scale(Transform(), s.LinearScaleFactor, s.ScaleDuration);
      break;
    case TextPopUpSettings::ScaleType::Punch:
      tweens.PunchScale(Transform(), glm::vec3(s.PunchScaleFactor), s.ScaleDuration,
                        s.PunchVibrationsCount, 1.0f);
      break;
    case TextPopUpSettings::ScaleType::None:
      break;
  }
  // Fade() writes to textField without a test of its own, so it may start only when there is one.
  if (s.applyFade && textField) StartRoutine(Fade());
  // Bound to the pop-up: a pop-up destroyed earlier (by a clean-up) takes its destroy with it.
  platform::SceneObject* self = &Object();
  tweens.DelayedCall(s.DestroyAfterSeconds, [self] { self->Engine().Destroy(self); })
      .SetTarget(*self);
}

// Sets the alpha each frame from the share of time left. With a duration of 2 seconds, 0.5 seconds
// in gives a share of 0.75, used directly or looked up on the fade curve. A duration of 0 skips
// the loop, and with it the division, and hides the text at once.
platform::Routine TextPopUp::Fade() {
  const float duration = settings->FadeDuration;
  float t = duration;
  while (t > 0.0f) {
    const float share = t / duration;
    textField->color.a =
        _effectsManager ? _effectsManager->GetTextPopUpOptions().FadeOutCurve().Evaluate(share)
                        : share;
    t -= static_cast<float>(Time().DeltaTime());
    co_await platform::NextFrame();
  }
  // The loop ends without drawing a share of 0, and a curve need not end at 0 either.
  textField->color.a = 0.0f;
}

}  // namespace Rodizirezar::Effects
