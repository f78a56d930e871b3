// The one quoting rule of a script's paths and texts: bare or in double quotes, with \" and \\ the
// only escapes inside quotes, a bare text one word where more follows it and the rest of the line
// where it is all a command takes.
#include "script_quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr BareExtent word = BareExtent::word;
constexpr BareExtent rest = BareExtent::restOfLine;

struct ReadCase {
    std::string arguments;
    BareExtent extent;
    std::string text;     // what is read
    bool quoted;          // whether it was in quotes
    std::string leftOver; // what follows it
};

TEST(ScriptQuoting, APathOrTextIsReadBareOrInQuotes) {
    const std::vector<ReadCase> cases = {
        // Bare: the rest of the line where it is all, one word where more follows.
        {" Flight Simulator X files\\KVVosk_NavData\\_version.dat ", rest,
         "Flight Simulator X files\\KVVosk_NavData\\_version.dat", false, ""},
        {"notes.txt copy.txt", word, "notes.txt", false, " copy.txt"},
        {"EDDM", rest, "EDDM", false, ""},
        // In quotes: a backslash stands for itself but before a quote or a backslash.
        {"\"Flight Simulator X files\\KVVosk_NavData\\_version.dat\"", rest,
         "Flight Simulator X files\\KVVosk_NavData\\_version.dat", true, ""},
        {"\"a\\\\b\" \"c\"", word, "a\\b", true, " \"c\""},
        {"\"say \\\"hi\\\"\"", rest, "say \"hi\"", true, ""},
        {"\"ends in a backslash\\\\\"  ", rest, "ends in a backslash\\", true, "  "},
        {"\"x.txt\"", rest, "x.txt", true, ""},
        {"\"new folder/copy of notes.txt\" \"b\"", word, "new folder/copy of notes.txt", true,
         " \"b\""},
        {"  \"\"  ", rest, "", true, "  "},
        {"\"# not a comment\"", rest, "# not a comment", true, ""},
        // Nothing there.
        {"   ", rest, "", false, ""},
        {"", word, "", false, ""},
    };
    for (const ReadCase& readCase : cases) {
        SCOPED_TRACE(readCase.arguments);
        size_t at = 0;
        ScriptText text;
        std::string error;
        ASSERT_TRUE(readScriptText(readCase.arguments, at, readCase.extent, text, error)) << error;
        EXPECT_EQ(text.text, readCase.text);
        EXPECT_EQ(text.quoted, readCase.quoted);
        EXPECT_EQ(readCase.arguments.substr(at), readCase.leftOver);
    }
}

struct RefusedCase {
    std::string arguments;
    BareExtent extent;
    std::string error; // what the reason begins with
};

TEST(ScriptQuoting, ATextThatBreaksTheRuleIsRefusedWithTheReason) {
    const std::vector<RefusedCase> cases = {
        // A backslash before the closing quote escapes it: the text has no end.
        {"\"Flight Simulator X files\\KVVosk_NavData\\\"", rest,
         "the closing double quote is missing: \"Flight Simulator X files"},
        {"\"x.txt", word, "the closing double quote is missing: \"x.txt"},
        {"\"x.txt\" y.txt", rest, "nothing may follow the closing double quote: y.txt"},
        {"\"EDDM\"X", rest, "nothing may follow the closing double quote: X"},
        {"x\"y.txt", rest, "a bare text holds no double quote: x\"y.txt"},
        {"a\"b c", word, "a bare text holds no double quote: a\"b"},
        {"x.txt\"", rest, "a bare text holds no double quote: x.txt\""},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.arguments);
        size_t at = 0;
        ScriptText text;
        std::string error;
        EXPECT_FALSE(readScriptText(refused.arguments, at, refused.extent, text, error));
        EXPECT_EQ(error.rfind(refused.error, 0), 0U) << error;
    }
}

} // namespace
