// The three functions of the simulator-connection library (SimConnect.dll) that the gauge calls,
// declared from their documented behaviour: each returns an HRESULT (negative on failure) and
// uses the library's __stdcall convention, so the linker names them _SimConnect_Open@24,
// _SimConnect_Close@4 and _SimConnect_FlightPlanLoad@8; the DLL exports them undecorated and our
// import library (SimConnect.def) binds the decorated references to the undecorated names.
//
// Included only by the Windows platform layer, which imports the functions, and by the stand-in
// SimConnect.dll, which defines and exports them (it defines MCDU_SIMCONNECT_STANDIN).
#pragma once

#if !defined(_WIN32) || defined(_WIN64)
#error "The simulator-connection library is a 32-bit Windows library"
#endif

#include <cstdint>

#if defined(MCDU_SIMCONNECT_STANDIN)
#define MCDU_SIMCONNECT_API extern "C" __declspec(dllexport)
#else
#define MCDU_SIMCONNECT_API extern "C" __declspec(dllimport)
#endif

// HRESULT: a 32-bit status, 0 (S_OK) on success, negative on failure.
using SimConnectResult = long;
static_assert(sizeof(SimConnectResult) == 4);

// Opens a client connection named `name`; the connection's handle is written to *handle. The
// window, user event id and event handle select how the library signals incoming messages
// (none: null, 0, null); configIndex 0xFFFFFFFF selects the default connection configuration.
MCDU_SIMCONNECT_API SimConnectResult __stdcall SimConnect_Open(void** handle, const char* name,
                                                               void* window, uint32_t userEventId,
                                                               void* eventHandle,
                                                               uint32_t configIndex);

// Closes a connection opened by SimConnect_Open.
MCDU_SIMCONNECT_API SimConnectResult __stdcall SimConnect_Close(void* handle);

// Loads the flight-plan file at `path` (a .PLN file, full path) into the simulator's planner.
MCDU_SIMCONNECT_API SimConnectResult __stdcall SimConnect_FlightPlanLoad(void* handle,
                                                                         const char* path);
