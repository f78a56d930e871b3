/*
 * Completes a waypoint from the text files of the navigation database. resolveWaypoint turns away
 * kinds that are not completed, then searchNavDatabase collects the raw lines for the ident,
 * parseNavCandidates turns them into candidates and pickNavMatch chooses one. The folder comes
 * from the shared navDataFolder, which must be set before a search. A file that does not open, an
 * unknown ident and lines with too few fields all end the same way, with the waypoint returned as
 * it came.
 */
#include "navdata/nav_database.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/platform.h"
#include "text/text_file.h"
#include "text/text_helpers.h"

namespace {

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

// Both numbers are copied whatever the kind. parseNavCandidates fills only one of them, so the
// other takes the default of a new Waypoint.
void takeValues(Waypoint& waypoint, const Waypoint& candidate) {
    waypoint.altitude = candidate.altitude;
    waypoint.frequency = candidate.frequency;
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

std::vector<WaypointMatch> searchNavFile(const std::string& folder, const std::string& ident,
                                         int32_t kind) {
    std::vector<WaypointMatch> matches;
    // Only the letter in the file name is put in upper case; the search term keeps the ident as
    // given. VOR "LIM" looks in "v.L.dat" for lines starting with "LIM" and a TAB, and the TAB
    // keeps "LIMA" from matching.
    const std::string firstLetter = ident.empty() ? "" : toUpper(ident.substr(0, 1));
    const std::string searchTerm = ident + "\t";
    const std::string fileName = navKindLetter(kind) + "." + firstLetter + ".dat";
    std::ifstream file(nativePath(joinPath(folder, fileName)));
    if (!file) {
        return matches;
    }
    for (std::string& line : readLinesStartingWith(file, searchTerm)) {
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
        // The cut stops at an empty field, so fields 0 to 4 must all be present for the region.
        // Only the first six parts are used: the rest of a long line (a file saved with CR line
        // ends is one line) is never cut.
        const std::vector<std::string> parts = leadingParts(match.line, '\t', 6);
        if (parts.size() < 6) {
            continue;
        }
        Waypoint candidate;
        candidate.ident = parts[0];
        candidate.latitude = parseLeadingDouble(parts[1]);
        candidate.longitude = parseLeadingDouble(parts[2]);
        // Field 3 holds the elevation for an airport and the frequency for the other kinds, which
        // is why each match carries the kind of its file.
        if (match.kind == kindAirport) {
            candidate.altitude = parseLeadingInt(parts[3]);
        } else {
            candidate.frequency = parseLeadingInt(parts[3]);
        }
        candidate.region = parts[5];
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

Waypoint pickNavMatch(Waypoint waypoint, const std::vector<WaypointMatch>& matches, bool* picked) {
    if (picked != nullptr) {
        *picked = false;
    }
    if (!completedKind(waypoint.kind) || matches.empty()) {
        return waypoint;
    }
    const std::vector<Waypoint> candidates = parseNavCandidates(matches);
    for (const Waypoint& candidate : candidates) {
        // The first candidate of the same region wins without a distance check. Only altitude and
        // frequency are taken, so the waypoint keeps its own position.
        if (candidate.region == waypoint.region) {
            takeValues(waypoint, candidate);
            if (picked != nullptr) {
                *picked = true;
            }
            return waypoint;
        }
    }
    // The nearest by the sum of the latitude and longitude differences; the first of equals.
    const Waypoint* best = nullptr;
    // The start value lies above any sum that real coordinates can give (180 + 360 degrees at
    // most), so the first candidate with such a position is accepted.
    double least = 10000.0;
    for (const Waypoint& candidate : candidates) {
        const double distance = std::fabs(candidate.latitude - waypoint.latitude) +
                                std::fabs(candidate.longitude - waypoint.longitude);
        // For a waypoint at 50.0, 8.0, a candidate at 50.5, 8.2 scores 0.7 and beats one at 48.0,
        // 11.0, which scores 5.0.
        if (distance < least) {
            best = &candidate;
            least = distance;
        }
    }
    if (best != nullptr) {
        if (picked != nullptr) {
            *picked = true;
        }
        // Without a region match, the chosen candidate also replaces region and position, so the
        // waypoint then describes one database entry throughout.
        takeValues(waypoint, *best);
        waypoint.region = best->region;
        waypoint.latitude = best->latitude;
        waypoint.longitude = best->longitude;
    }
    return waypoint;
}

Waypoint resolveWaypoint(Waypoint waypoint) {
    bool known = false;
    return resolveWaypoint(std::move(waypoint), known);
}

Waypoint resolveWaypoint(Waypoint waypoint, bool& known) {
    known = false;
    // Kinds that are never completed need no file read.
    if (!completedKind(waypoint.kind)) {
        return waypoint;
    }
    // The waypoint is copied here, not moved: argument order is unspecified, and a move could
    // empty the ident before the search reads it.
    return pickNavMatch(waypoint, searchNavDatabase(waypoint.ident, waypoint.kind), &known);
}
