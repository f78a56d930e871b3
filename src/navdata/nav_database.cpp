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

// The first six fields of a line as splitString cuts them, taken as the bytes come: the cut
// stops at an empty field, whose TAB then begins the last part with the rest of the line. The
// fields are held one after the other, each up to maxValueLength bytes; a longer one ends the
// reading of the line, which then gives no candidate, and nothing after the sixth field is
// looked at.
struct NavLineFields {
    std::string bytes;              // the fields read so far
    std::array<size_t, 7> starts{}; // where field k begins in bytes; starts[k + 1] where it ends
    size_t part = 0;                // the field being read
    bool atPartStart = true;        // no byte of it yet
    bool rest = false;              // it takes the rest of the line
    bool done = false;              // six fields read, or one too long
    bool tooLong = false;
};

void startNavLine(NavLineFields& fields) {
    fields.bytes.clear();
    fields.starts = {};
    fields.part = 0;
    fields.atPartStart = true;
    fields.rest = false;
    fields.done = false;
    fields.tooLong = false;
}

// Bytes of the field being read; false when they make it too long.
bool appendField(NavLineFields& fields, const char* bytes, size_t count) {
    if (fields.bytes.size() - fields.starts[fields.part] + count > maxValueLength) {
        fields.tooLong = true;
        fields.done = true;
        return false;
    }
    fields.bytes.append(bytes, count);
    return true;
}

void takeNavBytes(NavLineFields& fields, const char* bytes, size_t count) {
    size_t pos = 0;
    while (pos < count && !fields.done) {
        if (fields.atPartStart) {
            // The field's first byte; a TAB here begins the rest of the line.
            fields.atPartStart = false;
            fields.rest = bytes[pos] == '\t';
            if (!appendField(fields, bytes + pos, 1)) {
                return;
            }
            ++pos;
            continue;
        }
        if (fields.rest) {
            appendField(fields, bytes + pos, count - pos);
            return;
        }
        const void* tab = std::memchr(bytes + pos, '\t', count - pos);
        const size_t end =
            tab != nullptr ? static_cast<size_t>(static_cast<const char*>(tab) - bytes) : count;
        if (!appendField(fields, bytes + pos, end - pos) || tab == nullptr) {
            return;
        }
        // The TAB ends the field.
        ++fields.part;
        fields.starts[fields.part] = fields.bytes.size();
        fields.atPartStart = fields.part < 6;
        fields.done = !fields.atPartStart;
        pos = end + 1;
    }
}

// Whether the line read gives a candidate: all six fields, none too long.
bool givesCandidate(const NavLineFields& fields) {
    return !fields.tooLong && (fields.done || fields.part == 5);
}

std::string_view field(const NavLineFields& fields, size_t k) {
    const size_t end = k + 1 <= fields.part ? fields.starts[k + 1] : fields.bytes.size();
    return std::string_view(fields.bytes).substr(fields.starts[k], end - fields.starts[k]);
}

// The candidate's values of a line that gives one: field 0 the ident, 1 and 2 the position,
// 3 the elevation of an airport or the frequency of a navaid, 5 the region; field 4 is not read.
void takeCandidate(Waypoint& candidate, const NavLineFields& fields, int32_t kind) {
    candidate.ident.assign(field(fields, 0));
    candidate.latitude = parseLeadingDouble(field(fields, 1));
    candidate.longitude = parseLeadingDouble(field(fields, 2));
    candidate.altitude = kind == kindAirport ? parseLeadingInt(field(fields, 3)) : 0;
    candidate.frequency = kind == kindAirport ? 0 : parseLeadingInt(field(fields, 3));
    candidate.region.assign(field(fields, 5));
}

// The line counted in the choice for the waypoint, when it gives a candidate. Only the first
// candidate of the waypoint's region, or a nearer one than the best so far, is taken whole.
void considerLine(NavChoice& choice, const Waypoint& waypoint, const NavLineFields& fields,
                  int32_t kind) {
    if (choice.sameRegion || !givesCandidate(fields)) {
        return; // the first candidate of the waypoint's own region is the choice
    }
    if (field(fields, 5) == waypoint.region) {
        takeCandidate(choice.best, fields, kind);
        choice.found = true;
        choice.sameRegion = true;
        return;
    }
    const double distance = std::fabs(parseLeadingDouble(field(fields, 1)) - waypoint.latitude) +
                            std::fabs(parseLeadingDouble(field(fields, 2)) - waypoint.longitude);
    if (distance < choice.least) {
        takeCandidate(choice.best, fields, kind);
        choice.found = true;
        choice.least = distance;
    }
}

// The fields of a whole line.
NavLineFields navLineFields(const std::string& line) {
    NavLineFields fields;
    takeNavBytes(fields, line.data(), line.size());
    return fields;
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
            if (!skipping && compared == searchTerm.size()) {
                considerLine(choice, waypoint, fields, kind);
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
        const NavLineFields fields = navLineFields(match.line);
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
            considerLine(choice, waypoint, navLineFields(match.line), match.kind);
        }
    }
    if (picked != nullptr) {
        *picked = choice.found;
    }
    applyNavChoice(waypoint, choice);
    return waypoint;
}
