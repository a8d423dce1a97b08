#pragma once

#include <nlohmann/json.hpp>

namespace platform {
class Engine;
}

// The shop's part of the state dump: the site, the panel as it shows, each row and the paths of
// the buttons a script can press. Null when the level has no shop.
nlohmann::json DumpShop(platform::Engine& engine);
