// RADIO NAV: the RAD NAV key's entry from a selected plan line, the keys each entry kind consumes,
// the typed entry and the tuning of the six radios.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "display/keyboard.h"
#include "display/page_dispatch.h"
#include "display/page_state.h"
#include "display/screen.h"
#include "flightplan/records.h"
#include "pages/radio_frequencies.h"
#include "simlink/key_events.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"

namespace {

using Events = std::vector<std::pair<uint32_t, int32_t>>;

// The unit of the frequency follows the kind: 100 Hz for a VOR, tenths of a kHz for an NDB. The
// default 0 leaves the waypoint without a frequency.
Waypoint waypointOf(const std::string& ident, int32_t kind, int32_t frequency = 0) {
    Waypoint w;
    w.ident = ident;
    w.kind = kind;
    w.frequency = frequency;
    return w;
}

// Gives the six radios different frequencies, so that a value shown in the wrong row or read from
// the wrong radio is noticed.
class RadioNavPage : public FreshUnit {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the values below are written on top of the state it
        // leaves.
        FreshUnit::SetUp();
        // The last folder of this path is the one under which the database test writes its navaid
        // files.
        navDataFolder = "C:\\Users\\Pilot\\Documents\\nav";
        fakeHost.numbers["A:NAV1 ACTIVE FREQUENCY, MHz"] = 114.2;
        fakeHost.numbers["A:NAV1 STANDBY FREQUENCY, MHz"] = 110.7;
        fakeHost.numbers["A:NAV2 ACTIVE FREQUENCY, MHz"] = 116.7;
        fakeHost.numbers["A:NAV2 STANDBY FREQUENCY, MHz"] = 112.3;
        fakeHost.numbers["A:ADF1 ACTIVE FREQUENCY, KHz"] = 350.0;
        fakeHost.numbers["A:ADF1 STANDBY FREQUENCY, KHz"] = 400.0;
        currentPage = pageRadioNav;
    }
    // Entries 0 to count - 1, named W0, W1, ..., each a VOR on a frequency of its own.
    static std::vector<Waypoint> listOf(int count) {
        std::vector<Waypoint> waypoints;
        for (int i = 0; i < count; ++i) {
            // 500 units are 0.05 MHz, so the number in the ident gives the frequency: W6 has
            // 1083000, which is 108.30 MHz. The tests compute their expected values from this.
            waypoints.push_back(waypointOf("W" + std::to_string(i), kindVor, 1080000 + i * 500));
        }
        return waypoints;
    }
};

// A list page, its sub-page and the line key pressed there, with the entry they must give. Keys 1
// to 6 are the left column and 7 to 12 the right one.
struct SelectionCase {
    int32_t page;
    int32_t subPage;
    int32_t key;
    const char* ident; // of the entry; "" for an emptied one
    int32_t kind;
};

// Each sub-page holds six rows, and the right keys run on into the next sub-page. On ROUTE
// PROGRESS the plan index is sub-page * 6 + key, so sub-page 1 and key 6 give W12. On STBY F-PLN
// it is one less, so sub-page 1 and key 1 give W6.
TEST_F(RadioNavPage, RadNavTakesTheWaypointOfTheSelectedLine) {
    activePlan.waypoints = listOf(14);
    standbyPlan.waypoints = listOf(9);
    // Entry 3 of both plans gets a kind above 4, so that the clamp to ANY is reached from either
    // page. Its ident and frequency must still be taken.
    for (Waypoint* w : {&activePlan.waypoints[3], &standbyPlan.waypoints[3]}) {
        w->kind = kindPresentPosition;
    }
    const SelectionCase cases[] = {
        {pageRouteProgress, 0, 2, "W2", kindVor},  // ROUTE PROGRESS lists from plan entry 1
        {pageRouteProgress, 1, 6, "W12", kindVor}, // line 6 of the second sub-page
        {pageRouteProgress, 0, 7, "W7", kindVor},  // R1: row 1 of the next sub-page
        {pageRouteProgress, 0, 3, "W3", kindAny},  // kinds above 4 become ANY
        {pageRouteProgress, 2, 2, "", kindAny},    // entry 14 is beyond the plan
        {pageStandbyPlan, 0, 1, "W0", kindVor},    // STBY F-PLN lists from plan entry 0
        {pageStandbyPlan, 1, 1, "W6", kindVor},
        {pageStandbyPlan, 0, 4, "W3", kindAny},
        {pageStandbyPlan, 0, 8, "W7", kindVor}, // R2: row 2 of the next sub-page
        {pageStandbyPlan, 0, 12, "", kindAny},  // R6: beyond the nine entries
        {pageStandbyPlan, 1, 3, "W8", kindVor}, // the last entry
        {pageStandbyPlan, 1, 4, "", kindAny},
        {pageRouteProgress, 0, lineKeyNone, "", kindAny}, // no key pending
    };
    for (const SelectionCase& c : cases) {
        currentPage = c.page;
        planListSubPage = c.subPage;
        pendingLineKey = c.key;
        // A leftover entry is put in first, so that an emptied result proves that the entry was
        // cleared and not just left alone.
        radioEntry.set(7, "OLD", kindNdb);
        prepareRadioEntry();
        const std::string ident = c.ident;
        EXPECT_EQ(radioEntry.ident, ident) << c.page << " " << c.subPage << " " << c.key;
        EXPECT_EQ(radioEntry.kind, c.kind) << c.page << " " << c.subPage << " " << c.key;
        // The expected frequency is found from the digits of the ident, as listOf made it: "W12"
        // gives 1080000 + 6000. An emptied entry has 0.
        const int32_t frequency = ident.empty() ? 0 : 1080000 + std::stoi(ident.substr(1)) * 500;
        EXPECT_EQ(radioEntry.freq, frequency) << c.ident;
        EXPECT_EQ(pendingLineKey, c.key) << "the key stays for the page";
    }
}

// Follows selectedWaypoint across three calls. A line without a waypoint empties radioEntry only,
// so the earlier choice is still there when the key is pressed on a page that lists none.
TEST_F(RadioNavPage, AnEmptiedEntryKeepsTheWaypointTakenBefore) {
    activePlan.waypoints = listOf(5);
    currentPage = pageRouteProgress;
    pendingLineKey = 2;
    prepareRadioEntry();
    EXPECT_EQ(selectedWaypoint.ident, "W2");
    // Five entries: line 5 shows none.
    pendingLineKey = 5;
    prepareRadioEntry();
    EXPECT_EQ(radioEntry.kind, kindAny);
    EXPECT_EQ(radioEntry.freq, 0);
    EXPECT_EQ(selectedWaypoint.ident, "W2");
    // On another page no waypoint is looked up: the one taken last serves again.
    currentPage = pageFlightPlan;
    pendingLineKey = 8;
    prepareRadioEntry();
    EXPECT_EQ(radioEntry.ident, "W2");
    EXPECT_EQ(radioEntry.kind, kindVor);
    // Still the frequency of W2, 1080000 + 2 * 500, although key 8 is pending: outside the list
    // pages the key does not choose a waypoint.
    EXPECT_EQ(radioEntry.freq, 1081000);
}

// With no earlier choice, selectedWaypoint is still in its initial state. The entry then gets
// kindAirport and not ANY, which matters because the page treats the two kinds differently.
TEST_F(RadioNavPage, BeforeAnySelectionAnotherPageGivesAnAirportEntry) {
    currentPage = pageInit;
    pendingLineKey = 3;
    prepareRadioEntry();
    EXPECT_EQ(radioEntry.freq, 0);
    EXPECT_EQ(radioEntry.ident, "");
    EXPECT_EQ(radioEntry.kind, kindAirport);
}

TEST_F(RadioNavPage, TheNavaidIsCompletedFromTheDatabase) {
    documents.write("nav/v.A.dat", "ABC\t10.0\t20.0\t1134500\tVORDME\tED\n");
    documents.write("nav/n.X.dat", "XY\t10.0\t20.0\t3500\tNDB\tED\n");
    // The waypoints carry no frequency, so 113.45 and 350.0 can reach the screen only from the two
    // files. The frequency column there uses the units of the records, 1134500 and 3500.
    standbyPlan.waypoints = {waypointOf("EDDF", kindAirport), waypointOf("ABC", kindVor),
                             waypointOf("XY", kindNdb), waypointOf("KERAX", kindIntersection)};
    currentPage = pageStandbyPlan;
    const std::pair<int32_t, std::string> lines[] = {
        {2, "[ABC/113.45]"}, {3, "[XY/350.0]"}, {4, "[   ]"}};
    for (const auto& [line, field] : lines) {
        currentPage = pageStandbyPlan;
        pendingLineKey = line;
        prepareRadioEntry();
        currentPage = pageRadioNav;
        drawCurrentPage();
        EXPECT_EQ(rightDataLines[1].text, field) << line;
        // A VOR or NDB entry consumes the key left pending by the list; an intersection keeps it.
        EXPECT_EQ(pendingLineKey, line == 4 ? 4 : lineKeyNone) << line;
    }
    EXPECT_EQ(standbyPlan.waypoints[1].frequency, 0) << "the plan itself is not completed";
}

TEST_F(RadioNavPage, ANavaidOfNoKnownFrequencyOffersNoTargetsAsAnAirport) {
    // 0 in the plan and not in the database: nobody knows the frequency.
    documents.write("nav/v.A.dat", "ABC\t10.0\t20.0\t1134500\tVORDME\tED\n");
    standbyPlan.waypoints = {waypointOf("EDDF", kindAirport), waypointOf("UNK", kindVor),
                             waypointOf("UX", kindNdb), waypointOf("EDDM", kindAirport)};
    for (const int32_t line : {2, 3}) {
        currentPage = pageStandbyPlan;
        pendingLineKey = line;
        prepareRadioEntry();
        EXPECT_EQ(radioEntry.freq, 0) << line;
        currentPage = pageRadioNav;
        for (const int32_t key : {line, 7, 9, 10, 11, 12}) {
            fakeHost.keyEvents.clear();
            pendingLineKey = key;
            scratchpadInput = key == 7 ? "113.45" : "";
            drawCurrentPage();
            EXPECT_EQ(rightLabelLines[1].text, "FREQ") << line << " " << key;
            EXPECT_EQ(rightDataLines[1].text, "[   ]") << line << " " << key;
            for (int row = 2; row <= 6; ++row) {
                EXPECT_EQ(rightDataLines[row].text, "") << line << " " << key << " row " << row;
            }
            // The keys stay pending, nothing is tuned and typed text is not taken.
            EXPECT_EQ(pendingLineKey, key) << line;
            EXPECT_TRUE(fakeHost.keyEvents.empty()) << line << " " << key;
            EXPECT_EQ(scratchpadInput, key == 7 ? "113.45" : "") << line;
            EXPECT_EQ(radioEntry.freq, 0) << line << " " << key;
        }
    }
    // CLR, then RAD NAV with no key pending: entry works again.
    clearPressed = 1;
    drawCurrentPage();
    prepareRadioEntry();
    scratchpadInput = "113.45";
    pendingLineKey = 7;
    drawCurrentPage();
    EXPECT_EQ(radioEntry.kind, kindVor);
    EXPECT_EQ(radioEntry.freq, 1134500);
}

// An entry kind, the scratchpad text and a line key, with whether drawing the page clears the
// pending key.
struct ConsumeCase {
    int32_t kind;
    const char* scratchpad;
    int32_t key;
    bool consumed;
};

// VOR and NDB entries take the key with or without typed text. An ANY entry takes it only when the
// scratchpad holds text. Airport, intersection and ILS entries leave it pending even with text
// that would parse, such as "113.45".
TEST_F(RadioNavPage, WhichLineKeysEachEntryKindConsumes) {
    const ConsumeCase cases[] = {
        {kindVor, "", 1, true},
        {kindVor, "", 7, true},
        {kindVor, "", 8, true},
        {kindNdb, "", 9, true},
        {kindNdb, "", 2, true},
        {kindAny, "", 7, false},
        {kindAny, "", 9, false},
        {kindAny, "99", 1, true},
        {kindAny, "99", 12, true},
        {kindVor, "99", 10, true},
        {kindAirport, "", 9, false},
        {kindAirport, "113.45", 7, false},
        {kindIntersection, "350", 7, false},
        {kindIls, "", 12, false},
    };
    for (const ConsumeCase& c : cases) {
        // The entry is set up again in each round, since an earlier case could have changed it.
        // Its frequency is the same for all kinds, so only the kind makes the difference.
        radioEntry.set(1134500, "", c.kind);
        scratchpadInput = c.scratchpad;
        pendingLineKey = c.key;
        fakeHost.keyEvents.clear();
        drawCurrentPage();
        EXPECT_EQ(pendingLineKey, c.consumed ? lineKeyNone : c.key)
            << c.kind << " \"" << c.scratchpad << "\" " << c.key;
        // Text in the scratchpad is never tuned and an entry of another kind never takes it.
        if (std::string(c.scratchpad) != "") {
            EXPECT_TRUE(fakeHost.keyEvents.empty()) << c.kind << " " << c.key;
            EXPECT_EQ(radioEntry.kind, c.kind);
        }
    }
}

// A typed text, the entry it must leave and what remains in the scratchpad. The unit of freq
// depends on the kind.
struct EntryCase {
    const char* typed;
    int32_t kind; // of the entry afterwards
    int32_t freq;
    const char* scratchpad;
};

// The text goes to the NAV parser first and to the ADF parser only if that refuses it. "113.47" is
// no VOR channel, so it ends as an NDB on 113.4 kHz, freq 1134. "99" fails both: entry and
// scratchpad stay, but the key is still consumed.
TEST_F(RadioNavPage, R1TakesAVorFrequencyBeforeAnAdfOne) {
    const EntryCase cases[] = {
        {"113.45", kindVor, 1134500, ""}, {"113", kindVor, 1130000, ""},
        {"113.47", kindNdb, 1134, ""},    {"350", kindNdb, 3500, ""},
        {"1080", kindNdb, 10800, ""},     {"99", kindAny, 0, "99"},
    };
    for (const EntryCase& c : cases) {
        // An empty ANY entry before each case shows that the kind afterwards comes from the typed
        // text.
        radioEntry.set(0, "", kindAny);
        scratchpadInput = c.typed;
        pendingLineKey = 7;
        drawCurrentPage();
        // The frame that takes the entry still shows the one before.
        EXPECT_EQ(rightLabelLines[1].text, "FREQ") << c.typed;
        EXPECT_EQ(radioEntry.kind, c.kind) << c.typed;
        EXPECT_EQ(radioEntry.freq, c.freq) << c.typed;
        EXPECT_EQ(scratchpadInput, c.scratchpad) << c.typed;
        EXPECT_EQ(pendingLineKey, lineKeyNone) << c.typed;
    }
    scratchpadInput = "113.45";
    pendingLineKey = 7;
    drawCurrentPage();
    // The second frame is needed because the first draws the page before it takes the entry. Only
    // now do the label, the bracketed value and the tuning targets follow the new VOR entry.
    drawCurrentPage();
    EXPECT_EQ(rightLabelLines[1].text, "VOR/FREQ");
    EXPECT_EQ(rightDataLines[1].text, "[113.45]");
    EXPECT_EQ(rightDataLines[3].text, "VOR1/ACTV<-");
    EXPECT_EQ(rightDataLines[6].text, "VOR2/STBY<-");
}

// The typed frequency equals the one already in the entry, and the ident is dropped all the same.
// This differs from setMHz, which keeps the ident when the frequency does not change.
TEST_F(RadioNavPage, AnEntryMadeOnR1DropsTheStationIdent) {
    radioEntry.set(1134500, "ABC", kindVor);
    scratchpadInput = "113.45";
    pendingLineKey = 7;
    drawCurrentPage();
    EXPECT_EQ(radioEntry.ident, "");
    EXPECT_EQ(radioEntry.kind, kindVor);
}

// The record a key must tune and the events it must send. A null record marks a key that tunes
// nothing for that kind. The anonymous namespace keeps this type apart from the TuneCase of the
// frequency tests.
struct TuneCase {
    int32_t entryKind;
    int32_t key;
    RadioFrequency* record;
    Events events;
};

// Keys 9 to 12 are R3 to R6. A VOR entry can go to all four NAV places, an NDB entry only to the
// ADF ones on R5 and R6. The remaining keys send nothing but are consumed. The 0x04000000 at the
// end of the active ADF case is the 400.0 standby from the fixture, given back after the swap.
TEST_F(RadioNavPage, TuningCopiesTheEntryIntoTheRecordAndSendsItsEvents) {
    const TuneCase cases[] = {
        {kindVor, 9, &nav1Active, {{nav1ActiveSetEvent, 0x1345}}},
        {kindVor, 10, &nav1Standby, {{nav1StandbySetEvent, 0x1345}}},
        {kindVor, 11, &nav2Active, {{nav2ActiveSetEvent, 0x1345}}},
        {kindVor, 12, &nav2Standby, {{nav2StandbySetEvent, 0x1345}}},
        {kindNdb,
         11,
         &adf1Active,
         {{adfStandbySetEvent, 0x03750000}, {adfSwapEvent, 0}, {adfStandbySetEvent, 0x04000000}}},
        {kindNdb, 12, &adf1Standby, {{adfStandbySetEvent, 0x03750000}}},
        {kindNdb, 9, nullptr, {}},
        {kindNdb, 10, nullptr, {}},
        {kindVor, 7, nullptr, {}},
        {kindVor, 1, nullptr, {}},
    };
    for (const TuneCase& c : cases) {
        if (c.entryKind == kindVor) {
            radioEntry.set(1134500, "ABC", kindVor);
        } else {
            radioEntry.set(3750, "XY", kindNdb);
        }
        fakeHost.keyEvents.clear();
        pendingLineKey = c.key;
        drawCurrentPage();
        EXPECT_EQ(fakeHost.keyEvents, c.events) << c.entryKind << " " << c.key;
        EXPECT_EQ(pendingLineKey, lineKeyNone);
        // The ident must survive the whole frame. Drawing also reads the radios, and a reading of
        // 114.2 for NAV1 after the copy would drop "ABC", so the reading has to come before the
        // tuning.
        if (c.record != nullptr) {
            EXPECT_EQ(c.record->ident, radioEntry.ident) << c.key;
            EXPECT_EQ(c.record->freq, radioEntry.freq) << c.key;
            EXPECT_EQ(c.record->kind, radioEntry.kind) << c.key;
        }
    }
}

// Clear is handled before the pending R1 key: "117.9" would be accepted as a VOR frequency, yet
// the entry stays at 1134500. The airport entry, which otherwise leaves keys pending, shows that
// clear consumes the key whatever the kind.
TEST_F(RadioNavPage, ClearEmptiesTheScratchpadAndKeepsTheEntry) {
    for (int32_t kind : {kindVor, kindAirport}) {
        radioEntry.set(1134500, "ABC", kind);
        scratchpadInput = "117.9";
        pendingLineKey = 7;
        clearPressed = 1;
        drawCurrentPage();
        EXPECT_EQ(scratchpadInput, "") << kind;
        EXPECT_EQ(pendingLineKey, lineKeyNone) << kind;
        EXPECT_EQ(clearPressed, 0) << kind;
        EXPECT_EQ(radioEntry.freq, 1134500) << kind;
        EXPECT_EQ(radioEntry.kind, kind) << kind;
    }
}

TEST_F(RadioNavPage, ScreenAndColours) {
    radioEntry.set(0, "", kindAny);
    // Both lines get a colour beforehand, to tell a line that keeps its colour from one that the
    // page colours itself: the title stays magenta, while the amber of R1 is replaced.
    titleLine = colourLine(titleLine, colourMagenta);
    rightDataLines[1] = colourLine(rightDataLines[1], colourAmber);
    drawCurrentPage();
    EXPECT_EQ(titleLine.text, "RADIO NAV");
    EXPECT_EQ(titleLine.red, 214) << "the title keeps its colour";
    EXPECT_EQ(rightLabelLines[1].text, "FREQ");
    EXPECT_EQ(rightDataLines[1].text, "[   ]");
    EXPECT_EQ(rightDataLines[1].blue, 254) << "R1 is cyan";
    const char* labels[] = {"VOR1/ACTV", "VOR1/STBY", "VOR2/ACTV",
                            "VOR2/STBY", "ADF/ACTV",  "ADF/STBY"};
    // The values of the fixture in row order, in MHz with two decimals for the NAV radios and in
    // kHz with one decimal for the ADF.
    const char* data[] = {"114.20", "110.70", "116.70", "112.30", "350.0", "400.0"};
    for (int row = 1; row <= 6; ++row) {
        EXPECT_EQ(leftLabelLines[row].text, labels[row - 1]) << row;
        EXPECT_EQ(leftDataLines[row].text, data[row - 1]) << row;
    }
    for (int row = 2; row <= 6; ++row) {
        EXPECT_EQ(rightDataLines[row].text, "") << "no targets for an empty entry";
    }
    // Text typed without a line key is only shown on the scratchpad line.
    scratchpadInput = "113.45";
    drawCurrentPage();
    EXPECT_EQ(scratchpadLine, "113.45");
}

} // namespace
