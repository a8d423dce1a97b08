#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

// The limb pins and look-at part of the state dump: null when no character uses them.
nlohmann::json DumpIK(platform::Engine& engine);
