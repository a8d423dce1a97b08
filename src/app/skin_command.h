#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "app/script.h"
#include "platform/core/result.h"

// Carries out a script's skin step on the skins manager and the skin store; fails when the
// scene has neither, or the skin on show has no colour of that tag.
platform::Status ApplySkinCommand(const script::Skin& command);

// The skin on show for the state dump: {index, blending, colours: {TAG: [r, g, b, a]}}, the
// colours of the blended skin while a blend runs and of the active skin otherwise; null while
// no skin is active; nothing without a skins manager.
std::optional<nlohmann::json> DumpSkin();
