// The module-wide globals that the layers below the module reach: the import list through which
// the host hands over its panel services, the gauge header the text elements point back to, the
// GPS data block, the face-redraw request and the simulator-connection handle. They are defined
// with the exported records in module/gauge.cpp; this header declares only them, so that the
// simulator link, the display and the plans need not know the gauge routines.
#pragma once

#include "platform/host_records.h"
#include "platform/platform.h"

extern "C" {
MCDU_EXPORT extern ModuleImports ImportTable;
}

extern GaugeHeader gaugeHeader;

// The data block of the host's named variable "FS2002 GPS DATA"; null until the host knows it.
extern const unsigned char* gpsData;
// A request to the host to paint the face again at the next pre-draw.
extern bool backgroundRedrawRequested;
extern SimConnectHandle simConnectHandle;
