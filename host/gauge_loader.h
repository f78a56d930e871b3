// Loading the gauge library and finding its exported records: dlopen on the bench, LoadLibraryA
// on a Windows host. Nothing else of the host knows how a library is loaded.
#pragma once

#include <string>

using GaugeLibraryHandle = void*;

// The loaded library, or null with a reason in error.
GaugeLibraryHandle openGaugeLibrary(const std::string& path, std::string& error);
// The address of an exported symbol, or null.
void* findGaugeSymbol(GaugeLibraryHandle library, const char* name);
void closeGaugeLibrary(GaugeLibraryHandle library);

// The file name the gauge library has on this system ("MCDU.so", "MCDU.gau").
const char* gaugeLibraryFileName();
