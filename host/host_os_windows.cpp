#include "host_os.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/x87_control.h"

std::string executableFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    if (length == 0 || length >= sizeof(path)) {
        return "";
    }
    std::string folder(path, length);
    const size_t slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? "" : folder.substr(0, slash);
}

std::string makeTemporaryFolder(const std::string& namePrefix) {
    char base[MAX_PATH] = {};
    const DWORD length = GetTempPathA(sizeof(base), base);
    if (length == 0 || length >= sizeof(base)) {
        return "";
    }
    // A name of the process id and a counter, created exclusively (CreateDirectoryA fails on an
    // existing folder).
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::string folder = std::string(base) + namePrefix +
                                   std::to_string(GetCurrentProcessId()) + "-" +
                                   std::to_string(attempt);
        if (CreateDirectoryA(folder.c_str(), nullptr)) {
            return folder;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            return "";
        }
    }
    return "";
}

void useBinaryStandardStreams() {
    // The C runtime opens them in text mode, which would turn LF into CR LF.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// The control word the simulator's thread calls with: the host's, at the precision
// MCDU_BENCH_X87_PRECISION names.
uint16_t simulatorControlWord(uint16_t hostWord) {
    static const int precisionBits = [] {
        const char* value = std::getenv("MCDU_BENCH_X87_PRECISION");
        if (value == nullptr || *value == '\0') {
            return 0;
        }
        const std::string bits = value;
        if (bits != "24" && bits != "53" && bits != "64") {
            std::fprintf(stderr, "mcdu-bench: MCDU_BENCH_X87_PRECISION is '%s', not 24, 53 or 64\n",
                         value);
            std::exit(2);
        }
        return std::stoi(bits);
    }();
    const uint16_t precision = precisionBits == 24   ? x87Precision24
                               : precisionBits == 53 ? x87Precision53
                               : precisionBits == 64 ? x87Precision64
                                                     : hostWord & x87PrecisionMask;
    return static_cast<uint16_t>((hostWord & ~x87PrecisionMask) | precision);
}

} // namespace

uint32_t enterSimulatorFpState() {
    const uint16_t host = readX87ControlWord();
    writeX87ControlWord(simulatorControlWord(host));
    return host;
}

void leaveSimulatorFpState(uint32_t hostState) {
    const auto host = static_cast<uint16_t>(hostState);
    const uint16_t called = simulatorControlWord(host);
    const uint16_t returned = readX87ControlWord();
    if (returned != called) {
        std::fprintf(stderr,
                     "mcdu-bench: the gauge returned with the x87 control word 0x%04x; it was "
                     "called with 0x%04x\n",
                     returned, called);
        std::fflush(stderr);
        std::_Exit(3);
    }
    writeX87ControlWord(host);
}
