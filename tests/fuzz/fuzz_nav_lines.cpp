// Arbitrary bytes as navigation-database matches. The first line gives the waypoint
// (kind TAB ident TAB region TAB latitude TAB longitude), a block size (TAB 1 to 64) and a head
// length (TAB 0 to 64); every further line is one match, its first character the kind of the file
// it came from ('0' is 0, '1' is 1, ...) and the rest its line. The matches go through
// parseNavCandidates and pickNavMatch, their first six fields cut as the whole split cuts them.
// The bytes after the first line are also searched as a data file for the waypoint's ident: the
// block reader of the search, reading blocks of that size, must cut exactly the lines that the
// line reader cuts, and its matches go through pickNavMatch too; the streamed search, in blocks
// of that size, must see the first bytes of exactly those lines (of the head length), and the
// choice it makes as the bytes stream by is the one pickNavMatch makes of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "flightplan/records.h"
#include "navdata/nav_database.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

constexpr size_t maxMatches = 256;

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool completedKind(int32_t kind) {
    return kind == kindAirport || kind == kindVor || kind == kindNdb;
}

Waypoint waypointFrom(const std::string& line) {
    const std::vector<std::string> parts = splitString(line, '\t');
    const auto part = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    Waypoint w;
    w.kind = parseLeadingInt(part(0));
    w.ident = part(1);
    w.region = part(2);
    w.latitude = parseLeadingDouble(part(3));
    w.longitude = parseLeadingDouble(part(4));
    w.airway = "UN601";
    w.phase = phaseCruise;
    w.speed = 250;
    w.altitude = 1234.0;
    w.frequency = 77;
    return w;
}

// Field 5 of the first line: the reader's block size, 1 to 64 bytes (16 when absent).
size_t blockSizeFrom(const std::string& line) {
    const std::vector<std::string> parts = splitString(line, '\t');
    const int32_t size = parts.size() > 5 ? parseLeadingInt(parts[5]) : 16;
    return static_cast<size_t>(size >= 1 && size <= 64 ? size : 16);
}

// Field 6 of the first line: the head length of the streamed search's check, 0 to 64 bytes (16
// when absent).
size_t headLengthFrom(const std::string& line) {
    const std::vector<std::string> parts = splitString(line, '\t');
    const int32_t length = parts.size() > 6 ? parseLeadingInt(parts[6]) : 16;
    return static_cast<size_t>(length >= 0 && length <= 64 ? length : 16);
}

// The lines of the text that start with the prefix, as the line reader gives them.
std::vector<std::string> linesByLineReader(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    std::string line;
    while (readTextLine(in, line)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The first parts alone, as the candidates are cut, are the first parts of the whole split.
void checkLeadingParts(const std::vector<WaypointMatch>& matches) {
    for (const WaypointMatch& match : matches) {
        const std::vector<std::string> all = splitString(match.line, '\t');
        const std::vector<std::string> first = leadingParts(match.line, '\t', 6);
        if (first !=
            std::vector<std::string>(all.begin(), all.begin() + std::min<size_t>(all.size(), 6))) {
            __builtin_trap();
        }
    }
}

void checkPick(const Waypoint& w, const std::vector<WaypointMatch>& matches) {
    checkLeadingParts(matches);
    const std::vector<Waypoint> candidates = parseNavCandidates(matches);
    if (candidates.size() > matches.size()) {
        __builtin_trap();
    }
    const Waypoint picked = pickNavMatch(w, matches);
    // Only position, altitude, frequency and region may change.
    if (picked.ident != w.ident || picked.kind != w.kind || picked.airway != w.airway ||
        picked.phase != w.phase || picked.speed != w.speed) {
        __builtin_trap();
    }
    const bool unchanged = sameBits(picked.latitude, w.latitude) &&
                           sameBits(picked.longitude, w.longitude) &&
                           sameBits(picked.altitude, w.altitude) &&
                           picked.frequency == w.frequency && picked.region == w.region;
    if ((!completedKind(w.kind) || candidates.empty()) && !unchanged) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t firstEnd = input.find('\n');
    const std::string first = input.substr(0, firstEnd);
    const Waypoint w = waypointFrom(first);
    const size_t blockSize = blockSizeFrom(first);
    const std::string rest = firstEnd == std::string::npos ? "" : input.substr(firstEnd + 1);

    std::vector<WaypointMatch> matches;
    for (size_t begin = 0; begin < rest.size() && matches.size() < maxMatches;) {
        const size_t end = std::min(rest.find('\n', begin), rest.size());
        WaypointMatch match;
        if (end > begin) {
            match.kind = static_cast<unsigned char>(rest[begin]) - '0';
            match.line = rest.substr(begin + 1, end - begin - 1);
        }
        matches.push_back(match);
        begin = end + 1;
    }
    checkPick(w, matches);

    // The same bytes as a data file searched for the ident, read in small blocks so that lines
    // cross block boundaries.
    const std::string prefix = w.ident + "\t";
    std::istringstream in(rest);
    const std::vector<std::string> found = readLinesStartingWith(in, prefix, blockSize);
    if (found != linesByLineReader(rest, prefix)) {
        __builtin_trap();
    }
    const size_t headLength = headLengthFrom(first);
    std::istringstream searched(rest);
    const std::vector<std::string> heads = navLineHeads(searched, prefix, headLength, blockSize);
    if (heads.size() != found.size()) {
        __builtin_trap();
    }
    for (size_t i = 0; i < heads.size(); ++i) {
        if (heads[i] != std::string_view(found[i]).substr(0, headLength)) {
            __builtin_trap();
        }
    }
    std::vector<WaypointMatch> fileMatches;
    for (const std::string& line : found) {
        if (fileMatches.size() == maxMatches) {
            break;
        }
        fileMatches.push_back({w.kind, line});
    }
    checkPick(w, fileMatches);
    if (found.size() <= maxMatches) {
        std::istringstream data(rest);
        NavChoice choice;
        if (!chooseFromNavData(data, w.kind, w, choice, blockSize)) {
            __builtin_trap();
        }
        Waypoint streamed = w;
        if (completedKind(w.kind)) {
            applyNavChoice(streamed, choice);
        }
        const Waypoint picked = pickNavMatch(w, fileMatches);
        if (!sameBits(streamed.latitude, picked.latitude) ||
            !sameBits(streamed.longitude, picked.longitude) ||
            !sameBits(streamed.altitude, picked.altitude) ||
            streamed.frequency != picked.frequency || streamed.region != picked.region) {
            __builtin_trap();
        }
    }
    return 0;
}
