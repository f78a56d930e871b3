#include "text/text_file.h"

#include <algorithm>

#include "platform/platform.h"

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

bool openTextFile(std::ifstream& file, const std::string& hostPath) {
    file.open(hostPath, std::ios::in | std::ios::binary);
    if (file.is_open() && isFolder(hostPath)) {
        file.close(); // a folder is no file, on any system
    }
    return file.is_open();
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

// Whether the value's bytes are still taken one by one: it is open and not yet full.
bool holdingValue(const LineCapture& line) {
    return line.opened && !line.closed && line.value.size() < line.valueLimit;
}

} // namespace

void captureCleaned(LineCapture& line, const char* bytes, size_t count) {
    size_t pos = 0;
    while (pos < count) {
        // Byte by byte while the line has its first bytes to keep: the leading blanks, the head,
        // and the value up to its limit.
        if (line.length == 0 || line.head.size() < line.headLimit || holdingValue(line)) {
            if (keptByCleanLine(bytes[pos], line.length > 0)) {
                captureByte(line, bytes[pos]);
            }
            ++pos;
            continue;
        }
        // The rest is only counted, up to the byte that opens or closes the value.
        const char awaited = !line.opened ? line.opening : (line.closed ? '\0' : line.closing);
        const char* found = awaited != '\0' ? findByte(bytes + pos, count - pos, awaited) : nullptr;
        const size_t end = found != nullptr ? static_cast<size_t>(found - bytes) : count;
        uint64_t kept = 0;
        for (size_t i = pos; i < end; ++i) {
            kept += keptByCleanLine(bytes[i], true) ? 1 : 0;
        }
        line.length += kept;
        if (line.opened && !line.closed) {
            line.valueLength += kept;
        }
        if (found == nullptr) {
            return;
        }
        captureByte(line, bytes[end]);
        pos = end + 1;
    }
}

CleanedLine capturedLine(const LineCapture& line) {
    CleanedLine cleaned;
    cleaned.head = line.head;
    cleaned.length = line.length;
    cleaned.hasValue = line.opened && (line.closing == '\0' || line.closed);
    cleaned.valueTooLong = cleaned.hasValue && line.valueLength > line.valueLimit;
    cleaned.value = line.value;
    return cleaned;
}

CleanedLine cleanedIntoCapture(LineCapture& line, const char* bytes, size_t count) {
    line.cleaned.clear();
    for (size_t i = 0; i < count; ++i) {
        if (keptByCleanLine(bytes[i], true)) {
            line.cleaned += bytes[i];
        }
    }
    return keptLine(line, line.cleaned.data(), line.cleaned.size());
}
