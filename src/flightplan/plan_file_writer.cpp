// [SECTION] Values
// [SECTION] Plan text: gathered as lines or streamed into the file
// [SECTION] The file's lines
// [SECTION] Line lists
// [SECTION] UTF-8
// [SECTION] Writing the file
#include "flightplan/plan_file_writer.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string_view>
#include <utility>

#include "flightplan/position_text.h"
#include "platform/platform.h"

namespace {

// [SECTION] Values ------------------------------------------------------------------------------

void appendEscaped(std::string& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        break;
    case '<':
        out += "&lt;";
        break;
    case '>':
        out += "&gt;";
        break;
    case '"':
        out += "&quot;";
        break;
    default:
        out += c;
        break;
    }
}

// Every text value that comes from a plan, a route file or the database passes here byte by byte,
// so that a name can neither break the file nor add elements to it. The control bytes 0x00 to
// 0x1F are left out: XML has no form for most of them, and the simulator's planner rejects a file
// that holds one.
void appendValueByte(std::string& out, char c) {
    if (static_cast<unsigned char>(c) < 0x20) {
        return;
    }
    appendEscaped(out, c);
}

// [SECTION] Plan text: gathered as lines or streamed into the file -----------------------------

// The bytes encoded and written in one piece while a file is streamed.
constexpr size_t blockBytes = 64 * 1024;

// Where the pieces of the file go: into a list of lines (the line functions), or into the file
// as they are made (the writer), so that writing a plan holds one block of it at a time however
// long its values are.
struct PlanText {
    std::vector<std::string>* lines = nullptr; // gathered: one entry per line, no line end
    std::ofstream* file = nullptr;             // streamed: every line and its LF, as UTF-8
    std::string pending; // the line being made (gathered), or the bytes not yet written (streamed)
    std::u16string wide; // the block widened for the conversion (streamed)
};

// Writes the pending bytes: each byte widened to the UTF-16 code unit of the same value, the
// block encoded as UTF-8. Any byte boundary is a boundary of the encoding, as every code unit is
// 0x00 to 0xFF.
void flushBlock(PlanText& text) {
    if (text.file == nullptr || text.pending.empty()) {
        return;
    }
    text.wide.resize(text.pending.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.pending.data());
    for (size_t i = 0; i < text.pending.size(); ++i) {
        text.wide[i] = bytes[i];
    }
    const std::string utf8 = wstringToUtf8(text.wide);
    text.file->write(utf8.data(), static_cast<std::streamsize>(utf8.size()));
    text.pending.clear();
}

void flushFullBlock(PlanText& text) {
    if (text.file != nullptr && text.pending.size() >= blockBytes) {
        flushBlock(text);
    }
}

// A piece of the format (or a text the unit made itself: numbers, positions), as it stands.
void put(PlanText& text, std::string_view piece) {
    text.pending.append(piece);
    flushFullBlock(text);
}

// A value from a plan, a route file or the database.
void putValue(PlanText& text, std::string_view value) {
    for (const char c : value) {
        appendValueByte(text.pending, c);
        flushFullBlock(text);
    }
}

void endLine(PlanText& text) {
    if (text.lines != nullptr) {
        text.lines->push_back(std::move(text.pending));
        text.pending.clear();
    } else {
        put(text, "\n");
    }
}

void line(PlanText& text, std::string_view literal) {
    put(text, literal);
    endLine(text);
}

// A line of one element with a value between its tags.
void valueLine(PlanText& text, std::string_view open, std::string_view value,
               std::string_view close) {
    put(text, open);
    putValue(text, value);
    put(text, close);
    endLine(text);
}

// [SECTION] The file's lines --------------------------------------------------------------------

// The position text is the unit's own, made of digits, marks and hemisphere letters; it stays as
// the simulator's own plan files write it, seconds mark included.
void positionLine(PlanText& text, std::string_view open, const Waypoint& waypoint,
                  std::string_view close) {
    put(text, open);
    put(text, formatWorldPosition(waypoint));
    put(text, close);
    endLine(text);
}

void headerLines(PlanText& text) {
    const FlightPlan& plan = activePlan;
    const std::string& dep = plan.departure.ident;
    const std::string& dest = plan.destination.ident;
    line(text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    line(text, "");
    line(text, "<SimBase.Document Type=\"AceXML\" version=\"1,0\">");
    line(text, "    <Descr>AceXML Document</Descr>");
    line(text, "    <FlightPlan.FlightPlan>");
    // The title and description are always made from the two idents.
    put(text, "        <Title>");
    putValue(text, dep);
    put(text, " to ");
    putValue(text, dest);
    put(text, "</Title>");
    endLine(text);
    valueLine(text, "        <FPType>", plan.fpType, "</FPType>");
    valueLine(text, "        <RouteType>", plan.routeType, "</RouteType>");
    put(text, "        <CruisingAlt>");
    put(text, std::to_string(plan.cruiseAltitude));
    put(text, "</CruisingAlt>");
    endLine(text);
    valueLine(text, "        <DepartureID>", dep, "</DepartureID>");
    positionLine(text, "        <DepartureLLA>", plan.departure, "</DepartureLLA>");
    valueLine(text, "        <DestinationID>", dest, "</DestinationID>");
    positionLine(text, "        <DestinationLLA>", plan.destination, "</DestinationLLA>");
    put(text, "        <Descr>");
    putValue(text, dep);
    put(text, ", ");
    putValue(text, dest);
    put(text, "</Descr>");
    endLine(text);
    valueLine(text, "        <DeparturePosition>", plan.departurePosition, "</DeparturePosition>");
    valueLine(text, "        <DepartureName>", plan.departureName, "</DepartureName>");
    valueLine(text, "        <DestinationName>", plan.destinationName, "</DestinationName>");
    line(text, "        <AppVersion>");
    line(text, "            <AppVersionMajor>10</AppVersionMajor>");
    line(text, "            <AppVersionBuild>61472</AppVersionBuild>");
    line(text, "        </AppVersion>");
}

void atcWaypointElement(PlanText& text, const Waypoint& waypoint) {
    valueLine(text, "        <ATCWaypoint id=\"", waypoint.ident, "\">");
    valueLine(text, "            <ATCWaypointType>", plnKindName(waypoint.kind),
              "</ATCWaypointType>");
    positionLine(text, "            <WorldPosition>", waypoint, "</WorldPosition>");
    if (!waypoint.airway.empty()) {
        valueLine(text, "            <ATCAirway>", waypoint.airway, "</ATCAirway>");
    }
    line(text, "            <ICAO>");
    if (waypoint.kind != kindAirport) {
        valueLine(text, "                <ICAORegion>", waypoint.region, "</ICAORegion>");
    }
    valueLine(text, "                <ICAOIdent>", waypoint.ident, "</ICAOIdent>");
    line(text, "            </ICAO>");
    line(text, "        </ATCWaypoint>");
}

void routePointElements(PlanText& text) {
    atcWaypointElement(text, activePlan.departure);
    // The present-position entry stands for the aircraft, not a route point: it is skipped
    // wherever it stands. The destination is written as the list's last entry.
    for (const Waypoint& waypoint : activePlan.waypoints) {
        if (waypoint.kind != kindPresentPosition) {
            atcWaypointElement(text, waypoint);
        }
    }
}

void footerLines(PlanText& text) {
    line(text, "    </FlightPlan.FlightPlan>");
    line(text, "</SimBase.Document>");
}

} // namespace

std::string plnValueText(const std::string& text) {
    std::string value;
    value.reserve(text.size());
    for (const char c : text) {
        appendValueByte(value, c);
    }
    return value;
}

// [SECTION] Line lists --------------------------------------------------------------------------

std::vector<std::string> plnHeaderLines() {
    std::vector<std::string> lines;
    PlanText text;
    text.lines = &lines;
    headerLines(text);
    return lines;
}

std::vector<std::string> plnWaypointLines(std::vector<std::string> lines) {
    PlanText text;
    text.lines = &lines;
    routePointElements(text);
    return lines;
}

std::vector<std::string> atcWaypointLines(const Waypoint& waypoint,
                                          std::vector<std::string> lines) {
    PlanText text;
    text.lines = &lines;
    atcWaypointElement(text, waypoint);
    return lines;
}

std::vector<std::string> plnFooterLines(std::vector<std::string> lines) {
    PlanText text;
    text.lines = &lines;
    footerLines(text);
    return lines;
}

// [SECTION] UTF-8 -------------------------------------------------------------------------------

std::string wideToUtf8(const char16_t* text, int length) {
    // A UTF-16 code unit takes at most three bytes of UTF-8 (a surrogate pair four for its two),
    // so one conversion into three bytes a unit always fits, and the text is converted once.
    if (length > 0 && length <= INT32_MAX / 3) {
        std::string bytes(static_cast<size_t>(length) * 3, '\0');
        const int written = utf16ToUtf8(text, length, bytes.data(), static_cast<int>(bytes.size()));
        bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
        return bytes;
    }
    const int count = utf16ToUtf8(text, length, nullptr, 0);
    if (count <= 0) {
        return "";
    }
    std::string bytes(static_cast<size_t>(count), '\0');
    const int written = utf16ToUtf8(text, length, bytes.data(), count);
    bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return bytes;
}

std::string wstringToUtf8(const std::u16string& text) {
    return wideToUtf8(text.data(), static_cast<int>(text.size()));
}

// [SECTION] Writing the file --------------------------------------------------------------------

std::string plnPartPath() {
    return tempPlnPath + ".new";
}

namespace {

// The plan written into the part file; false when it could not be written whole. created tells
// whether the file was made at all.
bool writePlanFile(const std::string& hostPartPath, bool& created) {
    std::ofstream file(hostPartPath, std::ios::binary | std::ios::trunc);
    created = file.is_open();
    if (!created) {
        return false;
    }
    PlanText text;
    text.file = &file;
    text.pending.reserve(blockBytes + 256);
    headerLines(text);
    routePointElements(text);
    footerLines(text);
    flushBlock(text);
    file.close();
    return !file.fail();
}

} // namespace

bool saveActivePlanAsPln() {
    // The file is made whole beside the plan file and then put in its place in one step: the
    // simulator never finds half a plan, and a write that fails leaves the previous file as it
    // was. So does a write that runs out of memory on the way.
    try {
        const std::string partPath = plnPartPath();
        const std::string hostPartPath = nativePath(partPath);
        if (hostPartPath.empty()) {
            return false;
        }
        bool created = false;
        bool written = false;
        try {
            written = writePlanFile(hostPartPath, created);
        } catch (const std::exception&) {
            written = false;
        }
        if (!created) {
            return false; // nothing was created
        }
        if (written && replaceFile(partPath, tempPlnPath)) {
            return true;
        }
        std::remove(hostPartPath.c_str());
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
