#include "text/text_file.h"

#include <algorithm>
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
    // Each byte is looked at once. The line being read is compared with the prefix as its bytes
    // come in: once it differs, the rest of the line is skipped; once the whole prefix has
    // matched, the line is gathered. Only matching lines are ever held, however long any line is
    // and wherever the blocks cut it.
    enum class State { comparing, taking, skipping };
    std::vector<std::string> lines;
    State state = State::comparing;
    size_t compared = 0;  // bytes of the line that matched the prefix so far
    bool started = false; // whether the line has any byte yet
    std::string line;     // the line gathered, while taking
    const auto compare = [&](const char* bytes, size_t length) {
        const size_t count = std::min(length, prefix.size() - compared);
        if (std::memcmp(bytes, prefix.data() + compared, count) != 0) {
            state = State::skipping;
            return;
        }
        compared += count;
        if (compared == prefix.size()) {
            line.assign(prefix);
            line.append(bytes + count, length - count);
            state = State::taking;
        }
    };
    std::vector<char> buffer(blockSize > 0 ? blockSize : 1);
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        const char* data = buffer.data();
        size_t pos = 0;
        while (pos < got) {
            const void* lineFeed = std::memchr(data + pos, '\n', got - pos);
            const size_t end = lineFeed != nullptr
                                   ? static_cast<size_t>(static_cast<const char*>(lineFeed) - data)
                                   : got;
            started = started || end > pos;
            if (state == State::comparing) {
                compare(data + pos, end - pos);
            } else if (state == State::taking) {
                line.append(data + pos, end - pos);
            }
            if (lineFeed == nullptr) {
                break; // the line goes on in the next block
            }
            if (state == State::taking) {
                // The CR of a CR LF pair belongs to the line end. When that CR was the last byte
                // of the prefix, the line without it is shorter than the prefix: no match.
                if (line.empty() || line.back() != '\r') {
                    lines.push_back(std::move(line));
                } else if (line.size() > prefix.size()) {
                    line.pop_back();
                    lines.push_back(std::move(line));
                }
            }
            line.clear();
            state = State::comparing;
            compared = 0;
            started = false;
            pos = end + 1;
        }
    }
    // A last line without a line feed counts as a line, and a CR at its end stays.
    if (started && state == State::taking) {
        lines.push_back(std::move(line));
    }
    return lines;
}
