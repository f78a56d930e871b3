// [SECTION] Data files and their lines
// [SECTION] The choice among the candidates
// [SECTION] Resolution, streamed
// [SECTION] The search of whole lines
#include "navdata/nav_database.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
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

// The first six fields of a line as splitString cuts them, taken as the bytes come: the cut
// stops at an empty field, whose TAB then begins the last part with the rest of the line. Each
// field is held up to maxValueLength bytes; a longer one ends the reading of the line, which
// then gives no candidate, and nothing after the sixth field is looked at.
struct NavLineFields {
    std::array<std::string, 6> parts;
    size_t part = 0;         // the field being read
    bool atPartStart = true; // no byte of it yet
    bool rest = false;       // it takes the rest of the line
    bool done = false;       // six fields read, or one too long
    bool tooLong = false;
};

void startNavLine(NavLineFields& fields) {
    for (std::string& part : fields.parts) {
        part.clear();
    }
    fields.part = 0;
    fields.atPartStart = true;
    fields.rest = false;
    fields.done = false;
    fields.tooLong = false;
}

void takeNavBytes(NavLineFields& fields, const char* bytes, size_t count) {
    for (size_t i = 0; i < count && !fields.done; ++i) {
        const char c = bytes[i];
        if (fields.atPartStart) {
            fields.atPartStart = false;
            fields.rest = c == '\t';
        } else if (!fields.rest && c == '\t') {
            fields.atPartStart = ++fields.part < fields.parts.size();
            fields.done = !fields.atPartStart;
            continue;
        }
        std::string& part = fields.parts[fields.part];
        if (part.size() == maxValueLength) {
            fields.tooLong = true;
            fields.done = true;
            continue;
        }
        part += c;
    }
}

// The candidate of a line whose fields are read; false when it gives none.
bool navCandidate(NavLineFields& fields, int32_t kind, Waypoint& candidate) {
    const size_t count = fields.done ? fields.parts.size() : fields.part + 1;
    if (fields.tooLong || count < fields.parts.size()) {
        return false;
    }
    candidate.ident = std::move(fields.parts[0]);
    candidate.latitude = parseLeadingDouble(fields.parts[1]);
    candidate.longitude = parseLeadingDouble(fields.parts[2]);
    // Field 4 is not read.
    if (kind == kindAirport) {
        candidate.altitude = parseLeadingInt(fields.parts[3]);
    } else {
        candidate.frequency = parseLeadingInt(fields.parts[3]);
    }
    candidate.region = std::move(fields.parts[5]);
    return true;
}

// The candidate of a whole line; false when it gives none.
bool navCandidateOfLine(const WaypointMatch& match, Waypoint& candidate) {
    NavLineFields fields;
    takeNavBytes(fields, match.line.data(), match.line.size());
    return navCandidate(fields, match.kind, candidate);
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

void considerCandidate(NavChoice& choice, const Waypoint& waypoint, Waypoint&& candidate) {
    if (choice.sameRegion) {
        return; // the first candidate of the waypoint's own region is the choice
    }
    if (candidate.region == waypoint.region) {
        choice.best = std::move(candidate);
        choice.found = true;
        choice.sameRegion = true;
        return;
    }
    const double distance = std::fabs(candidate.latitude - waypoint.latitude) +
                            std::fabs(candidate.longitude - waypoint.longitude);
    if (distance < choice.least) {
        choice.best = std::move(candidate);
        choice.found = true;
        choice.least = distance;
    }
}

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
    NavLineFields fields;
    size_t compared = 0; // bytes of the line that matched the search term so far
    bool skipping = false;
    return readLinePieces(
        data,
        [&](const char* bytes, size_t count) {
            if (skipping) {
                return;
            }
            const size_t comparing = std::min(count, searchTerm.size() - compared);
            if (std::memcmp(bytes, searchTerm.data() + compared, comparing) != 0) {
                skipping = true;
                return;
            }
            compared += comparing;
            takeNavBytes(fields, bytes, count);
        },
        [&] {
            Waypoint candidate;
            if (!skipping && compared == searchTerm.size() &&
                navCandidate(fields, kind, candidate)) {
                considerCandidate(choice, waypoint, std::move(candidate));
            }
            startNavLine(fields);
            compared = 0;
            skipping = false;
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
            std::ifstream file(navFilePath(navDataFolder, waypoint.ident, kind));
            // A file that does not open holds nothing; one that fails later gives nothing of it.
            if (file && !chooseFromNavData(file, kind, waypoint, choice)) {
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
    std::ifstream file(navFilePath(folder, ident, kind));
    if (!file) {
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
        Waypoint candidate;
        if (navCandidateOfLine(match, candidate)) {
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

Waypoint pickNavMatch(Waypoint waypoint, const std::vector<WaypointMatch>& matches, bool* picked) {
    NavChoice choice;
    if (completedKind(waypoint.kind)) {
        for (const WaypointMatch& match : matches) {
            Waypoint candidate;
            if (navCandidateOfLine(match, candidate)) {
                considerCandidate(choice, waypoint, std::move(candidate));
            }
        }
    }
    if (picked != nullptr) {
        *picked = choice.found;
    }
    applyNavChoice(waypoint, choice);
    return waypoint;
}
