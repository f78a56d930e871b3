#include "flightplan/plan_file_writer.h"

#include <fstream>
#include <utility>

#include "flightplan/position_text.h"
#include "platform/platform.h"

namespace {

// Every text value that comes from a plan, a route file or the database goes through here, so
// that a name cannot break the file or add elements to it; the literal pieces are written as
// they are.
std::string value(const std::string& text) {
    return xmlEscaped(text);
}

// The position text is the unit's own, made of digits, marks and hemisphere letters; it stays
// as the simulator's own plan files write it, seconds mark included.
std::string worldPosition(const Waypoint& waypoint) {
    return formatWorldPosition(waypoint);
}

// Each byte taken as the UTF-16 code unit of the same value (0x00 to 0xFF).
std::u16string widened(const std::string& bytes) {
    std::u16string wide;
    wide.reserve(bytes.size());
    for (const char c : bytes) {
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return wide;
}

} // namespace

std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

std::vector<std::string> plnHeaderLines() {
    const FlightPlan& plan = activePlan;
    const std::string dep = value(plan.departure.ident);
    const std::string dest = value(plan.destination.ident);
    return {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        "",
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">",
        "    <Descr>AceXML Document</Descr>",
        "    <FlightPlan.FlightPlan>",
        // The title and description are always made from the two idents.
        "        <Title>" + dep + " to " + dest + "</Title>",
        "        <FPType>" + value(plan.fpType) + "</FPType>",
        "        <RouteType>" + value(plan.routeType) + "</RouteType>",
        "        <CruisingAlt>" + std::to_string(plan.cruiseAltitude) + "</CruisingAlt>",
        "        <DepartureID>" + dep + "</DepartureID>",
        "        <DepartureLLA>" + worldPosition(plan.departure) + "</DepartureLLA>",
        "        <DestinationID>" + dest + "</DestinationID>",
        "        <DestinationLLA>" + worldPosition(plan.destination) + "</DestinationLLA>",
        "        <Descr>" + dep + ", " + dest + "</Descr>",
        "        <DeparturePosition>" + value(plan.departurePosition) + "</DeparturePosition>",
        "        <DepartureName>" + value(plan.departureName) + "</DepartureName>",
        "        <DestinationName>" + value(plan.destinationName) + "</DestinationName>",
        "        <AppVersion>",
        "            <AppVersionMajor>10</AppVersionMajor>",
        "            <AppVersionBuild>61472</AppVersionBuild>",
        "        </AppVersion>",
    };
}

std::vector<std::string> plnWaypointLines(std::vector<std::string> lines) {
    lines = atcWaypointLines(activePlan.departure, std::move(lines));
    // The present-position entry stands for the aircraft, not a route point: it is skipped
    // wherever it stands. The destination is written as the list's last entry.
    for (const Waypoint& waypoint : activePlan.waypoints) {
        if (waypoint.kind != kindPresentPosition) {
            lines = atcWaypointLines(waypoint, std::move(lines));
        }
    }
    return lines;
}

std::vector<std::string> atcWaypointLines(const Waypoint& waypoint,
                                          std::vector<std::string> lines) {
    const std::string ident = value(waypoint.ident);
    lines.push_back("        <ATCWaypoint id=\"" + ident + "\">");
    lines.push_back("            <ATCWaypointType>" + value(plnKindName(waypoint.kind)) +
                    "</ATCWaypointType>");
    lines.push_back("            <WorldPosition>" + worldPosition(waypoint) + "</WorldPosition>");
    if (!waypoint.airway.empty()) {
        lines.push_back("            <ATCAirway>" + value(waypoint.airway) + "</ATCAirway>");
    }
    lines.push_back("            <ICAO>");
    if (waypoint.kind != kindAirport) {
        lines.push_back("                <ICAORegion>" + value(waypoint.region) + "</ICAORegion>");
    }
    lines.push_back("                <ICAOIdent>" + ident + "</ICAOIdent>");
    lines.push_back("            </ICAO>");
    lines.push_back("        </ATCWaypoint>");
    return lines;
}

std::vector<std::string> plnFooterLines(std::vector<std::string> lines) {
    lines.push_back("    </FlightPlan.FlightPlan>");
    lines.push_back("</SimBase.Document>");
    return lines;
}

std::string wideToUtf8(const char16_t* text, int length) {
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

bool saveActivePlanAsPln() {
    std::vector<std::string> lines = plnHeaderLines();
    lines = plnWaypointLines(std::move(lines));
    lines = plnFooterLines(std::move(lines));

    std::ofstream file(nativePath(tempPlnPath), std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        return false;
    }
    for (const std::string& line : lines) {
        const std::string bytes = wstringToUtf8(widened(line + "\n"));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    file.close();
    return !file.fail();
}
