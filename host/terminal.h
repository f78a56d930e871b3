// The text terminal of the interactive bench: raw keyboard input with mouse reports, drawing
// with escape sequences, and putting the terminal back as it was on exit and on signals. POSIX
// terminals on the bench; a Windows host draws into its own window instead.
#pragma once

#include <string>

// Whether standard input and output are both terminals.
bool terminalIsInteractive();

// Raw input (no echo, no line buffering, no signal keys), the alternate screen, a hidden cursor
// and xterm mouse reports (SGR form). The terminal is restored by leaveTerminalMode, at exit, and
// when a signal ends the process.
bool enterTerminalMode();
void leaveTerminalMode();

// The bytes the terminal sent within timeoutMs ("" when none).
std::string readTerminalInput(int timeoutMs);
void writeTerminal(const std::string& text);

// Set when SIGINT, SIGTERM, SIGHUP or SIGQUIT arrived: the bench should stop.
bool terminalStopRequested();

// The terminal's size in character cells; false when it cannot be told.
bool terminalSize(int& columns, int& rows);
// True once after each change of the terminal's size (SIGWINCH).
bool terminalResized();
// Whether the terminal says it takes 24-bit colours (COLORTERM "truecolor" or "24bit"); the
// 256-colour palette is used otherwise.
bool terminalHasTrueColour();
