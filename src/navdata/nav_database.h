// The navigation database: tab-separated text files, one per waypoint kind and first letter of
// the ident, searched for an ident to complete a waypoint's position, elevation, frequency and
// region. Nothing is cached; every resolution reads the files afresh.
//
// A resolution streams the data file a block at a time and looks only for the lines that start
// with the ident and a TAB, passing over the others as fast as their bytes can be searched. Of
// such a line, the first bytes its six fields can reach are cut into the fields where they lie in
// the block, count as a candidate at once and are not kept, so that a resolution holds one block,
// the best candidate so far and one line's first bytes, however many lines match and however
// long they are. A line with a field longer than maxValueLength gives no candidate. The search of
// the whole matching lines (searchNavDatabase and the steps after it) gives the same choice from
// lines held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "flightplan/records.h"
#include "text/text_file.h"

// One line found for an ident, with the kind whose file it came from.
struct WaypointMatch {
    int32_t kind = 0;
    std::string line;
};

// How a resolution went.
enum class NavResolution {
    completed, // a line of the database gave the values
    unknown,   // no line did (a missing file, an ident in no line, a kind never completed)
    failed,    // a data file could not be read to its end, or memory ran out: nothing was taken
};

// Completes the waypoint from the best matching line; unless completed, it stays as it was.
NavResolution completeWaypoint(Waypoint& waypoint);
// The waypoint completed from the best matching line, or unchanged.
Waypoint resolveWaypoint(Waypoint waypoint);

// The choice among the candidates of one waypoint: the first of its own region, else the nearest
// by the sum of the latitude and longitude differences (the first of equals).
struct NavChoice {
    bool found = false;
    bool sameRegion = false; // the candidate is of the waypoint's own region: the choice is made
    double least = 10000.0;
    Waypoint best;
};
// The waypoint with the chosen candidate's values (altitude and frequency; for the nearest also
// its position and region); unchanged when there is none. The choice gives its texts away.
void applyNavChoice(Waypoint& waypoint, NavChoice& choice);
// The lines of a data file of the kind that start with the waypoint's ident and a TAB, counted in
// the choice as the stream is read, in blocks of blockSize bytes, until the choice is made or to
// the end of the stream. False when the stream failed before its end.
bool chooseFromNavData(std::istream& data, int32_t kind, const Waypoint& waypoint,
                       NavChoice& choice, size_t blockSize = textBlockSize);
// The files of the waypoint's kind (a search group reads several, kind by kind), counted in the
// choice as they are read, until the choice is made. Kinds never completed are searched too. False
// when a file that opened could not be read to its end. May throw when memory runs out.
bool chooseFromNavDatabase(const Waypoint& waypoint, NavChoice& choice);
// The first headLength bytes (all of a shorter one) of each line that starts with the prefix, in
// stream order, as the streamed search looks at the lines of a data file read in blocks of
// blockSize bytes; the other lines are only passed over. For the tests of the search.
std::vector<std::string> navLineHeads(std::istream& data, const std::string& prefix,
                                      size_t headLength, size_t blockSize = textBlockSize);

// The lines for an ident in the files of a kind (a search group reads several files), whole.
std::vector<WaypointMatch> searchNavDatabase(const std::string& ident, int32_t kind);
// The lines that start with the ident and a TAB, in one data file, in file order, whole.
std::vector<WaypointMatch> searchNavFile(const std::string& folder, const std::string& ident,
                                         int32_t kind);
// "a", "f", "v", "n", "i" for the kinds 0 to 4, "x" for any other.
std::string navKindLetter(int32_t kind);
// A candidate waypoint from each match that holds the six fields, none longer than
// maxValueLength.
std::vector<Waypoint> parseNavCandidates(const std::vector<WaypointMatch>& matches);
// The waypoint with the chosen candidate's values: same region first, else the nearest. picked,
// when given, tells whether a candidate was chosen.
Waypoint pickNavMatch(Waypoint waypoint, const std::vector<WaypointMatch>& matches,
                      bool* picked = nullptr);
