#include "text/text_file.h"

#include <cstring>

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
    std::vector<std::string> lines;
    const auto take = [&](const char* begin, size_t length) {
        if (length >= prefix.size() && std::memcmp(begin, prefix.data(), prefix.size()) == 0) {
            lines.emplace_back(begin, length);
        }
    };
    // An unfinished line at the end of a block is moved to the front of the buffer and completed
    // by the next block; a line longer than the buffer makes the buffer grow.
    std::vector<char> buffer(blockSize > 0 ? blockSize : 1);
    size_t kept = 0;
    for (;;) {
        if (kept == buffer.size()) {
            buffer.resize(buffer.size() * 2);
        }
        in.read(buffer.data() + kept, static_cast<std::streamsize>(buffer.size() - kept));
        const size_t got = static_cast<size_t>(in.gcount());
        const size_t end = kept + got;
        const char* data = buffer.data();
        size_t pos = 0;
        while (const void* lineFeed = std::memchr(data + pos, '\n', end - pos)) {
            const size_t lineEnd = static_cast<size_t>(static_cast<const char*>(lineFeed) - data);
            size_t length = lineEnd - pos;
            // The CR of a CR LF pair belongs to the line end.
            if (length > 0 && data[lineEnd - 1] == '\r') {
                --length;
            }
            take(data + pos, length);
            pos = lineEnd + 1;
        }
        if (got == 0) {
            // A last line without a line feed counts as a line, and a CR at its end stays.
            if (pos < end) {
                take(data + pos, end - pos);
            }
            return lines;
        }
        kept = end - pos;
        std::memmove(buffer.data(), data + pos, kept);
    }
}
