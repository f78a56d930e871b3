// STATUS page 3: flap and gear positions with their agreement checks.
#pragma once

#include <array>
#include <string>

// Position names of the slats, the flaps and flap handle, and the gear; filled at start-up.
extern std::array<std::string, 5> leFlapLabels;
extern std::array<std::string, 5> teFlapLabels;
extern std::array<std::string, 3> gearLabels;

constexpr std::array<const char*, 5> leFlapLabelTexts{"FLAPS UP", "FLAPS 1", "FLAPS 2-3",
                                                      "FLAPS 2-3", "FLAPS FULL"};
constexpr std::array<const char*, 5> teFlapLabelTexts{"FLAPS UP", "FLAPS 1", "FLAPS 2", "FLAPS 3",
                                                      "FLAPS FULL"};
constexpr std::array<const char*, 3> gearLabelTexts{"GEAR UP", "GEAR TRANS", "GEAR DN"};
