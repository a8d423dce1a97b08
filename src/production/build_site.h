#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "platform/view/ui.h"
#include "production/build_settings.h"

// What every kind of build site does alike: the cost label that counts to a new missing amount,
// and the punch of a site as it is built.
namespace build_site {

// Seconds a cost label takes to count to a new missing amount.
inline constexpr float kLabelCountSeconds = 1.0f;

// Shows a new missing amount on the label: counted from the old one when smooth, else at once.
// A count still running stops first.
void ShowMissing(platform::Component& site, platform::RoutineHandle& running,
                 platform::UIText* label, int oldMissing, int newMissing, bool smooth);

// Shows or hides the label's holder (the label's parent object).
void ShowLabelHolder(platform::UIText* label, bool shown);

// Punches the body's scale as the site is built, then runs `done`.
void Punch(platform::Component& site, platform::SceneObject* body, const BuildSettings* settings,
           std::function<void()> done);

}  // namespace build_site
