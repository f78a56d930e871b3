// The bench target of the platform layer: window timers, the documents folder and the
// simulator-connection calls go to the bench's stand-in system (declared in bench_system_api.h,
// as the Windows headers declare the real calls); files live on the host's file system under the
// folder the bench maps the documents folder onto.
#include "platform/platform.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/bench_system_api.h"

namespace {

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Wildcard match as the Windows file search does it for '*' and '?', letter case ignored.
bool wildcardMatches(const std::string& pattern, const std::string& name) {
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            starName = n;
        } else if (starAt != std::string::npos) {
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

WindowHandle findWindowByClass(const char* className) {
    return benchFindWindow(className);
}

void setWindowTimer(WindowHandle window, uintptr_t timerId, uint32_t periodMs,
                    TimerProcedure procedure) {
    benchSetTimer(window, timerId, periodMs, procedure);
}

void killWindowTimer(WindowHandle window, uintptr_t timerId) {
    benchKillTimer(window, timerId);
}

bool getDocumentsFolder(std::string& path) {
    return benchDocumentsFolder(path);
}

bool pathAttributesKnown(const std::string& path) {
    const std::string host = nativePath(path);
    std::error_code error;
    return !host.empty() && std::filesystem::exists(host, error);
}

void createFolder(const std::string& path) {
    const std::string host = nativePath(path);
    if (host.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directory(host, error);
}

std::vector<FoundFile> findFiles(const std::string& pattern) {
    std::vector<FoundFile> found;
    const size_t slash = pattern.find_last_of('\\');
    const std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash);
    const std::string namePattern =
        slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string hostFolder = folder.empty() ? "." : nativePath(folder);
    if (hostFolder.empty()) {
        return found;
    }
    std::error_code error;
    std::filesystem::directory_iterator it(hostFolder, error);
    if (error) {
        return found;
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (wildcardMatches(namePattern, name)) {
            std::error_code typeError;
            found.push_back({name, entry.is_directory(typeError)});
        }
    }
    // The host's directory order is arbitrary; a sorted order keeps the bench deterministic.
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

int utf16ToUtf8(const char16_t* text, int length, char* output, int outputSize) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code =
                0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD; // a lone surrogate, as the Windows conversion replaces it
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    const int count = static_cast<int>(bytes.size());
    if (output == nullptr || outputSize == 0) {
        return count;
    }
    if (outputSize < count) {
        return 0;
    }
    std::copy(bytes.begin(), bytes.end(), output);
    return count;
}

std::string nativePath(const std::string& path) {
    return benchNativePath(path);
}

int32_t simConnectOpen(SimConnectHandle* handle, const char* name, WindowHandle, uint32_t, void*,
                       uint32_t) {
    static int connectionToken = 0;
    benchSimConnectOpen(name == nullptr ? "" : name);
    if (handle != nullptr) {
        *handle = &connectionToken;
    }
    return 0;
}

int32_t simConnectClose(SimConnectHandle) {
    benchSimConnectClose();
    return 0;
}

int32_t simConnectFlightPlanLoad(SimConnectHandle, const char* path) {
    benchSimConnectFlightPlanLoad(path == nullptr ? "" : path);
    return 0;
}
