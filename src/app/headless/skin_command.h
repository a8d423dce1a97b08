#pragma once

#include "app/headless/script.h"
#include "platform/core/result.h"

// Carries out a script's skin step on the skins manager and the skin store; fails when the
// scene has neither, or the skin on show has no colour of that tag.
platform::Status ApplySkinCommand(const script::Skin& command);
