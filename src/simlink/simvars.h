// Reading simulator variables by name through the host's calculator evaluator, binding named
// variables, refreshing token variables and sending key events, all through the panel-service
// table the host hands over at load.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host_records.h"

// The host's panel-service table, written into the exported import list by the host before
// module init; null until then.
PanelServiceTable* panelServices();

// A name is the host's text for a variable: kind prefix, name, comma and unit, exactly as the
// pages spell it ("A:PLANE ALTITUDE, feet"). Nothing is cached; a variable the host does not
// answer reads as the zero value.
int32_t getSimVarInt(const std::string& name);
bool getSimVarBool(const std::string& name);
double getSimVarDouble(const std::string& name);
std::string getSimVarString(const std::string& name);

// Sends one key event; a negative value passes as its 32-bit two's-complement pattern.
void sendKeyEvent(uint32_t eventId, int32_t value);

// Fills the record's data pointer for a named variable (left null when the host has none).
void bindNamedVariable(HostVariableRecord& record, const char* name);
// Writes the current value of the record's token into its value field.
void refreshTokenVariable(HostVariableRecord& record);
