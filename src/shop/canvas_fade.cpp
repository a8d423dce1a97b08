/*
 * Switches a group's input flags immediately and leaves only its opacity to a tween.
 */
#include "shop/canvas_fade.h"

#include "platform/core/engine.h"
#include "platform/motion/tween_manager.h"

void FadeCanvasGroup(platform::CanvasGroup& group, platform::Tween& fade, bool shown,
                     float duration) {
  // The old fade goes first, so that two tweens never pull the same opacity in different
  // directions.
  fade.Kill();
  group.blocksRaycasts = shown;
  group.interactable = shown;
  fade = group.Engine().System<platform::TweenManager>().Fade(group, shown ? 1.0f : 0.0f,
                                                              duration);
}
