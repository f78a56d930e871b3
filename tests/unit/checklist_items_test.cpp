// Checklist items: the texts of the 54 kinds and the phase names, every automatic check at and
// around its thresholds with the variables it reads, and the tick that a failing check takes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "checklists/checklist_item.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"

namespace {

// The simulator's variables, spelled as the simulator is asked for them.
const std::string parkingBrake = "A:BRAKE PARKING INDICATOR, bool";
// The tests store values under these strings and compare them with the names the checks asked for,
// so capitals and spacing count. Some names have no space after the comma, and evening them out
// would break the match.
const std::string n1Left = "A:Turb eng1 N1, percent";
const std::string n1Right = "A:Turb eng2 N1, percent";
const std::string apMaster = "A:AUTOPILOT MASTER, bool";
const std::string avionics = "A:AVIONICS MASTER SWITCH, bool";
const std::string beacon = "A:LIGHT BEACON, bool";
const std::string flaps = "A:TRAILING EDGE FLAPS LEFT ANGLE,degree";
const std::string flightDirector = "A:AUTOPILOT FLIGHT DIRECTOR ACTIVE, bool";
const std::string atArm = "A:AUTOPILOT THROTTLE ARM, bool";
const std::string brakeLeft = "A:BRAKE LEFT POSITION, percent";
const std::string brakeRight = "A:BRAKE RIGHT POSITION, percent";
const std::string strobe = "A:LIGHT STROBE, bool";
const std::string throttle1 = "A:General Eng Throttle Lever Position:1,percent";
const std::string throttle2 = "A:General Eng Throttle Lever Position:2,percent";
const std::string gearLeft = "A:Gear left position,percent";
const std::string gearRight = "A:Gear right position,percent";
const std::string landingLights = "A:LIGHT LANDING, bool";
const std::string altitude = "A:PLANE ALTITUDE, feet";
const std::string altimeter = "A:Kohlsman setting hg,inHg";
const std::string airspeed = "A:AIRSPEED INDICATED, knots";
const std::string spoilersArmed = "A:SPOILERS ARMED, bool";
const std::string spoilersHandle = "A:SPOILERS HANDLE POSITION,percent";
const std::string autoBrake = "A:AUTO BRAKE SWITCH CB, enum";
const std::string flapsHandle = "A:Flaps handle index, number";
const std::string master1 = "A:Turb Eng Master Starter Switch:1, bool";
const std::string master2 = "A:Turb Eng Master Starter Switch:2, bool";
const std::string structuralDeice = "A:Structural Deice Switch,bool";
const std::string antiIce1 = "A:ENG ANTI ICE:1,bool";
const std::string antiIce2 = "A:ENG ANTI ICE:2,bool";

// An empty action or condition means that the item shows no text there.
struct KindTexts {
    int32_t kind;
    const char* name;
    const char* action;
    const char* condition;
};

// The kind identifies an item, not its name: AUTOPILOT stands under 5, 21, 30 and 46 with
// different actions, and 5 and 21 have opposite checks. The condition is text for the pilot, and a
// check need not read it: kind 22 shows an altitude but decides on the flap angle alone.
const KindTexts kindTexts[] = {
    {0, "PUSHBACK", "REQUEST", ""},
    {1, "PARKING BRAKE", "SET", ""},
    {2, "ENGINES", "START", ""},
    {3, "DE-ICE", "AS REQUIRED", ""},
    {4, "FLIGHT CONTROLS", "CHECK", ""},
    {5, "AUTOPILOT", "SET AND OFF", ""},
    {6, "INSTRUMENTS", "CHECKED", ""},
    {7, "AVIONICS SWITCH", "ON", ""},
    {8, "AVIONICS", "SET", ""},
    {9, "TRIM", "SET", ""},
    {10, "BEACON LIGHT SW", "ON", ""},
    {11, "FLAPS", "SET FOR T/O", ""},
    {12, "FLIGHT DIRECTOR", "ON", ""},
    {13, "AUTOTHROTTLE", "ARM", ""},
    {14, "BRAKES", "RELEASE", ""},
    {15, "STROBE LIGHTS", "ON", ""},
    {16, "TRANSPONDER", "ALT", ""},
    {17, "THRUST LEVERS", "100% N1", ""},
    {18, "LANDING GEAR", "UP", ""},
    {19, "AP HDG SEL SWITCH", "ON IF DESIRD", ""},
    {20, "AIRSPEED", "", ""},
    {21, "AUTOPILOT", "ENGAGE", ""},
    {22, "FLAPS", "RETRACT", "@ 1000' MSL"},
    {23, "AUTOTHROTTLE", "OFF", ""},
    {24, "LANDING LIGHTS", "OFF", "> 10000' MSL"},
    {25, "ALTIMETER", "29.92", "> 18000' MSL"},
    {26, "THRUST LEVERS", "AS DESIRED", ""},
    {27, "TRIM", "AS NECESSARY", ""},
    {28, "AIRSPEEDS", "COMPUTED/SET", ""},
    {29, "AUTOBRAKE", "AS DESIRED", ""},
    {30, "AUTOPILOT", "AS DESIRED", ""},
    {31, "ALTIMETER", "LOCAL", "< 18000' MSL"},
    {32, "AIRSPEED", "<250 KIAS", "< 10000' MSL"},
    {33, "LANDING LIGHTS", "ON", "< 10000' MSL"},
    {34, "APPROACH PROCEDURE", "REVIEW", ""},
    {35, "AIRSPEED", "AS DESIRED", ""},
    {36, "FLAPS", "AS DESIRED", ""},
    {37, "LANDING GEAR", "DOWN/CONF", ""},
    {38, "SPEEDBRAKE", "ARMED", ""},
    {39, "THRUST LEVERS", "CLOSED", ""},
    {40, "AUTOTHROTTLE", "CHCK OFF", ""},
    {41, "SPEEDBRAKE LEVER", "CHCK FULL UP", ""},
    {42, "THRUST LEVERS", "REVERSE", ""},
    {43, "THRUST LEVERS", "IDLE", "@ 60 KIAS"},
    {44, "AUTOBRAKE", "OFF", ""},
    {45, "BRAKE", "AS NECESSARY", ""},
    {46, "AUTOPILOT", "DISENGAGED", ""},
    {47, "SPEEDBRAKE LEVER", "DOWN", ""},
    {48, "LIGHTS", "AS DESIRED", ""},
    {49, "FLAP LEVER", "UP", ""},
    {50, "TRANSPONDER", "STBY", ""},
    {51, "ENGINE MASTER SW", "OFF", ""},
    {52, "DE-ICE", "OFF", ""},
    {53, "FLIGHT DIRECTOR", "OFF", ""},
};

// The kinds without a check: they hold without reading anything.
const std::set<int32_t> alwaysKinds = {0,  3,  4,  6,  8,  9,  16, 19, 20, 26,
                                       27, 28, 29, 30, 34, 35, 36, 45, 48, 50};

// The count of reads pins down where a check stops. Kind 2 with 19 on the left engine fails after
// one read, and with 19 on the right after two.
struct CheckCase {
    int32_t kind;
    std::vector<std::pair<std::string, double>> values; // unset variables read as 0
    bool holds;
    int reads; // the variables read before the check was decided
};

const CheckCase checkCases[] = {
    {1, {{parkingBrake, 1}}, true, 1},
    {1, {{parkingBrake, 0}}, false, 1},
    {2, {{n1Left, 20}, {n1Right, 20}}, true, 2},
    {2, {{n1Left, 19}, {n1Right, 20}}, false, 1},
    {2, {{n1Left, 20}, {n1Right, 19}}, false, 2},
    {5, {{apMaster, 0}}, true, 1},
    {5, {{apMaster, 1}}, false, 1},
    {7, {{avionics, 1}}, true, 1},
    {7, {{avionics, 2}}, false, 1},
    {10, {{beacon, 1}}, true, 1},
    {10, {{beacon, 0}}, false, 1},
    {11, {{flaps, 5.0}}, false, 1},
    {11, {{flaps, 5.01}}, true, 1},
    {12, {{flightDirector, 1}}, true, 1},
    {12, {{flightDirector, 0}}, false, 1},
    {13, {{atArm, 1}}, true, 1},
    {13, {{atArm, 0}}, false, 1},
    {14, {{brakeLeft, 1.0}, {brakeRight, 1.0}}, false, 2},
    {14, {{brakeLeft, 1.5}, {brakeRight, 0.49}}, true, 2},
    {14, {{brakeLeft, 0.0}, {brakeRight, 2.0}}, false, 2},
    {15, {{strobe, 1}}, true, 1},
    {15, {{strobe, 0}}, false, 1},
    {17, {{throttle1, 95.0}, {throttle2, 96.0}}, false, 1},
    {17, {{throttle1, 95.1}, {throttle2, 95.0}}, false, 2},
    {17, {{throttle1, 95.1}, {throttle2, 100.0}}, true, 2},
    {18, {{gearLeft, 4.9}, {gearRight, 4.9}}, true, 2},
    {18, {{gearLeft, 5.0}, {gearRight, 0.0}}, false, 1},
    {18, {{gearLeft, 0.0}, {gearRight, 5.0}}, false, 2},
    {21, {{apMaster, 1}}, true, 1},
    {21, {{apMaster, 0}}, false, 1},
    {22, {{flaps, 2.0}}, false, 1},
    {22, {{flaps, 1.99}}, true, 1},
    {23, {{atArm, 0}}, true, 1},
    {23, {{atArm, 1}}, false, 1},
    {24, {{landingLights, 0}, {altitude, 10000.0}}, true, 2},
    {24, {{landingLights, 0}, {altitude, 9999.9}}, false, 2},
    {24, {{landingLights, 1}, {altitude, 20000.0}}, false, 1},
    {25, {{altimeter, 29.92}, {altitude, 18000.0}}, true, 3},
    {25, {{altimeter, 29.915}, {altitude, 18000.0}}, false, 1},
    {25, {{altimeter, 29.925}, {altitude, 18000.0}}, false, 2},
    {25, {{altimeter, 29.92}, {altitude, 17999.9}}, false, 3},
    {31, {{altitude, 18000.0}}, true, 1},
    {31, {{altitude, 18000.1}}, false, 1},
    {32, {{airspeed, 250}, {altitude, 10000.0}}, true, 2},
    {32, {{airspeed, 240}, {altitude, 9000.0}}, true, 2},
    {32, {{airspeed, 251}, {altitude, 9000.0}}, false, 1},
    {32, {{airspeed, 240}, {altitude, 10000.1}}, false, 2},
    {33, {{landingLights, 1}, {altitude, 10000.0}}, true, 2},
    {33, {{landingLights, 1}, {altitude, 10000.1}}, false, 2},
    {33, {{landingLights, 0}, {altitude, 5000.0}}, false, 1},
    {37, {{gearLeft, 95.1}, {gearRight, 100.0}}, true, 2},
    {37, {{gearLeft, 95.0}, {gearRight, 100.0}}, false, 1},
    {37, {{gearLeft, 100.0}, {gearRight, 95.0}}, false, 2},
    {38, {{spoilersArmed, 1}}, true, 1},
    {38, {{spoilersArmed, 0}}, false, 1},
    {39, {{throttle1, 4.9}, {throttle2, 0.0}}, true, 2},
    {39, {{throttle1, 5.0}, {throttle2, 0.0}}, false, 1},
    {39, {{throttle1, 0.0}, {throttle2, 5.0}}, false, 2},
    {40, {{atArm, 0}}, true, 1},
    {40, {{atArm, 1}}, false, 1},
    {41, {{spoilersHandle, 95}}, false, 1},
    {41, {{spoilersHandle, 96}}, true, 1},
    {42, {{throttle1, -0.1}, {throttle2, -20.0}}, true, 2},
    {42, {{throttle1, 0.0}, {throttle2, -20.0}}, false, 1},
    {42, {{throttle1, -20.0}, {throttle2, 0.0}}, false, 2},
    {43, {{throttle1, 0.0}, {throttle2, 0.0}}, true, 2},
    {43, {{throttle1, -0.1}, {throttle2, 0.0}}, false, 1},
    {43, {{throttle1, 0.0}, {throttle2, 0.1}}, false, 2},
    {44, {{autoBrake, 1}}, true, 1},
    {44, {{autoBrake, 0}}, false, 1},
    {44, {{autoBrake, 2}}, false, 1},
    {46, {{apMaster, 0}}, true, 1},
    {46, {{apMaster, 1}}, false, 1},
    {47, {{spoilersHandle, 4}}, true, 1},
    {47, {{spoilersHandle, 5}}, false, 1},
    {49, {{flapsHandle, 0}}, true, 1},
    {49, {{flapsHandle, 1}}, false, 1},
    {51, {{master1, 0}, {master2, 0}}, true, 2},
    {51, {{master1, 1}, {master2, 0}}, false, 1},
    {51, {{master1, 0}, {master2, 1}}, false, 2},
    {52, {{structuralDeice, 0}, {antiIce1, 0}, {antiIce2, 0}}, true, 3},
    {52, {{structuralDeice, 1}, {antiIce1, 0}, {antiIce2, 0}}, false, 3},
    {52, {{structuralDeice, 0}, {antiIce1, 1}, {antiIce2, 0}}, false, 3},
    {52, {{structuralDeice, 0}, {antiIce1, 0}, {antiIce2, 1}}, false, 3},
    // Readings that add up to 0 are switches that are on, in 32 bits or beyond.
    {52, {{structuralDeice, -1}, {antiIce1, 1}, {antiIce2, 0}}, false, 3},
    {52, {{structuralDeice, 0}, {antiIce1, 5}, {antiIce2, -5}}, false, 3},
    {52, {{structuralDeice, 2147483647}, {antiIce1, 2147483647}, {antiIce2, 2}}, false, 3},
    {52, {{structuralDeice, -2147483648.0}, {antiIce1, -2147483648.0}, {antiIce2, 0}}, false, 3},
    {53, {{flightDirector, 0}}, true, 1},
    {53, {{flightDirector, 1}}, false, 1},
};

class ChecklistItems : public FreshUnit {
protected:
    // Clears the values, the read count and the list of names before setting the new values.
    // Variables from an earlier case therefore read as 0 again, and the counts cover only the
    // checks run after this call.
    void answer(const std::vector<std::pair<std::string, double>>& values) {
        fakeHost.numbers.clear();
        fakeHost.evaluations = 0;
        fakeHost.evaluatedNames.clear();
        for (const auto& [name, value] : values) {
            fakeHost.numbers[name] = value;
        }
    }
};

TEST_F(ChecklistItems, EveryKindHasItsTextsWithinTheScreenWidths) {
    // The loop below sees only the rows that exist, so without this count a row lost from the
    // table would go unnoticed.
    ASSERT_EQ(std::size(kindTexts), 54u);
    for (const KindTexts& expected : kindTexts) {
        const ChecklistItem item(checklistDescent, expected.kind);
        EXPECT_EQ(item.itemName(), expected.name) << expected.kind;
        EXPECT_EQ(item.itemAction(), expected.action) << expected.kind;
        EXPECT_EQ(item.itemCondition(), expected.condition) << expected.kind;
        // APPROACH PROCEDURE fills all 18 characters of the name column, and texts such as CHCK
        // FULL UP fill the 12 of the action column, so there is no room to lengthen them.
        EXPECT_LE(item.itemName().size(), 18u) << expected.kind;
        EXPECT_LE(item.itemAction().size(), 12u) << expected.kind;
        EXPECT_LE(item.itemCondition().size(), 12u) << expected.kind;
    }
}

TEST_F(ChecklistItems, PhaseNamesFitTheCompleteTitle) {
    const char* names[] = {"PUSHBACK", "BEFORE START", "ENGINE START", "AFTER START", "BEFORE T/O",
                           "T/O",      "AFTER T/O",    "CLIMB",        "CRUISE",      "DESCENT",
                           "APPROACH", "LANDING",      "LANDING ROLL", "TAXI IN",     "PARKING"};
    // The position in the list is the phase number, so the order of the names matters as much as
    // their spelling.
    for (int32_t phase = 0; phase < 15; ++phase) {
        const ChecklistItem item(phase, 0);
        EXPECT_EQ(item.phaseName(), names[phase]);
        // The suffix takes 10 characters, which leaves 12 for the name. BEFORE START, ENGINE START
        // and LANDING ROLL use all of them.
        EXPECT_LE((item.phaseName() + " CL CMPLTE").size(), 22u) << phase;
    }
    // Phases run from 0 to 14; the numbers just outside at both ends give an empty name rather
    // than a read past the table.
    EXPECT_EQ(ChecklistItem(15, 0).phaseName(), "");
    EXPECT_EQ(ChecklistItem(-1, 0).phaseName(), "");
}

TEST_F(ChecklistItems, ChecksAtAndAroundTheirThresholds) {
    std::set<int32_t> checkedKinds;
    for (const CheckCase& c : checkCases) {
        // Collected for the coverage loop at the end of the test.
        checkedKinds.insert(c.kind);
        answer(c.values);
        ChecklistItem item(checklistDescent, c.kind);
        // The tick is set before the check, since only a tick that is there can show whether a
        // failing check removes it.
        item.setTicked(true);
        std::string values;
        for (const auto& [name, value] : c.values) {
            values += name + " = " + std::to_string(value) + "; ";
        }
        EXPECT_EQ(item.autoCheck(), c.holds) << "kind " << c.kind << ": " << values;
        // A check that holds leaves the tick and one that fails removes it, so after the call the
        // tick equals the result.
        EXPECT_EQ(item.ticked, c.holds) << "kind " << c.kind << ": " << values;
        // Reordering the readings of a check, or reading all of them before deciding, changes this
        // count even where the result stays the same.
        EXPECT_EQ(fakeHost.evaluations, c.reads) << "kind " << c.kind << ": " << values;
    }
    // Every kind with a check is in the table above.
    for (int32_t kind = 0; kind < 54; ++kind) {
        // Each count is 0 or 1, so a sum of 0 means that the kind is in neither set. A kind whose
        // cases are removed from the table fails here.
        EXPECT_NE(alwaysKinds.count(kind) + checkedKinds.count(kind), 0u) << kind;
    }
}

TEST_F(ChecklistItems, KindsWithoutACheckHoldWithoutReading) {
    for (int32_t kind : alwaysKinds) {
        // Sets the read count back to zero for each kind, so the expected 0 below belongs to this
        // item alone.
        answer({});
        ChecklistItem item(checklistDescent, kind);
        EXPECT_TRUE(item.autoCheck()) << kind;
        EXPECT_EQ(fakeHost.evaluations, 0) << kind;
        // A check that holds does not tick the item by itself; that takes setTicked. Such a kind
        // is therefore done as soon as it is ticked.
        EXPECT_FALSE(item.ticked) << kind;
        item.setTicked(true);
        EXPECT_TRUE(item.isDone()) << kind;
        EXPECT_TRUE(item.ticked) << kind;
    }
}

TEST_F(ChecklistItems, SeveralReadingsComeInTheirOrder) {
    // The sum is 1.0, below the limit of 2, so the check holds, and both brakes are read, the left
    // one first.
    answer({{brakeLeft, 0.5}, {brakeRight, 0.5}});
    EXPECT_TRUE(ChecklistItem(checklistTakeoff, 14).autoCheck());
    EXPECT_EQ(fakeHost.evaluatedNames, (std::vector<std::string>{brakeLeft, brakeRight}));

    // The altimeter setting is read once for each end of its band.
    answer({{altimeter, 29.92}, {altitude, 35000.0}});
    EXPECT_TRUE(ChecklistItem(checklistClimb, 25).autoCheck());
    EXPECT_EQ(fakeHost.evaluatedNames, (std::vector<std::string>{altimeter, altimeter, altitude}));

    // All three de-ice switches are read even when the first is on.
    answer({{structuralDeice, 1}});
    EXPECT_FALSE(ChecklistItem(checklistParking, 52).autoCheck());
    EXPECT_EQ(fakeHost.evaluatedNames,
              (std::vector<std::string>{structuralDeice, antiIce1, antiIce2}));

    // The altitude is read only because 240 passes the speed limit. At 251 the check stops after
    // the first reading, as its row in the table shows.
    answer({{airspeed, 240}, {altitude, 8000.0}});
    EXPECT_TRUE(ChecklistItem(checklistDescent, 32).autoCheck());
    EXPECT_EQ(fakeHost.evaluatedNames, (std::vector<std::string>{airspeed, altitude}));
}

// Ordered comparisons and == with NaN are false, so a check has to be written as the condition
// that must be true. Turned round, as in "not above 18000", the altitude check would hold on NaN.
TEST_F(ChecklistItems, AReadingThatIsNotANumberFailsTheComparison) {
    answer({{altitude, std::nan("")}});
    EXPECT_FALSE(ChecklistItem(checklistDescent, 31).autoCheck());
    // One bad reading is enough: NaN plus 0.0 is NaN, so the sum of the brakes fails as well.
    answer({{brakeLeft, std::nan("")}, {brakeRight, 0.0}});
    EXPECT_FALSE(ChecklistItem(checklistTakeoff, 14).autoCheck());
    answer({{throttle1, std::nan("")}, {throttle2, std::nan("")}});
    EXPECT_FALSE(ChecklistItem(checklistLandingRoll, 43).autoCheck());
}

TEST_F(ChecklistItems, KindsOutsideTheTableHaveNoTextsAndNeverHold) {
    // The first number past the table and the last one before it.
    for (int32_t kind : {54, -1}) {
        answer({});
        ChecklistItem item(checklistDescent, kind);
        EXPECT_EQ(item.itemName(), "");
        EXPECT_EQ(item.itemAction(), "");
        EXPECT_EQ(item.itemCondition(), "");
        item.setTicked(true);
        EXPECT_FALSE(item.autoCheck());
        // A known kind loses its tick when its check fails. Here the result is false too, but no
        // check has run, so the tick is kept.
        EXPECT_TRUE(item.ticked); // the tick is left alone
        // Being done needs the tick and a check that holds; the tick alone is not enough.
        EXPECT_FALSE(item.isDone());
        EXPECT_TRUE(item.ticked);
        EXPECT_EQ(fakeHost.evaluations, 0);
    }
}

// The item is followed through one life: the check holds without a tick, then with one, then
// fails, then holds again. The steps build on each other, because the tick carries over from one
// to the next.
TEST_F(ChecklistItems, AFailingCheckTakesTheTickForGood) {
    ChecklistItem item(checklistBeforeStart, 1); // parking brake set
    EXPECT_FALSE(item.ticked);
    answer({{parkingBrake, 1}});
    EXPECT_FALSE(item.isDone()); // holds, but not ticked
    EXPECT_TRUE(item.autoCheck());
    item.setTicked(true);
    EXPECT_TRUE(item.isDone());
    EXPECT_TRUE(item.ticked);

    answer({{parkingBrake, 0}});
    // isDone runs the check itself, so merely asking whether the item is done can remove the tick.
    EXPECT_FALSE(item.isDone());
    EXPECT_FALSE(item.ticked);
    answer({{parkingBrake, 1}});
    // Nothing remembers that the item was ticked once; it has to be ticked again after the brake
    // is set.
    EXPECT_FALSE(item.isDone()); // the tick does not come back
    EXPECT_FALSE(item.ticked);

    // A tick set while the check fails is gone at the next check.
    answer({{parkingBrake, 0}});
    // setTicked does not run the check, so the tick is accepted here and lasts until the next one.
    item.setTicked(true);
    EXPECT_FALSE(item.autoCheck());
    EXPECT_FALSE(item.ticked);
    item.setTicked(true);
    // The tick can also be taken back by hand, without a check in between.
    item.setTicked(false);
    EXPECT_FALSE(item.ticked);
}

// The item was never ticked, so the answer is false in any case, yet one reading is still
// expected. Testing the tick first and returning early would skip that reading.
TEST_F(ChecklistItems, IsDoneRunsTheCheckWhateverTheTick) {
    answer({{parkingBrake, 0}});
    ChecklistItem item(checklistBeforeStart, 1);
    EXPECT_FALSE(item.isDone());
    EXPECT_EQ(fakeHost.evaluations, 1);
}

} // namespace
