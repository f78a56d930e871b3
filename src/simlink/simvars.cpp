/*
 * Wraps the host's panel-service table in typed calls that do nothing, or give a zero value, when
 * the table or the needed entry is null. A read puts the variable's name in parentheses, has the
 * host evaluate that text and returns the result. The table pointer is fetched anew from
 * ImportTable on every call, so no call order is needed here.
 */
#include "simlink/simvars.h"

#include <cstring>

#include "simlink/module_globals.h"

namespace {

// The expression "(" + name + ")" in a fixed buffer of 255 characters with its terminating zero;
// false when the name is too long to fit.
bool buildExpression(std::string_view name, char (&expression)[255]) {
    // Three characters go to the parentheses and the terminating zero, so the longest name is 252:
    // it fills indexes 1 to 252, with ')' at 253 and the zero at 254.
    if (name.size() > sizeof(expression) - 3) {
        return false;
    }
    expression[0] = '(';
    std::memcpy(expression + 1, name.data(), name.size());
    expression[name.size() + 1] = ')';
    expression[name.size() + 2] = '\0';
    return true;
}

} // namespace

PanelServiceTable* panelServices() {
    return static_cast<PanelServiceTable*>(ImportTable.panels.pointer);
}

int32_t getSimVarInt(std::string_view name) {
    char expression[255];
    int32_t result = 0;
    PanelServiceTable* services = panelServices();
    // The order matters: the table is tested before its entry is read, and the expression is built
    // last, so the evaluator never gets an unfilled buffer.
    if (services != nullptr && services->evaluateCalculatorCode != nullptr &&
        buildExpression(name, expression)) {
        // Of the three result pointers (double, integer, text) only the wanted one is given.
        services->evaluateCalculatorCode(expression, nullptr, &result, nullptr);
    }
    return result;
}

bool getSimVarBool(std::string_view name) {
    return getSimVarInt(name) != 0;
}

double getSimVarDouble(std::string_view name) {
    char expression[255];
    double result = 0.0;
    PanelServiceTable* services = panelServices();
    if (services != nullptr && services->evaluateCalculatorCode != nullptr &&
        buildExpression(name, expression)) {
        services->evaluateCalculatorCode(expression, &result, nullptr, nullptr);
    }
    return result;
}

std::string getSimVarString(std::string_view name) {
    char expression[255];
    const char* result = nullptr;
    PanelServiceTable* services = panelServices();
    if (services != nullptr && services->evaluateCalculatorCode != nullptr &&
        buildExpression(name, expression)) {
        services->evaluateCalculatorCode(expression, nullptr, nullptr, &result);
    }
    // A null result must not reach the std::string constructor; other text is copied, so the
    // caller holds its own.
    return result == nullptr ? std::string() : std::string(result);
}

void sendKeyEvent(uint32_t eventId, int32_t value) {
    PanelServiceTable* services = panelServices();
    if (services != nullptr && services->sendKeyEvent != nullptr) {
        services->sendKeyEvent(eventId, static_cast<uint32_t>(value));
    }
}

void bindNamedVariable(HostVariableRecord& record, const char* name) {
    PanelServiceTable* services = panelServices();
    if (services != nullptr && services->bindNamedVariable != nullptr) {
        services->bindNamedVariable(&record, name);
    }
}

void refreshTokenVariable(HostVariableRecord& record) {
    PanelServiceTable* services = panelServices();
    if (services != nullptr && services->refreshTokenVariable != nullptr) {
        services->refreshTokenVariable(&record);
    }
}
