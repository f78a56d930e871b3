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
    const std::string searchTerm = waypoint.ident + "\t";
    // Of a line, only as much as its fields can reach is looked at.
    return readLineStarts(
        data, lineBytesNeeded,
        [&](std::string_view line) {
            if (line.substr(0, searchTerm.size()) == searchTerm) {
                considerLine(choice, waypoint, line, kind);
            }
            return !choice.sameRegion;
        },
        blockSize);
}

NavResolution completeWaypoint(Waypoint& waypoint) {
    // Kinds that are never completed need no file read.
    if (!completedKind(waypoint.kind)) {
        return NavResolution::unknown;
    }
    try {
        NavChoice choice;
        for (const int32_t kind : allNavTypes(waypoint.kind)) {
            // A file that does not open holds nothing; one that fails later gives nothing of it.
            std::ifstream file;
            if (openTextFile(file, navFilePath(navDataFolder, waypoint.ident, kind)) &&
                !chooseFromNavData(file, kind, waypoint, choice)) {
                return NavResolution::failed;
            }
            if (choice.sameRegion) {
                break;
            }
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
