/*
 * Puts a POSIX terminal into raw full-screen mode and back, and turns signals into flags that the
 * caller polls. enterTerminalMode saves the old settings and installs the handlers; the exit
 * handler, the fatal-signal handler and leaveTerminalMode all go back through restoreTerminal,
 * which acts once per entry. Stop and resize signals only set a flag, so the main loop has to ask
 * terminalStopRequested and terminalResized itself.
 */
#include "terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Filled before terminalModeActive is set, so restoreTerminal never applies the zeroed initial
// value.
termios savedSettings{};
volatile sig_atomic_t terminalModeActive = 0;
volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t sizeChanged = 0;
bool exitHandlerInstalled = false;

// Mouse reports off, cursor shown, attributes reset, normal screen back.
constexpr char restoreSequence[] = "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char enterSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1006h\x1b[2J";

// write may take fewer bytes than asked: if 100 of 300 go out, the loop goes on at byte 100 with
// 200 left. An interrupted write is retried; another error drops the rest silently.
void writeAll(const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

// Only async-signal-safe calls: it also runs inside signal handlers.
void restoreTerminal() {
    if (terminalModeActive == 0) {
        return;
    }
    // Cleared first, so that a fatal signal during the steps below does not start them again.
    terminalModeActive = 0;
    writeAll(restoreSequence, sizeof(restoreSequence) - 1);
    // TCSAFLUSH also discards unread input, so that leftover mouse reports do not reach the shell.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedSettings);
}

void onStopSignal(int) {
    stopRequested = 1;
}

void onResize(int) {
    sizeChanged = 1;
}

void onFatalSignal(int signalNumber) {
    restoreTerminal();
    // With the default action back, the raised signal ends the process with its own signal status.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void restoreAtExit() {
    restoreTerminal();
}

} // namespace

bool terminalIsInteractive() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool enterTerminalMode() {
    if (tcgetattr(STDIN_FILENO, &savedSettings) != 0) {
        return false;
    }
    termios raw = savedSettings;
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON);
    // Without OPOST a "\n" no longer returns to the first column; written text must carry its own
    // "\r".
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    // read returns at once with whatever is there; the waiting is done by poll in
    // readTerminalInput.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        return false;
    }
    terminalModeActive = 1;
    if (!exitHandlerInstalled) {
        std::atexit(restoreAtExit);
        exitHandlerInstalled = true;
    }
    struct sigaction stop {};
    stop.sa_handler = onStopSignal;
    sigemptyset(&stop.sa_mask);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaction(signalNumber, &stop, nullptr);
    }
    struct sigaction resize {};
    resize.sa_handler = onResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, nullptr);
    struct sigaction fatal {};
    fatal.sa_handler = onFatalSignal;
    sigemptyset(&fatal.sa_mask);
    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        sigaction(signalNumber, &fatal, nullptr);
    }
    writeAll(enterSequence, sizeof(enterSequence) - 1);
    return true;
}

void leaveTerminalMode() {
    restoreTerminal();
}

std::string readTerminalInput(int timeoutMs) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&input, 1, timeoutMs);
    // A signal makes poll return -1, which counts as no input, so the caller soon gets to look at
    // the flags.
    if (ready <= 0 || (input.revents & POLLIN) == 0) {
        return "";
    }
    // Longer input stays queued for the next call, so an escape sequence can be split between two
    // calls.
    char buffer[256];
    const ssize_t count = read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count == 0) {
        stopRequested = 1; // the terminal has gone
    }
    return count > 0 ? std::string(buffer, static_cast<size_t>(count)) : std::string();
}

void writeTerminal(const std::string& text) {
    writeAll(text.data(), text.size());
}

bool terminalStopRequested() {
    return stopRequested != 0;
}

bool terminalSize(int& columns, int& rows) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return false;
    }
    columns = size.ws_col;
    rows = size.ws_row;
    return true;
}

bool terminalResized() {
    if (sizeChanged == 0) {
        return false;
    }
    sizeChanged = 0;
    return true;
}

bool terminalHasTrueColour() {
    const char* value = std::getenv("COLORTERM");
    const std::string colourTerm = value != nullptr ? value : "";
    return colourTerm == "truecolor" || colourTerm == "24bit";
}
