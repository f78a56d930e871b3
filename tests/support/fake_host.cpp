/*
 * Plays the simulator's side of the panel-service table. Module code calls through ImportTable
 * into the functions here, which answer from the global fakeHost and record what was asked and
 * sent. installFakeHost clears that state, so a test fills in its variables after the call.
 */
#include "support/fake_host.h"

#include <cmath>
#include <cstring>

#include "module/gauge.h"

FakeHost fakeHost;

namespace {

// Static, because ImportTable keeps only a pointer to it.
PanelServiceTable fakeTable{};

// Strips one enclosing pair of parentheses, so "(A:LIGHT NAV, bool)" is looked up without them;
// null counts as empty text.
std::string variableName(const char* code) {
    std::string text = code == nullptr ? "" : code;
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

// Numbers are searched before texts, so a name in both answers as a number. Null outputs are
// skipped, and an unknown name returns 0 with the outputs untouched.
int32_t MCDU_HOSTAPI evaluate(const char* code, double* floatResult, int32_t* integerResult,
                              const char** textResult) {
    ++fakeHost.evaluations;
    const std::string name = variableName(code);
    fakeHost.evaluatedNames.push_back(name);
    if (auto number = fakeHost.numbers.find(name); number != fakeHost.numbers.end()) {
        if (floatResult != nullptr) {
            *floatResult = number->second;
        }
        if (integerResult != nullptr) {
            *integerResult = static_cast<int32_t>(std::trunc(number->second));
        }
        return 1;
    }
    if (auto text = fakeHost.texts.find(name); text != fakeHost.texts.end()) {
        if (textResult != nullptr) {
            *textResult = text->second.c_str();
        }
        return 1;
    }
    return 0;
}

// The value is recorded as signed: 0xFFFFFA24 is kept as -1500.
int32_t MCDU_HOSTAPI trigger(uint32_t eventId, uint32_t value) {
    fakeHost.keyEvents.emplace_back(eventId, static_cast<int32_t>(value));
    return 0;
}

void MCDU_HOSTAPI bind(HostVariableRecord* record, const char* name) {
    if (fakeHost.knowsGpsData && std::string(name) == "FS2002 GPS DATA") {
        record->data = fakeHost.gpsData.data();
    }
}

void MCDU_HOSTAPI refresh(HostVariableRecord* record) {
    // An unset token reads as 0, because the map's operator[] inserts a zero entry.
    record->value = fakeHost.tokens[record->token];
}

int32_t MCDU_HOSTAPI elementService(ElementHeader*) {
    return 0;
}
int32_t MCDU_HOSTAPI elementInstall(ElementHeader*, void*) {
    return 0;
}
int32_t MCDU_HOSTAPI elementGenerate(ElementHeader*, uint32_t) {
    return 0;
}

} // namespace

void installFakeHost() {
    fakeHost = FakeHost{};
    fakeTable = PanelServiceTable{};
    fakeTable.evaluateCalculatorCode = evaluate;
    fakeTable.sendKeyEvent = trigger;
    fakeTable.bindNamedVariable = bind;
    fakeTable.refreshTokenVariable = refresh;
    fakeTable.elementListQuery = elementService;
    fakeTable.elementListInstall = elementInstall;
    fakeTable.elementListInitialize = elementService;
    fakeTable.elementListUpdate = elementService;
    fakeTable.elementListGenerate = elementGenerate;
    fakeTable.elementListDraw = elementService;
    fakeTable.elementListKill = elementService;
    ImportTable.panels.pointer = &fakeTable;
}

void removeFakeHost() {
    ImportTable.panels.pointer = nullptr;
}

// Lowest byte first: 0x01020304 puts 04 at byte 76 and 01 at byte 79.
void setGpsCounter(uint32_t counter) {
    for (int i = 0; i < 4; ++i) {
        fakeHost.gpsData[76 + i] = static_cast<unsigned char>(counter >> (8 * i));
    }
}
