#pragma once

#include <optional>
#include <string_view>

// The whole text as one finite number written in decimal, as a person writes it on a command
// line or in a script: "90", "-1", "+2.5", ".5", "1e3". Nothing for anything else, hexadecimal
// ("0x10"), "inf" and "nan" and surrounding spaces included.
std::optional<double> ReadDecimalNumber(std::string_view text);
