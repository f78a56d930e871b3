// The parts of the host's system seam that the standard library serves on every target.
#include "host_os.h"

#include <chrono>
#include <filesystem>
#include <system_error>

void removeFolderTree(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

uint64_t wallClockMs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
