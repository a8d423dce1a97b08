#pragma once

#include "platform/motion/tween.h"
#include "platform/view/ui.h"

// Fades a canvas group towards an opacity, replacing a fade in progress; whether it takes
// touches and lets its controls be pressed switches at once, not when the fade ends.
void FadeCanvasGroup(platform::CanvasGroup& group, platform::Tween& fade, bool shown,
                     float duration);
