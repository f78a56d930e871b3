// Reading simulator variables by name through the host's calculator evaluator, binding named
// variables, refreshing token variables and sending key events, all through the panel-service
// table the host hands over at load.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host_records.h"

// The host's panel-service table, written into the exported import list by the host before
// module init; null until then.
PanelServiceTable* panelServices();

// A name is the host's text for a variable: kind prefix, name, comma and unit, exactly as the
// pages spell it ("A:PLANE ALTITUDE, feet"). Nothing is cached; a variable the host does not
// answer reads as the zero value. The name is copied into the expression as it stands; nothing is
// allocated but the text a text read returns.
int32_t getSimVarInt(std::string_view name);
bool getSimVarBool(std::string_view name);
double getSimVarDouble(std::string_view name);
std::string getSimVarString(std::string_view name);

// Sends one key event; a negative value passes as its 32-bit two's-complement pattern.
void sendKeyEvent(uint32_t eventId, int32_t value);

// Fills the record's data pointer for a named variable (left null when the host has none).
void bindNamedVariable(HostVariableRecord& record, const char* name);
// Writes the current value of the record's token into its value field.
void refreshTokenVariable(HostVariableRecord& record);
