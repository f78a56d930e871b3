// The bench's side of the gauge interface, the session: it loads the gauge library through its
// exported records, hands it the panel-service table, creates the gauge, runs its frames, delivers
// clicks through the gauge's mouse-rectangle list and fires the window timers between frames.
//
// The host calls into the gauge only through its exported records. The module comes back to the
// host in four ways:
//   - the panel services, the table the host puts into the gauge's ImportTable
//     (panel_services.h: element lists, key events, named and token variables, the evaluator);
//   - the element texts, written by the text elements' update callbacks into the buffers the
//     host handed out, and read after each update (screenElements() in panel_services.h);
//   - the window timers, set on the simulator's main window and fired by the host between frames,
//     at their moments on the simulated clock (bench_system.h: the stand-in system's timers, or on
//     Windows the real ones, whose SetTimer and KillTimer calls the host takes note of);
//   - the simulator-connection library's log, taken into the host log after each gauge call
//     (hostLog() in panel_services.h), with its plan-load hook, which hands each flight plan the
//     gauge loads to the simulated flight (installFlightPlanLoader() in flight_model.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panel_services.h"

// Frames run every 55 ms of simulated time (18 a second, the simulator's gauge rate).
constexpr uint64_t framePeriodMs = 55;

// The gauge library next to the bench executable.
std::string defaultGaugeLibraryPath();

// Loads the library and runs it up to and including the first pre-initialize: the simulated
// flight planner set to take the gauge's flight-plan loads, panel services into ImportTable, the
// main window, module init, gauge query, install and initialize, and the
// gauge callback's pre-initialize. False with a reason when the library or its records are
// missing (nothing stays loaded then).
bool loadGauge(const std::string& libraryPath, std::string& error);
bool gaugeIsLoaded();
// Gauge kill, module deinit, the main window closed, the library unloaded.
void unloadGauge();

// One frame: pre-update, the update routine (the element callbacks), draw, pre-draw. When the
// gauge clears bit 31 of its face's image flags at pre-draw, the host paints the face again and
// logs "face redraw".
void runFrame();
// What moves in the simulated world over a stretch of the clock, from fromMs to toMs.
using WorldMotion = void (*)(uint64_t fromMs, uint64_t toMs);
// Moves the simulated clock forward to targetMs. Timers due on the way fire in time order and a
// frame runs at every multiple of framePeriodMs after the load; a timer due at the same moment as
// a frame fires first. With a motion, the world is moved up to each moment at which a timer fires
// or a frame runs before the gauge sees it, and up to targetMs at the end. Returns the number of
// frames run. Nothing here depends on the wall clock: the same advance gives the same timer
// moments, frames and world on the Linux and the Windows host.
int advanceClock(uint64_t targetMs, WorldMotion motion = nullptr);

// A left click at a point of the face, hit-tested against the gauge's mouse rectangles (the first
// rectangle in list order that holds the point takes it). False when none does.
bool clickFace(int32_t x, int32_t y);
// Whether the face has a key of that name ("L1", "DIR", "A", "DOT", "SCREEN", ...).
bool faceKeyKnown(const std::string& name);
// Clicks the middle of the named key; false for an unknown name.
bool pressFaceKey(const std::string& name);

// The host back as at process start (tests that run several sessions in one process).
void resetGaugeHost();
