// The bench target of the platform layer: window timers, the documents folder and the
// simulator-connection calls go to the bench's stand-in system (declared in bench_system_api.h,
// as the Windows headers declare the real calls); files live on the host's file system under the
// folder the bench maps the documents folder onto.
#include "platform/platform.h"

#include <dirent.h>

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

// One code point of a UTF-16 text at i (i moves past a surrogate pair); a lone surrogate gives
// U+FFFD, as the Windows conversion replaces it.
uint32_t codePointAt(const char16_t* text, int length, int& i) {
    const uint32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        ++i;
        return 0x10000 + ((unit - 0xD800) << 10) + (static_cast<uint32_t>(text[i]) - 0xDC00);
    }
    return (unit >= 0xD800 && unit <= 0xDFFF) ? 0xFFFD : unit;
}

int utf8Length(const char16_t* text, int length) {
    // Without surrogates every unit is one code point: a loop the compiler runs on many units at
    // once.
    int count = 0;
    bool surrogates = false;
    for (int i = 0; i < length; ++i) {
        const uint32_t unit = text[i];
        count += 1 + (unit >= 0x80 ? 1 : 0) + (unit >= 0x800 ? 1 : 0);
        surrogates |= unit - 0xD800u < 0x800u;
    }
    if (!surrogates) {
        return count;
    }
    count = 0;
    for (int i = 0; i < length; ++i) {
        const uint32_t code = codePointAt(text, length, i);
        count += code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
    }
    return count;
}

// The UTF-8 bytes into output; the byte count, or -1 when they do not fit.
int writeUtf8(const char16_t* text, int length, char* output, int outputSize) {
    auto* out = reinterpret_cast<unsigned char*>(output);
    const auto* end = out + outputSize;
    for (int i = 0; i < length; ++i) {
        if (text[i] < 0x80) {
            if (out == end) {
                return -1;
            }
            *out++ = static_cast<unsigned char>(text[i]);
            continue;
        }
        const uint32_t code = codePointAt(text, length, i);
        const int bytes = code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (end - out < bytes) {
            return -1;
        }
        if (bytes == 2) {
            *out++ = static_cast<unsigned char>(0xC0 | (code >> 6));
        } else if (bytes == 3) {
            *out++ = static_cast<unsigned char>(0xE0 | (code >> 12));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *out++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
        }
        *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
    }
    return static_cast<int>(out - reinterpret_cast<unsigned char*>(output));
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
    // The folder is read with the system's own calls: the standard library's directory iterator
    // ends the process when an allocation in it fails, where the unit reports a failed load.
    DIR* directory = opendir(hostFolder.c_str());
    if (directory == nullptr) {
        return found;
    }
    try {
        while (const dirent* entry = readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && wildcardMatches(namePattern, name)) {
                std::error_code typeError;
                const bool isDirectory = std::filesystem::is_directory(
                    std::filesystem::path(hostFolder) / name, typeError);
                found.push_back({name, isDirectory});
            }
        }
    } catch (...) {
        closedir(directory);
        throw;
    }
    closedir(directory);
    // The host's directory order is arbitrary; a sorted order keeps the bench deterministic.
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

void visitFiles(const std::string& pattern, const std::function<void(const FoundFile&)>& visit) {
    for (const FoundFile& file : findFiles(pattern)) {
        visit(file);
    }
}

int utf16ToUtf8(const char16_t* text, int length, char* output, int outputSize) {
    if (output == nullptr || outputSize == 0) {
        return utf8Length(text, length);
    }
    // Like the Windows call: 0 when the bytes do not fit the buffer.
    const int count = writeUtf8(text, length, output, outputSize);
    return count < 0 ? 0 : count;
}

std::string nativePath(const std::string& path) {
    return benchNativePath(path);
}

bool isFolder(const std::string& hostPath) {
    std::error_code error;
    return !hostPath.empty() && std::filesystem::is_directory(hostPath, error);
}

bool replaceFile(const std::string& source, const std::string& target) {
    const std::string hostSource = nativePath(source);
    const std::string hostTarget = nativePath(target);
    if (hostSource.empty() || hostTarget.empty()) {
        return false;
    }
    // A POSIX rename replaces a file in one step and refuses to put a file over a folder, as the
    // Windows call does.
    std::error_code error;
    std::filesystem::rename(hostSource, hostTarget, error);
    return !error;
}

// On the bench the host and the tests call the module in their own floating-point state: there
// is no simulator state to replace.
CallerFpState enterModuleFpState() {
    return 0;
}

void leaveModuleFpState(CallerFpState) {}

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
