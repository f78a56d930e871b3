// A small stand-in for the simulator's panel services, for unit tests that run module code
// directly: variables answered from tables, key events recorded, a GPS data block.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct FakeHost {
    std::map<std::string, double> numbers; // by the exact name the module asks for
    std::map<std::string, std::string> texts;
    std::vector<std::pair<uint32_t, int32_t>> keyEvents;
    std::array<unsigned char, 96> gpsData{};
    bool knowsGpsData = true;
    std::map<int32_t, double> tokens;
    int evaluations = 0;
    std::vector<std::string> evaluatedNames; // in the order asked
};

extern FakeHost fakeHost;

// Clears the fake's state and installs its panel-service table as the module's.
void installFakeHost();
// Removes the panel-service table again.
void removeFakeHost();

void setGpsCounter(uint32_t counter);
