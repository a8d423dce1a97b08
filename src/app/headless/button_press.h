#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/result.h"

// Presses the interface button at that object path (or name) as a tap would: only when it is
// shown, interactable and not under a canvas group that lets presses through. Fails saying why
// not. Shared by scripts and the autoplayer.
platform::Status PressButton(platform::Engine& engine, const std::string& path);
