// The start-up steps of the route subsystem: the folder paths and the flight-plan folder, the
// navigation database's version and the count of stored routes, and the aircraft's identity and
// performance figures.
#pragma once

#include <string>

#include "flightplan/records.h"

// Sets the folder paths and the temporary plan path; creates the flight-plan folder.
void initFolders();
// The user's documents folder followed by "Flight Simulator X files"; "" when it is unknown.
std::string getFsxFilesFolder();
// Reads the database version line and counts the stored route files.
void readNavDatabaseStatus();
// Takes the model and engine from the aircraft title, sets the performance figures and fills
// the flap and gear position names.
void initAircraftIdentity();
// Titles are parts joined by "_"; the two parts after the part "kv" name model and engine.
void parseAircraftTitle(Performance& perf, const std::string& title);
