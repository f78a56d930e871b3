// Reading simulator variables through the host's calculator evaluator, and sending key events.
#include <gtest/gtest.h>

#include "simlink/simvars.h"
#include "support/fake_host.h"
#include "support/fresh_unit.h"
#include "support/module_reset.h"

namespace {

// Reads simulator variables and sends key events through a fake host, whose numbers and texts are
// keyed by the same expression the caller passes. A variable the host has no answer for reads as
// zero or as empty text.
class SimVars : public FreshUnit {};

TEST_F(SimVars, BooleansAreTrueForAnyNonZeroInteger) {
    // The value is read as an integer first, so 0.7 is cut to 0 and counts as false.
    const std::pair<double, bool> cases[] = {{2, true}, {-1, true}, {0, false}, {0.7, false}};
    for (const auto& [value, expected] : cases) {
        fakeHost.numbers["A:LIGHT NAV,bool"] = value;
        EXPECT_EQ(getSimVarBool("A:LIGHT NAV,bool"), expected) << value;
    }
}

TEST_F(SimVars, IntegerAndFloatingReadsUseTheHostsOwnResults) {
    fakeHost.numbers["A:PLANE ALTITUDE, feet"] = 1234.9;
    EXPECT_EQ(getSimVarInt("A:PLANE ALTITUDE, feet"), 1234);
    EXPECT_DOUBLE_EQ(getSimVarDouble("A:PLANE ALTITUDE, feet"), 1234.9);
}

TEST_F(SimVars, UnansweredVariablesReadAsZero) {
    EXPECT_EQ(getSimVarInt("A:UNKNOWN, number"), 0);
    EXPECT_EQ(getSimVarDouble("A:UNKNOWN, number"), 0.0);
    EXPECT_FALSE(getSimVarBool("A:UNKNOWN, bool"));
    EXPECT_EQ(getSimVarString("A:TITLE, String"), "");
    fakeHost.texts["A:TITLE, String"] = "KVVosk_kv_A320_CFM56";
    EXPECT_EQ(getSimVarString("A:TITLE, String"), "KVVosk_kv_A320_CFM56");
}

TEST_F(SimVars, NamesTooLongForTheExpressionAreNotEvaluated) {
    const std::string fits(252, 'N');
    const std::string tooLong(253, 'N');
    fakeHost.numbers[fits] = 5;
    // The host would answer 7, so a result of 0 and an unchanged evaluation count show that the
    // name was refused before the call.
    fakeHost.numbers[tooLong] = 7;
    EXPECT_EQ(getSimVarInt(fits), 5);
    const int before = fakeHost.evaluations;
    EXPECT_EQ(getSimVarInt(tooLong), 0);
    EXPECT_EQ(fakeHost.evaluations, before);
}

TEST_F(SimVars, NegativeKeyEventValuesPassAsTheirBitPattern) {
    sendKeyEvent(66036, -500);
    ASSERT_EQ(fakeHost.keyEvents.size(), 1u);
    EXPECT_EQ(fakeHost.keyEvents[0].first, 66036u);
    // In 32 bits, -500 is 4294967296 - 500 = 4294966796, which is 0xFFFFFE0C.
    EXPECT_EQ(static_cast<uint32_t>(fakeHost.keyEvents[0].second), 0xFFFFFE0Cu);
}

TEST_F(SimVars, NothingIsCalledWithoutAServiceTable) {
    // From here on there is no host to call: reads must give 0 and events must be dropped.
    removeFakeHost();
    EXPECT_EQ(getSimVarInt("A:PLANE ALTITUDE, feet"), 0);
    sendKeyEvent(65807, 0);
    EXPECT_TRUE(fakeHost.keyEvents.empty());
}

} // namespace
