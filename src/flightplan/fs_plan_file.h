// The simulator's own flight-plan files (*.PLN in the simulator's documents folder): the list of
// their names for the LOAD FS F-PLN page, and the reader that takes one into the loaded plan.
//
// The reader does not parse XML. It works on cleaned text lines and knows each element by the
// lower-cased start of its line, so indentation and the letter case of tags do not matter, while
// an element must begin its own line. Of the values it takes, the five standard XML entities are
// turned back into their characters, so a name the writer escaped reads back as it was.
//
// A file is read as it streams by, line by line: of a line only its first bytes and its value
// are kept, and only the values the plan takes are held. A file with more than maxPlanWaypoints
// waypoint blocks, or a value the plan takes longer than maxValueLength (in a waypoint block
// closed or not), is not loaded, and neither is one that cannot be read to its end. A last block
// of ordinary values that is never closed gives no waypoint.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "flightplan/records.h"
#include "platform/platform.h"

// The list has been read; never set back, so the folder is searched once per run.
extern bool plnFileNamesReady;
// The file names the search found, extension as on disk, in the order of plnFileNames: the
// name of a list entry is opened by the file it was listed from.
extern std::vector<std::string> plnFileNamesOnDisk;
// The index in plnFileNames of the entry the pilot picked last; -1 for none. Two files whose
// names differ in the case of their extension alone list under one name: the pick tells which.
extern int32_t plnFilePicked;

// Replaces plnFileNames with the plan files in fsxFilesFolder and sets plnFileNamesReady.
void listFsFlightPlans();
// Fills plnFileNames (and plnFileNamesOnDisk) from the answer of a file search: every entry that
// is not a folder and whose name ends in ".pln" in any letter case, without those four
// characters, ascending by byte value whatever the order of the answer.
void takeFsFlightPlanNames(std::vector<FoundFile> found);

// Reads the named plan into loadedPlan: the file of the picked list entry when it has that name,
// else of the first list entry of that name, else name + ".pln". False when the file does not
// open, cannot be read whole, is beyond the limits or holds no waypoint block.
bool loadFsFlightPlan(const std::string& name);
// Reads a plan file from the stream into loadedPlan, as loadFsFlightPlan reads the file.
bool readFsFlightPlan(std::istream& file);
// The cleaned lines strictly inside the plan element ("<FlightPlan.FlightPlan>"); with several
// plan elements the lines of all of them, in file order. (Held whole: the reader itself streams.)
std::vector<std::string> readPlanElementLines(std::istream& in);
// Fills loadedPlan from the lines of a plan element, by the reader's rules; false when they hold
// no waypoint block or are beyond the limits.
bool parseFsFlightPlan(const std::vector<std::string>& lines);
// The value of the first line that starts with "<" and the tag, letter case ignored; "".
std::string xmlTagValue(const std::vector<std::string>& lines, const std::string& tag);
// The waypoint of the block from line first up to, not including, line last.
Waypoint readPlnWaypoint(const std::vector<std::string>& lines, int32_t first, int32_t last);
// The text with "&amp;", "&lt;", "&gt;", "&quot;" and "&apos;" replaced by their characters, in
// one pass from the left; every other "&" stays as it is.
std::string xmlUnescaped(std::string_view text);
