// The bench's script mode: a script of commands (set, press, frame, wait, expect, ...) drives the
// gauge deterministically on the simulated clock and prints what it is asked to show.
#pragma once

#include <iosfwd>
#include <string>

constexpr int scriptExitPassed = 0;
constexpr int scriptExitExpectFailed = 1;
constexpr int scriptExitError = 2;

struct ScriptSettings {
    std::string gaugeLibraryPath;
    // The script's name in messages ("FILE:LINE: message"); "<stdin>" for standard input.
    std::string scriptName = "<stdin>";
    // The host folder that the paths of `file`, `cat`, `remove` and `copy` name files in; "" when
    // the bench runs with no documents folder, where those commands are script errors.
    std::string documentsFolder;
};

// Runs the script read from input, printing to output, and reporting a failed expect or a script
// error as "FILE:LINE: message" to errors, where warnings go too. Returns one of the exit codes
// above. The gauge is unloaded at the end whatever happened.
int runScript(std::istream& input, std::ostream& output, std::ostream& errors,
              const ScriptSettings& settings);

// Parses "NAME = VALUE" as the `set` command takes it (NAME bare or in double quotes, VALUE a
// number or a text in double quotes, by the quoting rule of script_quoting.h); false with a reason
// when it is not.
struct SimValue;
bool parseAssignment(const std::string& text, std::string& name, SimValue& value,
                     std::string& error);
