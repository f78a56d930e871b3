// The Windows host runs scripts only: it has no interactive terminal, so the interactive mode
// says that it needs one and ends.
#include "terminal.h"

bool terminalIsInteractive() {
    return false;
}

bool enterTerminalMode() {
    return false;
}

void leaveTerminalMode() {}

std::string readTerminalInput(int) {
    return "";
}

void writeTerminal(const std::string&) {}

bool terminalStopRequested() {
    return false;
}

bool terminalSize(int&, int&) {
    return false;
}

bool terminalResized() {
    return false;
}

bool terminalHasTrueColour() {
    return false;
}
