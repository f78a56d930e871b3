// The bench's interactive mode: the unit drawn in a terminal in real time, its keys pressed
// from the keyboard or with the mouse, the last key events shown, simulator variables set from a
// prompt.
#pragma once

#include <string>

// Runs until the pilot quits or a signal stops the bench; returns the process exit code (2 when
// standard input is not a terminal or the gauge does not load).
int runInteractive(const std::string& gaugeLibraryPath, const std::string& documentsDescription);
