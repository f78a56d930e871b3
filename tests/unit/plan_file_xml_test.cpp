// The written plan file read back by an XML parser (libxml2), as the simulator's planner reads it:
// values holding any byte still give a well-formed file with the values in their elements.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "bench_system.h"
#include "flightplan/plan_file_writer.h"
#include "support/temp_folder.h"

namespace {

std::string everyByte() {
    std::string bytes;
    for (int b = 0; b <= 0xFF; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// What a value of every byte reads as: the control bytes 0x00 to 0x1F left out, each other byte
// the character of the same code point.
std::string everyByteAsRead() {
    std::string utf8;
    for (int b = 0x20; b <= 0xFF; ++b) {
        if (b < 0x80) {
            utf8 += static_cast<char>(b);
        } else {
            utf8 += static_cast<char>(0xC0 | (b >> 6));
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return utf8;
}

std::string text(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string result = content == nullptr ? "" : reinterpret_cast<const char*>(content);
    xmlFree(content);
    return result;
}

// The text of each element by its path of names below the root, the first of each name kept.
void collect(xmlNode* parent, const std::string& path, std::map<std::string, std::string>& out) {
    for (xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE) {
            continue;
        }
        const std::string name = path + "/" + reinterpret_cast<const char*>(node->name);
        out.emplace(name, text(node));
        collect(node, name, out);
    }
}

class PlanFileXml : public ::testing::Test {
protected:
    TempFolder documents;
    void SetUp() override {
        benchUseDocumentsFolder(documents.path.string());
        tempPlnPath = std::string(benchDocumentsWindowsPath) + "\\_temp.pln";
    }
    void TearDown() override {
        activePlan = FlightPlan{};
        tempPlnPath.clear();
        benchResetSystem();
    }
};

} // namespace

TEST_F(PlanFileXml, ValuesOfEveryByteGiveAWellFormedFile) {
    const std::string value = everyByte();
    Waypoint point;
    point.ident = value;
    point.kind = kindVor;
    point.region = value;
    point.airway = value;
    activePlan.departure = point;
    activePlan.departure.kind = kindAirport;
    activePlan.destination = point;
    activePlan.fpType = value;
    activePlan.routeType = value;
    activePlan.departurePosition = value;
    activePlan.departureName = value;
    activePlan.destinationName = value;
    activePlan.waypoints = {point};
    ASSERT_TRUE(saveActivePlanAsPln());

    const std::string file = documents.read("_temp.pln");
    xmlDoc* document = xmlReadMemory(file.data(), static_cast<int>(file.size()), "_temp.pln",
                                     nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    ASSERT_NE(document, nullptr) << "the parser rejects the file";
    xmlNode* root = xmlDocGetRootElement(document);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "SimBase.Document");

    std::map<std::string, std::string> elements;
    collect(root, "", elements);
    const std::string read = everyByteAsRead();
    const std::string plan = "/FlightPlan.FlightPlan/";
    for (const char* name :
         {"FPType", "RouteType", "DepartureID", "DestinationID", "DeparturePosition",
          "DepartureName", "DestinationName", "ATCWaypoint/ATCAirway",
          "ATCWaypoint/ICAO/ICAORegion", "ATCWaypoint/ICAO/ICAOIdent"}) {
        EXPECT_EQ(elements[plan + name], read) << name;
    }
    EXPECT_EQ(elements[plan + "Title"], read + " to " + read);
    EXPECT_EQ(elements[plan + "Descr"], read + ", " + read);

    // The ident is also the element's id attribute; the second element is the waypoint's, whose
    // region is written (the departure is an airport).
    xmlNode* plnNode = root->children;
    while (plnNode != nullptr &&
           (plnNode->type != XML_ELEMENT_NODE ||
            std::string(reinterpret_cast<const char*>(plnNode->name)) != "FlightPlan.FlightPlan")) {
        plnNode = plnNode->next;
    }
    ASSERT_NE(plnNode, nullptr);
    int waypoints = 0;
    for (xmlNode* node = plnNode->children; node != nullptr; node = node->next) {
        if (node->type != XML_ELEMENT_NODE ||
            std::string(reinterpret_cast<const char*>(node->name)) != "ATCWaypoint") {
            continue;
        }
        ++waypoints;
        xmlChar* id = xmlGetProp(node, reinterpret_cast<const xmlChar*>("id"));
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(id)), read);
        xmlFree(id);
    }
    EXPECT_EQ(waypoints, 2);
    xmlFreeDoc(document);
}
