#include "host_os.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

std::string executableFolder() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "";
    }
    return self.parent_path().string();
}

std::string makeTemporaryFolder(const std::string& namePrefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) {
        base = "/tmp";
    }
    std::string pattern = (base / (namePrefix + "XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so it needs a writable copy with its own
    // terminating null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        return "";
    }
    return buffer.data();
}

void useBinaryStandardStreams() {}

// The bench's gauge computes in SSE registers: the caller's state does not reach it.
uint32_t enterSimulatorFpState() {
    return 0;
}

void leaveSimulatorFpState(uint32_t) {}
