#pragma once

// Busy play from a fresh farm, as a script: the player carries, unloads, serves at the register
// and pays into every site as it opens, until all four stations stand (about 1,500 s of game
// time, with every kind of purchase on the way).

#include <filesystem>

namespace test_support {

inline const std::filesystem::path kBusyFarmScript =
    std::filesystem::path(__FILE__).parent_path() / "busy_farm.script";

}  // namespace test_support
