#include "text/text_file.h"

#include <algorithm>

bool readTextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) {
        return false;
    }
    // Only a line that ended at a line feed had a CR LF pair; a CR at the very end of the file
    // stays, as the Windows text mode leaves it.
    if (!in.eof() && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::vector<std::string> readLinesStartingWith(std::istream& in, const std::string& prefix,
                                               size_t blockSize) {
    // The line being read is compared with the prefix as its pieces come in: once it differs,
    // the rest of the line is skipped; once the whole prefix has matched, the line is gathered.
    // Only matching lines are ever held, however long any line is.
    std::vector<std::string> lines;
    std::string line;
    size_t compared = 0; // bytes of the line that matched the prefix so far
    bool skipping = false;
    readLinePieces(
        in,
        [&](const char* bytes, size_t count) {
            if (skipping) {
                return;
            }
            const size_t comparing = std::min(count, prefix.size() - compared);
            if (std::memcmp(bytes, prefix.data() + compared, comparing) != 0) {
                skipping = true;
                line.clear();
                return;
            }
            compared += comparing;
            line.append(bytes, count);
        },
        [&] {
            if (!skipping && compared == prefix.size()) {
                lines.push_back(std::move(line));
            }
            line.clear();
            compared = 0;
            skipping = false;
            return true;
        },
        blockSize);
    return lines;
}

void startLine(LineCapture& line) {
    line.head.clear();
    line.length = 0;
    line.opened = false;
    line.closed = false;
    line.value.clear();
    line.valueLength = 0;
}

namespace {

void captureByte(LineCapture& line, char c) {
    if (line.head.size() < line.headLimit) {
        line.head += c;
    }
    ++line.length;
    if (!line.opened) {
        line.opened = line.opening != '\0' && c == line.opening;
        return;
    }
    if (line.closed) {
        return;
    }
    if (line.closing != '\0' && c == line.closing) {
        line.closed = true;
        return;
    }
    if (line.value.size() < line.valueLimit) {
        line.value += c;
    }
    ++line.valueLength;
}

} // namespace

void captureCleaned(LineCapture& line, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (keptByCleanLine(bytes[i], line.length > 0)) {
            captureByte(line, bytes[i]);
        }
    }
}

void captureBytes(LineCapture& line, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        captureByte(line, bytes[i]);
    }
}

bool hasValue(const LineCapture& line) {
    return line.opened && (line.closing == '\0' || line.closed);
}

bool valueTooLong(const LineCapture& line) {
    return hasValue(line) && line.valueLength > line.valueLimit;
}

bool headStartsWithLower(const LineCapture& line, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= line.head.size()) {
            return false;
        }
        const char c = line.head[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}
