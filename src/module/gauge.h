// The module's outer shell: the exported records through which the simulator finds the gauge
// "MCDU", the seven gauge routines, the gauge callback with its start-up, per-frame and pre-draw
// services, and module init and deinit with the simulator-connection client.
#pragma once

#include <cstdint>

#include "platform/host_records.h"
#include "platform/platform.h"
#include "simlink/module_globals.h"

extern "C" {
MCDU_EXPORT extern ModuleLinkage Linkage;
}

extern StaticImageElement backgroundElement;

// One-time start-up steps already run.
extern bool panelWindowsInitDone;
extern bool foldersInitDone;
extern bool navDatabaseInitDone;
extern bool aircraftInitDone;
extern bool checklistsInitDone;
extern bool lineColoursInitDone;

void MCDU_HOSTAPI openSimConnect();
void MCDU_HOSTAPI closeSimConnect();

int32_t MCDU_HOSTAPI gaugeQuery();
int32_t MCDU_HOSTAPI gaugeInstall(void* resourceHandle);
int32_t MCDU_HOSTAPI gaugeInitialize();
int32_t MCDU_HOSTAPI gaugeUpdate();
int32_t MCDU_HOSTAPI gaugeGenerate(uint32_t phase);
int32_t MCDU_HOSTAPI gaugeDraw();
int32_t MCDU_HOSTAPI gaugeKill();

void MCDU_HOSTAPI gaugeCallback(GaugeHeader* gauge, int32_t serviceId, uint32_t extraData);

// The face bitmap's size and resource ids.
constexpr int32_t faceBitmapId = 256;
constexpr int32_t faceLitBitmapId = 40256;
