// The benchmarks' shared set-up: a temporary documents folder with a generated navigation
// database, the module statically linked into the benchmark and driven by the bench host's panel
// services (the host loads the benchmark's own exported records as the gauge library), the plans
// the benchmarks work on and one frame of the unit as the simulator runs it.
#pragma once

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "flightplan/records.h"

// The folder that stands for the user's documents folder, and the database folder below it.
const std::string& benchmarkDocumentsFolder();
const std::string& benchmarkNavDataFolder();

// Creates the documents folder, generates the navigation database and loads the gauge through
// the bench host (module init, the gauge routines and the start-up pre-initialize). False with a
// reason when the gauge cannot be loaded.
bool startBenchmarkSession(std::string& error);
// Unloads the gauge and removes the documents folder with everything in it.
void stopBenchmarkSession();

// A flight plan as the active plan looks after a load: the present-position entry "ACFT" at the
// aircraft's position (Frankfurt), then waypointCount - 1 points along the great circle to New
// York with a little deterministic scatter, airways on the intermediate legs and the destination
// airport last. Every entry's speed is set as the route reader leaves it.
FlightPlan makeBenchmarkPlan(int32_t waypointCount);
// activePlan := makeBenchmarkPlan(waypointCount), with the departure and destination records and
// the header texts filled, all legs measured and the predictions computed, and the GPS counter in
// step (no waypoint is sequenced away by a tick).
void installActivePlan(int32_t waypointCount);

// Puts the key state back: no line key pending, no CLR, empty scratchpad, first sub-page.
void resetKeyState();
// Shows a page: currentPage := page with the key state reset.
void showPage(int32_t page);
// One frame: the gauge callback's pre-update, then the update callbacks of the 26 text elements.
void runUnitFrame();
// The benchmark's loop over frames of the page shown.
void runFrames(benchmark::State& state);
// What a text element's callback last wrote ("" before any), by its place in the element list:
// 0 the title, 13 the data line L1, 14 the data line R1, 25 the scratchpad.
const char* elementText(int index);
