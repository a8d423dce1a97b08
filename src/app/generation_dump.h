#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

// The level generation part of the state dump: null when no scene generates anything.
nlohmann::json DumpGeneration(platform::Engine& engine);
