// [SECTION] Data files and their lines
// [SECTION] The choice among the candidates
// [SECTION] Resolution, streamed
// [SECTION] The search of whole lines
#include "navdata/nav_database.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

// [SECTION] Data files and their lines ----------------------------------------------------------

// The kinds a search reads, in this order.
std::vector<int32_t> allNavTypes(int32_t kind) {
    if (kind == kindAny) {
        return {kindAirport, kindIntersection, kindVor, kindNdb, kindIls};
    }
    if (kind == kindRadNav) {
        return {kindVor, kindNdb, kindIls};
    }
    return {kind};
}

// Intersections and ILS entries can be searched for, but a waypoint of those kinds is never
// changed by pickNavMatch or resolveWaypoint.
bool completedKind(int32_t kind) {
    return kind == kindAirport || kind == kindVor || kind == kindNdb;
}

std::string navFilePath(const std::string& folder, const std::string& ident, int32_t kind) {
    const std::string firstLetter = ident.empty() ? "" : toUpper(ident.substr(0, 1));
    return nativePath(joinPath(folder, navKindLetter(kind) + "." + firstLetter + ".dat"));
}

// The first six fields of a line as splitString cuts them: the cut stops at an empty field,
// whose TAB then begins the last part with the rest of the line. A field longer than
// maxValueLength ends the cut: the line then gives no candidate. Nothing after the sixth field,
// or after a field too long, is looked at, so the first lineBytesNeeded bytes of a line tell
// all there is.
struct NavFields {
    std::array<std::string_view, 6> parts;
    size_t count = 0;
    bool tooLong = false;
};

constexpr size_t lineBytesNeeded = 6 * (maxValueLength + 1);

NavFields cutNavFields(std::string_view line) {
    NavFields fields;
    size_t start = 0;
    for (size_t k = 0; k < fields.parts.size(); ++k) {
        const char* found = start < line.size() && line[start] != '\t'
                                ? findByte(line.data() + start, line.size() - start, '\t')
                                : nullptr;
        const size_t tab =
            found != nullptr ? static_cast<size_t>(found - line.data()) : std::string_view::npos;
        // The last part: no TAB after it, or the rest of the line after an empty field.
        fields.parts[k] = tab == std::string_view::npos ? line.substr(std::min(start, line.size()))
                                                        : line.substr(start, tab - start);
        fields.count = k + 1;
        if (fields.parts[k].size() > maxValueLength) {
            fields.tooLong = true;
            return fields;
        }
        if (tab == std::string_view::npos) {
            return fields;
        }
        start = tab + 1;
    }
    return fields;
}

// Whether the fields give a candidate: all six, none too long.
bool givesCandidate(const NavFields& fields) {
    return !fields.tooLong && fields.count == fields.parts.size();
}

// The candidate's values of a line that gives one: field 0 the ident, 1 and 2 the position,
// 3 the elevation of an airport or the frequency of a navaid, 5 the region; field 4 is not read.
void takeCandidate(Waypoint& candidate, const NavFields& fields, int32_t kind) {
    candidate.ident.assign(fields.parts[0]);
    candidate.latitude = parseLeadingDouble(fields.parts[1]);
    candidate.longitude = parseLeadingDouble(fields.parts[2]);
    candidate.altitude = kind == kindAirport ? parseLeadingInt(fields.parts[3]) : 0;
    candidate.frequency = kind == kindAirport ? 0 : parseLeadingInt(fields.parts[3]);
    candidate.region.assign(fields.parts[5]);
}

// The first LF at or after from, and before limit, that the prefix follows; limit when there is
// none. The prefix's bytes after each LF before limit must lie in the buffer. Runs of 32 bytes in
// which no LF is followed by the prefix's first two bytes are passed over whole, and few are not:
// a file holds the idents of one first letter, and their second letters tell most lines apart.
// A run's test is the smallest, over its positions, of the three bytes' XOR with LF and the two
// ORed together, which is 0 only where all three agree: the compiler makes it in a few vector
// steps.
size_t findPrefixedLine(const char* data, size_t from, size_t limit, std::string_view prefix) {
    constexpr size_t run = 32;
    size_t i = from;
    while (i < limit) {
        if (prefix.size() >= 2 && limit - i >= run) {
            unsigned char smallest = 0xFF;
            for (size_t k = 0; k < run; ++k) {
                const auto difference = static_cast<unsigned char>((data[i + k] ^ '\n') |
                                                                   (data[i + k + 1] ^ prefix[0]) |
                                                                   (data[i + k + 2] ^ prefix[1]));
                smallest = std::min(smallest, difference);
            }
            if (smallest != 0) {
                i += run;
                continue;
            }
        }
        for (const size_t end = std::min(limit, i + run); i < end; ++i) {
            if (data[i] == '\n' && std::memcmp(data + i + 1, prefix.data(), prefix.size()) == 0) {
                return i;
            }
        }
    }
    return limit;
}

// The search of a data file, a block at a time: only the lines that begin with the prefix are
// looked for, each after its LF, so that reading a file costs little more than reading its bytes
// however its other lines are made. Of such a line, onLine(head) gets the first headLength bytes,
// or all of a shorter one, where they lie in the buffer; it returns false to stop the reading
// there. The lines are cut as readLinePieces cuts them: a line ends at a LF, the CR of a CR LF
// pair belongs to the line end, and a last line without a LF counts as a line. The buffer holds
// one block and one head, however long the lines are. False when the stream failed before its
// end.
template <typename OnLine>
bool scanLineHeads(std::istream& in, std::string_view prefix, size_t headLength, OnLine&& onLine,
                   size_t blockSize) {
    const size_t block = std::max<size_t>(blockSize, 1);
    // The front holds what goes on past a block: the first bytes of a line that begins with the
    // prefix (at most its head), or the last bytes, which may still begin one.
    const auto buffer =
        std::make_unique_for_overwrite<char[]>(std::max(headLength, prefix.size()) + 1 + block);
    char* const data = buffer.get();
    data[0] = '\n'; // the first line begins as every other one does, after a LF
    size_t filled = 1;
    size_t from = 0;       // the first byte that may be the LF before a line of the prefix
    bool inLine = false;   // such a line goes on past the block: its first bytes are at the front
    bool headOnly = false; // and it is longer than its head, which alone is kept
    size_t searched = 0;   // the bytes of it at the front hold no LF
    // The line from start to its LF at end.
    const auto handOver = [&](size_t start, size_t end) {
        const bool endsInCr = end > start && data[end - 1] == '\r';
        return onLine(
            std::string_view(data + start, std::min(end - start - (endsInCr ? 1 : 0), headLength)));
    };
    for (;;) {
        in.read(data + filled, static_cast<std::streamsize>(block));
        const size_t got = static_cast<size_t>(in.gcount());
        if (got == 0) {
            break;
        }
        filled += got;
        if (inLine) {
            const char* lineFeed = findByte(data + searched, filled - searched, '\n');
            if (lineFeed == nullptr) {
                // Once it holds more than its head, a CR LF at its end leaves the head as it is.
                headOnly = headOnly || filled > headLength;
                filled = headOnly ? headLength : filled;
                searched = filled;
                continue;
            }
            const size_t end = static_cast<size_t>(lineFeed - data);
            if (!(headOnly ? onLine(std::string_view(data, headLength)) : handOver(0, end))) {
                return true;
            }
            inLine = false;
            headOnly = false;
            from = end;
        }
        while (filled >= from + prefix.size() + 1) {
            const size_t limit = filled - prefix.size();
            from = findPrefixedLine(data, from, limit, prefix);
            if (from == limit) {
                break;
            }
            const size_t start = from + 1;
            const char* lineFeed = findByte(data + start, filled - start, '\n');
            if (lineFeed == nullptr) {
                const size_t partial = filled - start;
                headOnly = partial > headLength;
                filled = headOnly ? headLength : partial;
                std::memmove(data, data + start, filled);
                searched = filled;
                inLine = true;
                break;
            }
            if (!handOver(start, static_cast<size_t>(lineFeed - data))) {
                return true;
            }
            from = static_cast<size_t>(lineFeed - data);
        }
        if (!inLine) {
            std::memmove(data, data + from, filled - from);
            filled -= from;
            from = 0;
        }
    }
    if (in.bad()) {
        return false;
    }
    // The last line, without a LF: a CR at its end stays. Bytes left after the last LF that
    // cannot hold the prefix begin no line of it.
    if (inLine) {
        onLine(std::string_view(data, headOnly ? headLength : std::min(filled, headLength)));
    }
    return true;
}

// The line counted in the choice for the waypoint, when it gives a candidate. Only the first
// candidate of the waypoint's region, or a nearer one than the best so far, is taken whole.
void considerLine(NavChoice& choice, const Waypoint& waypoint, std::string_view line,
                  int32_t kind) {
    if (choice.sameRegion) {
        return; // the first candidate of the waypoint's own region is the choice
    }
    const NavFields fields = cutNavFields(line);
    if (!givesCandidate(fields)) {
        return;
    }
    if (fields.parts[5] == waypoint.region) {
        takeCandidate(choice.best, fields, kind);
        choice.found = true;
        choice.sameRegion = true;
        return;
    }
    const double distance = std::fabs(parseLeadingDouble(fields.parts[1]) - waypoint.latitude) +
                            std::fabs(parseLeadingDouble(fields.parts[2]) - waypoint.longitude);
    if (distance < choice.least) {
        takeCandidate(choice.best, fields, kind);
        choice.found = true;
        choice.least = distance;
    }
}

} // namespace

std::string navKindLetter(int32_t kind) {
    switch (kind) {
    case kindAirport:
        return "a";
    case kindIntersection:
        return "f";
    case kindVor:
        return "v";
    case kindNdb:
        return "n";
    case kindIls:
        return "i";
    default:
        return "x";
    }
}

// [SECTION] The choice among the candidates -----------------------------------------------------

void applyNavChoice(Waypoint& waypoint, NavChoice& choice) {
    if (!choice.found) {
        return;
    }
    waypoint.altitude = choice.best.altitude;
    waypoint.frequency = choice.best.frequency;
    // The waypoint of the candidate's own region keeps its position and region.
    if (!choice.sameRegion) {
        waypoint.region = std::move(choice.best.region);
        waypoint.latitude = choice.best.latitude;
        waypoint.longitude = choice.best.longitude;
    }
}

// [SECTION] Resolution, streamed ----------------------------------------------------------------

bool chooseFromNavData(std::istream& data, int32_t kind, const Waypoint& waypoint,
                       NavChoice& choice, size_t blockSize) {
    // Of a line, only as much as its fields can reach is looked at.
    return scanLineHeads(
        data, waypoint.ident + "\t", lineBytesNeeded,
        [&](std::string_view head) {
            considerLine(choice, waypoint, head, kind);
            return !choice.sameRegion;
        },
        blockSize);
}

std::vector<std::string> navLineHeads(std::istream& data, const std::string& prefix,
                                      size_t headLength, size_t blockSize) {
    std::vector<std::string> heads;
    scanLineHeads(
        data, prefix, headLength,
        [&](std::string_view head) {
            heads.emplace_back(head);
            return true;
        },
        blockSize);
    return heads;
}

bool chooseFromNavDatabase(const Waypoint& waypoint, NavChoice& choice) {
    for (const int32_t kind : allNavTypes(waypoint.kind)) {
        // A file that does not open holds nothing; one that fails later gives nothing of it.
        std::ifstream file;
        if (openTextFile(file, navFilePath(navDataFolder, waypoint.ident, kind)) &&
            !chooseFromNavData(file, kind, waypoint, choice)) {
            return false;
        }
        if (choice.sameRegion) {
            break;
        }
    }
    return true;
}

NavResolution completeWaypoint(Waypoint& waypoint) {
    // Kinds that are never completed need no file read.
    if (!completedKind(waypoint.kind)) {
        return NavResolution::unknown;
    }
    try {
        NavChoice choice;
        if (!chooseFromNavDatabase(waypoint, choice)) {
            return NavResolution::failed;
        }
        if (!choice.found) {
            return NavResolution::unknown;
        }
        applyNavChoice(waypoint, choice);
        return NavResolution::completed;
    } catch (const std::exception&) {
        return NavResolution::failed; // out of memory: the waypoint is as it was
    }
}

Waypoint resolveWaypoint(Waypoint waypoint) {
    completeWaypoint(waypoint);
    return waypoint;
}

// [SECTION] The search of whole lines -----------------------------------------------------------

std::vector<WaypointMatch> searchNavFile(const std::string& folder, const std::string& ident,
                                         int32_t kind) {
    std::vector<WaypointMatch> matches;
    std::ifstream file;
    if (!openTextFile(file, navFilePath(folder, ident, kind))) {
        return matches;
    }
    for (std::string& line : readLinesStartingWith(file, ident + "\t")) {
        matches.push_back({kind, std::move(line)});
    }
    return matches;
}

std::vector<WaypointMatch> searchNavDatabase(const std::string& ident, int32_t kind) {
    std::vector<WaypointMatch> matches;
    // Matches are appended kind by kind, so a group search lists them in the order of allNavTypes,
    // and in file order within a kind.
    for (int32_t searched : allNavTypes(kind)) {
        std::vector<WaypointMatch> found = searchNavFile(navDataFolder, ident, searched);
        matches.insert(matches.end(), std::make_move_iterator(found.begin()),
                       std::make_move_iterator(found.end()));
    }
    return matches;
}

std::vector<Waypoint> parseNavCandidates(const std::vector<WaypointMatch>& matches) {
    std::vector<Waypoint> candidates;
    for (const WaypointMatch& match : matches) {
        const NavFields fields = cutNavFields(match.line);
        if (givesCandidate(fields)) {
            Waypoint candidate;
            takeCandidate(candidate, fields, match.kind);
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

Waypoint pickNavMatch(Waypoint waypoint, const std::vector<WaypointMatch>& matches, bool* picked) {
    NavChoice choice;
    if (completedKind(waypoint.kind)) {
        for (const WaypointMatch& match : matches) {
            considerLine(choice, waypoint, match.line, match.kind);
        }
    }
    if (picked != nullptr) {
        *picked = choice.found;
    }
    applyNavChoice(waypoint, choice);
    return waypoint;
}
