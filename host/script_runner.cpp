#include "script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <system_error>
#include <vector>

#include "bench_system.h"
#include "display/key_table.h"
#include "flight_model.h"
#include "gauge_host.h"
#include "script_quoting.h"
#include "sim_state.h"
#include "similar_names.h"
#include "text_util.h"

namespace {

// The longest flight one fly command takes: ten days.
constexpr double maxFlySeconds = 864000.0;

// A script error (exit 2) or a failed expect (exit 1), with the message to print.
struct ScriptStop {
    int exitCode = scriptExitPassed;
    std::string message;
};

// A line key pressed since the last frame: the unit sees only the last one of a frame.
struct PendingLineKey {
    std::string key;
    size_t line = 0;
};

struct ScriptRun {
    const ScriptSettings* settings = nullptr;
    std::ostream* output = nullptr;
    std::ostream* errors = nullptr;
    // Kept whole, not read as the script runs, because the file command looks ahead for its 'end'
    // line.
    std::vector<std::string> lines;
    size_t index = 0; // of the line being run
    // Empty while the script may go on. Filling it does not leave the current command by itself,
    // so a command that reports an error must also return.
    std::optional<ScriptStop> stop;
    std::optional<PendingLineKey> pendingLineKey;
};

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) {
        words.push_back(word);
    }
    return words;
}

template <typename Number> bool parseInteger(const std::string& text, Number& number) {
    if (text.empty()) {
        return false;
    }
    const char* first = text.data();
    // from_chars takes no plus sign, so one is stepped over here.
    if (text[0] == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), number);
    // The number must fill the whole text and fit the type: "12x" fails, and so do "-1" for an
    // unsigned type and "4294967296" for a 32-bit one.
    return error == std::errc() && end == text.data() + text.size();
}

bool parseNumber(const std::string& text, double& number) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // strtod would skip leading blanks, so they are refused here. It also reads "inf" and "nan",
    // which this check lets through; commandFly rejects them itself.
    return end == text.c_str() + text.size() && !isBlank(text[0]);
}

std::string lineLabel(const ScriptRun& run, size_t index) {
    return run.settings->scriptName + ":" + std::to_string(index + 1);
}

std::string lineLabel(const ScriptRun& run) {
    return lineLabel(run, run.index);
}

void scriptWarning(ScriptRun& run, const std::string& message) {
    *run.errors << lineLabel(run) << ": warning: " << message << "\n";
}

// The names of a list, for the messages that name what would have been valid.
template <typename List, typename Name>
std::string namesOf(const List& list, Name name, const std::string& separator = " ") {
    std::string names;
    for (const auto& entry : list) {
        names += (names.empty() ? "" : separator) + std::string(name(entry));
    }
    return names;
}

std::string validKeyNames() {
    return namesOf(keyDefinitions, [](const KeyDefinition& key) { return key.name; });
}

bool isLineKey(const std::string& key) {
    if (key.size() < 2 || (key[0] != 'L' && key[0] != 'R')) {
        return false;
    }
    const std::string number = key.substr(1);
    // L1 to L6 and R1 to R6 only; the plain letters L and R are too short to get this far.
    return number.size() == 1 && number[0] >= '1' && number[0] <= '6';
}

// A frame ran: whatever line key was pending has been seen by the unit.
void framesRan(ScriptRun& run, int frames) {
    // A command that ran no frame, such as frame 0, leaves the key pending, so a second line key
    // after it still brings the warning.
    if (frames > 0) {
        run.pendingLineKey.reset();
    }
}

// The label is built at once, while the index still points at the failing line; the run loop
// advances it once more before it ends.
void scriptError(ScriptRun& run, const std::string& message) {
    run.stop = ScriptStop{scriptExitError, lineLabel(run) + ": " + message};
}

void expectFailed(ScriptRun& run, const std::string& message) {
    run.stop = ScriptStop{scriptExitExpectFailed, lineLabel(run) + ": " + message};
}

// ---- Paths of the documents folder ------------------------------------------------------------

// Where a path leads once every symbolic link on it is followed. weakly_canonical follows the
// links of the part that exists; a link that names nothing is the first part that does not
// exist, and writing through it would make its target, so it is followed here too.
std::filesystem::path whereLeads(const std::filesystem::path& path, int linksLeft,
                                 std::error_code& error) {
    namespace fs = std::filesystem;
    const fs::path resolved = fs::weakly_canonical(path, error);
    if (error) {
        return {};
    }
    fs::path prefix;
    for (auto part = resolved.begin(); part != resolved.end(); ++part) {
        prefix /= *part;
        const fs::file_status status = fs::symlink_status(prefix, error);
        if (error || status.type() == fs::file_type::not_found) {
            error.clear();
            break;
        }
        if (fs::is_symlink(status)) {
            if (linksLeft == 0) {
                error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
                return {};
            }
            fs::path target = prefix.parent_path() / fs::read_symlink(prefix, error);
            for (++part; part != resolved.end(); ++part) {
                target /= *part;
            }
            return error ? fs::path() : whereLeads(target, linksLeft - 1, error);
        }
    }
    return resolved;
}

// A path of the documents folder as a script gives it, with a backslash taken as a folder
// separator as '/' is, on both benches: the unit's folders are Windows paths ("Flight Simulator X
// files\KVVosk_NavData\"), and a script names them as the unit does.
std::filesystem::path documentsRelative(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return std::filesystem::path(slashed);
}

// Whether a path starts at a root of either system: a folder separator first, or a drive letter
// and ':' (which Linux would take as part of a name).
bool startsAtRoot(const std::string& path) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() >= 2 && letter(path[0]) && path[1] == ':');
}

// The host path of a path of the documents folder, or nothing (a script error naming the command
// and the path) when it would reach outside it: an absolute path, a '..' part, a symbolic link
// that leads out, or any path when the bench runs with no documents folder. A backslash and '/'
// both separate folders.
std::optional<std::filesystem::path> documentsPath(ScriptRun& run, const std::string& command,
                                                   const std::string& path) {
    namespace fs = std::filesystem;
    const std::string refused = command + " " + path + ": ";
    const std::string& folder = run.settings->documentsFolder;
    if (folder.empty()) {
        scriptError(run, refused + "there is no documents folder (the bench runs with "
                                   "--documents none)");
        return std::nullopt;
    }
    const fs::path relative = documentsRelative(path);
    if (startsAtRoot(path) || relative.has_root_name() || relative.has_root_directory()) {
        scriptError(run, refused + "an absolute path; paths name files in the documents folder");
        return std::nullopt;
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            scriptError(run, refused + "a '..' part; paths stay inside the documents folder");
            return std::nullopt;
        }
    }
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    const fs::path target = root / relative;
    // Forty links, as the systems allow on one path.
    const fs::path leadsTo = error ? fs::path() : whereLeads(target, 40, error);
    if (error) {
        scriptError(run, refused + "cannot follow the path: " + error.message());
        return std::nullopt;
    }
    const fs::path inside = leadsTo.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") {
        scriptError(run, refused + "leads out of the documents folder through a symbolic link");
        return std::nullopt;
    }
    return target.lexically_normal();
}

// Commands check their arguments before calling this, so a mistyped line stops the script without
// loading the gauge. On false the stop record is already filled and the caller only has to return.
bool ensureLoaded(ScriptRun& run) {
    if (gaugeIsLoaded()) {
        return true;
    }
    std::string error;
    if (!loadGauge(run.settings->gaugeLibraryPath, error)) {
        scriptError(run, "cannot load the gauge: " + error);
        return false;
    }
    return true;
}

// The path or text that is all a command takes (file, cat, remove, type, show, unset), bare or in
// double quotes; nothing, with a script error, when it breaks the quoting rule or is empty
// ("COMMAND: NEEDED is needed").
std::optional<std::string> wholeText(ScriptRun& run, const std::string& command,
                                     const std::string& needed, const std::string& arguments) {
    size_t at = 0;
    ScriptText text;
    std::string error;
    if (!readScriptText(arguments, at, BareExtent::restOfLine, text, error)) {
        scriptError(run, command + ": " + error);
        return std::nullopt;
    }
    if (text.text.empty()) {
        scriptError(run, command + ": " + needed + " is needed");
        return std::nullopt;
    }
    return text.text;
}

// A name the simulated aircraft does not have is a variable it never reads: a mistyped name would
// set, show or unset something nobody asks for, and the script would check the wrong thing
// without a word. The warning names the known names like it; what follows says what the command
// does all the same.
void warnOfUnknownVariable(ScriptRun& run, const std::string& command, const std::string& name,
                           const std::string& andSo) {
    if (!variableKnown(name)) {
        scriptWarning(run, command + ": the simulated aircraft has no variable " + name + andSo +
                               "; known names like it: " + similarVariableNames(name));
    }
}

// ---- Commands ---------------------------------------------------------------------------------

void commandSet(ScriptRun& run, const std::string& arguments) {
    std::string name;
    SimValue value;
    std::string error;
    if (!parseAssignment(arguments, name, value, error)) {
        scriptError(run, "set: " + error);
        return;
    }
    warnOfUnknownVariable(run, "set", name, "; it is set all the same");
    setSimVariable(name, value, benchClockMs());
}

void commandUnset(ScriptRun& run, const std::string& arguments) {
    const std::optional<std::string> name = wholeText(run, "unset", "a variable name", arguments);
    if (!name) {
        return;
    }
    warnOfUnknownVariable(run, "unset", *name, "");
    unsetSimVariable(*name);
}

void commandGps(ScriptRun& run, const std::string& arguments) {
    uint32_t counter = 0;
    if (!parseInteger(trim(arguments), counter)) {
        scriptError(run, "gps: an unsigned counter is needed, not '" + trim(arguments) + "'");
        return;
    }
    setGpsWaypointCounter(counter);
}

void commandFile(ScriptRun& run, const std::string& arguments) {
    const std::optional<std::string> given = wholeText(run, "file", "a path", arguments);
    if (!given) {
        return;
    }
    const std::string& path = *given;
    const std::optional<std::filesystem::path> target = documentsPath(run, "file", path);
    if (!target) {
        return;
    }
    std::string content;
    size_t end = run.index + 1;
    while (end < run.lines.size() && trim(run.lines[end]) != "end") {
        std::string line = run.lines[end];
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        content += line + "\n";
        ++end;
    }
    if (end == run.lines.size()) {
        scriptError(run, "file " + path + ": no line 'end' follows");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(target->parent_path(), error);
    std::ofstream stream(*target, std::ios::binary | std::ios::trunc);
    stream << content;
    if (!stream) {
        scriptError(run, "file " + path + ": cannot write " + target->string());
        return;
    }
    run.index = end; // the line 'end'
}

void commandLoad(ScriptRun& run, const std::string& arguments) {
    if (!trim(arguments).empty()) {
        scriptError(run, "load takes no arguments");
        return;
    }
    // Refused here because ensureLoaded quietly accepts a gauge that is already there.
    if (gaugeIsLoaded()) {
        scriptError(run, "load: the gauge is already loaded");
        return;
    }
    ensureLoaded(run);
}

void commandFrame(ScriptRun& run, const std::string& arguments) {
    const std::vector<std::string> words = splitWords(arguments);
    int32_t count = 1;
    // No argument means one frame. A count of 0 is accepted: it loads the gauge when needed and
    // runs no frame.
    if (words.size() > 1 || (words.size() == 1 && (!parseInteger(words[0], count) || count < 0))) {
        scriptError(run, "frame: a frame count is needed, not '" + trim(arguments) + "'");
        return;
    }
    if (!ensureLoaded(run)) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        runFrame();
    }
    framesRan(run, count);
}

// Presses a key; a line key pressed while another is still pending, with no frame between them,
// replaces it before the unit sees it, as it would in the simulator: the script is warned.
void pressLineOrOtherKey(ScriptRun& run, const std::string& key) {
    if (isLineKey(key)) {
        // The record outlives the command, so the warning comes for press L1 L2 on one line as
        // well as for two press lines in a row.
        if (run.pendingLineKey) {
            scriptWarning(run, "line key " + key + " pressed while " + run.pendingLineKey->key +
                                   " (" + lineLabel(run, run.pendingLineKey->line) +
                                   ") is still pending with no frame between them; the unit "
                                   "sees only " +
                                   key);
        }
        run.pendingLineKey = PendingLineKey{key, run.index};
    }
    pressFaceKey(key);
}

void commandPress(ScriptRun& run, const std::string& arguments) {
    const std::vector<std::string> keys = splitWords(arguments);
    if (keys.empty()) {
        scriptError(run, "press: a key is needed");
        return;
    }
    // All keys are checked before the first is pressed, so a wrong name at the end of the list
    // does not leave the unit half way through.
    for (const std::string& key : keys) {
        if (!faceKeyKnown(key)) {
            scriptError(run, "press: unknown key '" + key + "'; keys: " + validKeyNames());
            return;
        }
    }
    if (!ensureLoaded(run)) {
        return;
    }
    for (const std::string& key : keys) {
        pressLineOrOtherKey(run, key);
    }
}

// The key name for a typed character, or an empty string when there is none. Small letters become
// capitals: "kl/2.5" gives K, L, SLASH, 2, DOT, 5.
std::string keyForCharacter(char c) {
    if (c >= 'a' && c <= 'z') {
        return std::string(1, static_cast<char>(c - 'a' + 'A'));
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return std::string(1, c);
    }
    if (c == '.') {
        return "DOT";
    }
    if (c == '/') {
        return "SLASH";
    }
    return "";
}

void commandType(ScriptRun& run, const std::string& arguments) {
    const std::optional<std::string> text = wholeText(run, "type", "a text", arguments);
    if (!text) {
        return;
    }
    std::vector<std::string> keys;
    for (const char c : *text) {
        const std::string key = keyForCharacter(c);
        if (key.empty()) {
            scriptError(run, std::string("type: no key for '") + c + "'");
            return;
        }
        keys.push_back(key);
    }
    if (!ensureLoaded(run)) {
        return;
    }
    for (const std::string& key : keys) {
        pressFaceKey(key);
    }
}

void commandWait(ScriptRun& run, const std::string& arguments) {
    uint64_t ms = 0;
    if (!parseInteger(trim(arguments), ms)) {
        scriptError(run, "wait: milliseconds are needed, not '" + trim(arguments) + "'");
        return;
    }
    if (!ensureLoaded(run)) {
        return;
    }
    // The clock is given an absolute time, now plus the wait; the returned count decides whether a
    // pending line key counts as seen.
    framesRan(run, advanceClock(benchClockMs() + ms));
}

// fly SECONDS: the wait loop with the aircraft flying the GPS plan between the moments the gauge
// runs at.
void commandFly(ScriptRun& run, const std::string& arguments) {
    double seconds = 0.0;
    const std::string text = trim(arguments);
    if (!parseNumber(text, seconds) || !std::isfinite(seconds) || seconds < 0.0 ||
        seconds > maxFlySeconds) {
        scriptError(run, "fly: seconds are needed (0 to " +
                             std::to_string(static_cast<int64_t>(maxFlySeconds)) + "), not '" +
                             text + "'");
        return;
    }
    if (!ensureLoaded(run)) {
        return;
    }
    if (simState.gpsPlan.empty()) {
        scriptWarning(run, "fly: no plan is loaded in the simulated GPS; the aircraft stays where "
                           "it is");
    }
    const auto ms = static_cast<uint64_t>(std::llround(seconds * 1000.0));
    framesRan(run, advanceClock(benchClockMs() + ms, flyBetween));
}

// A number as show prints it: up to six decimals, without trailing zeros.
std::string shownNumber(double number) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.6f", number);
    std::string shown = text;
    // Six decimals are printed, so the zeros removed stand behind the point: 100 goes from
    // "100.000000" to "100." and then "100", and 1.5 ends as "1.5".
    while (!shown.empty() && shown.back() == '0') {
        shown.pop_back();
    }
    if (!shown.empty() && shown.back() == '.') {
        shown.pop_back();
    }
    // A tiny negative such as -0.0000001 prints as "-0.000000" and has been cut to "-0" by now.
    return shown == "-0" ? "0" : shown;
}

// show gps: the counter and the GPS plan with the point flown towards in brackets.
void showGps(ScriptRun& run) {
    const uint32_t counter = gpsWaypointCounter();
    *run.output << "gps " << counter << ":";
    if (simState.gpsPlan.empty()) {
        *run.output << " no plan";
    }
    // A counter at or past the end of the plan brackets nothing. With counter 1 and points A, B
    // and C the line reads gps 1: A [B] C.
    for (size_t i = 0; i < simState.gpsPlan.size(); ++i) {
        const std::string& ident = simState.gpsPlan[i].ident;
        *run.output << " " << (i == counter ? "[" + ident + "]" : ident);
    }
    *run.output << "\n";
}

void commandShow(ScriptRun& run, const std::string& arguments) {
    const std::optional<std::string> given =
        wholeText(run, "show", "a variable name or 'gps'", arguments);
    if (!given) {
        return;
    }
    const std::string& name = *given;
    if (name == "gps") {
        showGps(run);
        return;
    }
    warnOfUnknownVariable(run, "show", name, "");
    const auto value = findSimVariable(name, benchClockMs());
    *run.output << name << " = ";
    if (!value) {
        *run.output << "(not answered)";
    } else if (value->isText) {
        *run.output << quotedScriptText(value->text);
    } else {
        *run.output << shownNumber(value->number);
    }
    *run.output << "\n";
}

void commandScreen(ScriptRun& run, const std::string& arguments) {
    if (!trim(arguments).empty()) {
        scriptError(run, "screen takes no arguments");
        return;
    }
    // The text is printed untrimmed between bars, which makes its padding visible; expect compares
    // the trimmed text.
    for (const ScreenElement& element : screenElements()) {
        *run.output << element.name << " " << colourName(element.colour) << " |" << element.text
                    << "|\n";
    }
}

void commandEvents(ScriptRun& run, const std::string& arguments) {
    if (!trim(arguments).empty()) {
        scriptError(run, "events takes no arguments");
        return;
    }
    // Taking the log empties it, so a later expect-event looks only at what came after this
    // command.
    for (const HostLogEntry& entry : takeHostLog()) {
        *run.output << entry.line << "\n";
    }
}

void commandCat(ScriptRun& run, const std::string& arguments) {
    const std::optional<std::string> given = wholeText(run, "cat", "a path", arguments);
    if (!given) {
        return;
    }
    const std::string& path = *given;
    const std::optional<std::filesystem::path> file = documentsPath(run, "cat", path);
    if (!file) {
        return;
    }
    std::ifstream stream(*file, std::ios::binary);
    std::error_code error;
    if (!stream || std::filesystem::is_directory(*file, error)) {
        *run.output << "-- no file " << path << "\n";
        return;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    const std::string content = bytes.str();
    *run.output << content;
    if (!content.empty() && content.back() != '\n') {
        *run.output << "\n-- end of " << path << " (no final LF)\n";
    } else {
        *run.output << "-- end of " << path << "\n";
    }
}

// Removes a file, or a folder with everything in it, of the documents folder; a path that names
// nothing is warned about, as it most likely names the wrong thing. A symbolic link is removed
// itself, never what it names.
void commandRemove(ScriptRun& run, const std::string& arguments) {
    namespace fs = std::filesystem;
    const std::optional<std::string> given = wholeText(run, "remove", "a path", arguments);
    if (!given) {
        return;
    }
    const std::string& path = *given;
    const std::optional<fs::path> target = documentsPath(run, "remove", path);
    if (!target) {
        return;
    }
    if (documentsRelative(path).lexically_normal() == ".") {
        scriptError(run, "remove " + path +
                             ": that is the documents folder itself; remove what is in it by name");
        return;
    }
    // Without a final separator, which would make a link to a folder stand for the folder.
    const fs::path removed = target->has_filename() ? *target : target->parent_path();
    std::error_code error;
    if (fs::symlink_status(removed, error).type() == fs::file_type::not_found) {
        scriptWarning(
            run, "remove " + path +
                     ": there is nothing at that path in the documents folder; nothing is removed");
        return;
    }
    fs::remove_all(removed, error);
    if (error) {
        scriptError(run, "remove " + path + ": " + error.message());
    }
}

// copy FROM TO: copies a file of the documents folder, replacing TO (a file the gauge wrote can
// so be offered to it again under another name).
void commandCopy(ScriptRun& run, const std::string& arguments) {
    size_t at = 0;
    ScriptText fromText;
    ScriptText toText;
    std::string unreadable;
    if (!readScriptText(arguments, at, BareExtent::word, fromText, unreadable) ||
        !readScriptText(arguments, at, BareExtent::word, toText, unreadable)) {
        scriptError(run, "copy: " + unreadable);
        return;
    }
    const std::string& from = fromText.text;
    const std::string& to = toText.text;
    if (from.empty() || to.empty() || !onlyBlanksFrom(arguments, at)) {
        scriptError(run, "copy: FROM TO is needed, two paths (one with blanks in double quotes), "
                         "not: " +
                             trim(arguments));
        return;
    }
    const std::optional<std::filesystem::path> source = documentsPath(run, "copy", from);
    const std::optional<std::filesystem::path> target =
        source ? documentsPath(run, "copy", to) : std::nullopt;
    if (!target) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(target->parent_path(), error);
    // Through streams rather than the file-system copy, which does not replace a file on every
    // target.
    std::ifstream in(*source, std::ios::binary);
    std::ofstream out;
    if (in && std::filesystem::is_regular_file(*source, error)) {
        out.open(*target, std::ios::binary | std::ios::trunc);
    }
    if (out.is_open()) {
        std::copy(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(),
                  std::ostreambuf_iterator<char>(out));
    }
    if (!out.is_open() || !out) {
        scriptError(run, "copy: cannot copy " + from + " to " + to);
    }
}

// A bare word of the arguments from at, as an element's name is given; "" when there is none or
// it is quoted.
std::string nameWord(const std::string& arguments, size_t& at) {
    ScriptText word;
    std::string error;
    if (!readScriptText(arguments, at, BareExtent::word, word, error) || word.quoted) {
        return "";
    }
    return word.text;
}

// expect ELEMENT TEXT [COLOUR]: the element's name is one word (title, scratchpad) or two (label
// L1, data R6); a bare TEXT is one word, so a text with blanks is given in double quotes.
void commandExpect(ScriptRun& run, const std::string& arguments) {
    const std::string usage = "expect: ELEMENT TEXT [COLOUR] is needed";
    size_t at = 0;
    std::string name = nameWord(arguments, at);
    if (name == "label" || name == "data") {
        const std::string line = nameWord(arguments, at);
        name = line.empty() ? "" : name + " " + line;
    }
    if (name.empty()) {
        scriptError(run, usage);
        return;
    }
    ScriptText text;
    std::string error;
    if (!readScriptText(arguments, at, BareExtent::word, text, error)) {
        scriptError(run, "expect: " + error);
        return;
    }
    if (!text.quoted && text.text.empty()) {
        scriptError(run, usage);
        return;
    }
    const std::string colourText = trim(arguments.substr(at));
    uint32_t colour = 0;
    if (!colourText.empty() && !parseColourName(colourText, colour)) {
        scriptError(run, "expect: unknown colour '" + colourText + "'; colours: " +
                             namesOf(unitColourNames(), [](const std::string& c) { return c; }) +
                             ", or R,G,B (0 to 255 each)" +
                             (text.quoted ? "" : "; a text with blanks is given in double quotes"));
        return;
    }
    const ScreenElement* element = findScreenElement(name);
    if (element == nullptr) {
        scriptError(run,
                    "expect: unknown element '" + name + "'; elements: " +
                        namesOf(
                            screenElements(), [](const ScreenElement& e) { return e.name; }, ", "));
        return;
    }
    const std::string shown = trim(element->text);
    const bool textMatches = shown == text.text;
    const bool colourMatches = colourText.empty() || colour == element->colour;
    if (!textMatches || !colourMatches) {
        std::string expected = name + " " + quotedScriptText(text.text);
        if (!colourText.empty()) {
            expected += " " + colourName(colour);
        }
        expectFailed(run, "expected " + expected + ", found " + quotedScriptText(shown) + " " +
                              colourName(element->colour));
    }
}

void commandExpectEvent(ScriptRun& run, const std::string& arguments) {
    const std::vector<std::string> words = splitWords(arguments);
    uint32_t eventId = 0;
    // Held in 64 bits so that both forms fit: -2147483648 to 4294967295 is accepted, and
    // 4294967295 becomes -1 below.
    int64_t value = 0;
    if (words.size() != 2 || !parseInteger(words[0], eventId) || !parseInteger(words[1], value) ||
        value < INT32_MIN || value > UINT32_MAX) {
        scriptError(run, "expect-event: ID VALUE is needed");
        return;
    }
    // A value given as its unsigned 32-bit form matches the same event as the signed one.
    const auto wanted = static_cast<int32_t>(static_cast<uint32_t>(value));
    std::string sent;
    // The log is read without taking it, so several expect-event lines can check the same events
    // in any order, and one event can satisfy more than one of them.
    for (const HostLogEntry& entry : hostLog()) {
        if (entry.isKeyEvent && entry.eventId == eventId && entry.value == wanted) {
            return;
        }
        if (entry.isKeyEvent) {
            sent += (sent.empty() ? "" : ", ") + std::to_string(entry.eventId) + " " +
                    std::to_string(entry.value);
        }
    }
    expectFailed(run, "expected key event " + std::to_string(eventId) + " " +
                          std::to_string(wanted) + " since the last events, found " +
                          (sent.empty() ? "none" : sent));
}

void commandUnload(ScriptRun& run, const std::string& arguments) {
    if (!trim(arguments).empty()) {
        scriptError(run, "unload takes no arguments");
        return;
    }
    if (!gaugeIsLoaded()) {
        scriptError(run, "unload: the gauge is not loaded");
        return;
    }
    unloadGauge();
    // A line key pressed on the gauge now gone must not bring a warning after the next load.
    run.pendingLineKey.reset();
}

struct Command {
    const char* name;
    void (*run)(ScriptRun& run, const std::string& arguments);
};

// Looked up by the whole word, so expect and expect-event do not get in each other's way and the
// order here has no meaning.
const Command commands[] = {
    {"set", commandSet},       {"unset", commandUnset},
    {"gps", commandGps},       {"file", commandFile},
    {"load", commandLoad},     {"frame", commandFrame},
    {"press", commandPress},   {"type", commandType},
    {"wait", commandWait},     {"fly", commandFly},
    {"show", commandShow},     {"screen", commandScreen},
    {"events", commandEvents}, {"cat", commandCat},
    {"expect", commandExpect}, {"expect-event", commandExpectEvent},
    {"unload", commandUnload}, {"remove", commandRemove},
    {"copy", commandCopy},
};

void runLine(ScriptRun& run) {
    const std::string line = trim(withoutComment(run.lines[run.index]));
    if (line.empty()) {
        return;
    }
    size_t nameEnd = 0;
    while (nameEnd < line.size() && !isBlank(line[nameEnd])) {
        ++nameEnd;
    }
    const std::string name = line.substr(0, nameEnd);
    const std::string arguments = line.substr(nameEnd);
    for (const Command& command : commands) {
        if (name == command.name) {
            command.run(run, arguments);
            return;
        }
    }
    scriptError(run, "unknown command '" + name + "'; commands: " +
                         namesOf(commands, [](const Command& command) { return command.name; }));
}

} // namespace

bool parseAssignment(const std::string& text, std::string& name, SimValue& value,
                     std::string& error) {
    // The name is the double-quoted text before the '=', or bare, all before it.
    const std::string given = trim(text);
    const bool quotedName = !given.empty() && given[0] == '"';
    size_t at = 0;
    ScriptText nameText;
    if (quotedName && !readScriptText(given, at, BareExtent::word, nameText, error)) {
        return false;
    }
    size_t equals = given.find('=', at);
    if (quotedName && equals != given.find_first_not_of(" \t", at)) {
        equals = std::string::npos;
    }
    if (equals == std::string::npos) {
        error = "NAME = VALUE is needed";
        return false;
    }
    if (!quotedName &&
        !readScriptText(given.substr(0, equals), at, BareExtent::restOfLine, nameText, error)) {
        return false;
    }
    name = nameText.text;
    if (name.empty()) {
        error = "a variable name is needed before '='";
        return false;
    }
    // A quoted value is a text, a bare one a number.
    const std::string valueText = trim(given.substr(equals + 1));
    if (!valueText.empty() && valueText[0] == '"') {
        size_t at = 0;
        ScriptText quoted;
        if (!readScriptText(valueText, at, BareExtent::restOfLine, quoted, error)) {
            return false;
        }
        value = textValue(quoted.text);
        return true;
    }
    double number = 0.0;
    if (!parseNumber(valueText, number)) {
        error = "the value is neither a number nor a double-quoted text: '" + valueText + "'";
        return false;
    }
    value = numberValue(number);
    return true;
}

int runScript(std::istream& input, std::ostream& output, std::ostream& errors,
              const ScriptSettings& settings) {
    ScriptRun run;
    run.settings = &settings;
    run.output = &output;
    run.errors = &errors;
    std::string line;
    while (std::getline(input, line)) {
        run.lines.push_back(line);
    }
    // The index belongs to the run state because messages are labelled from it and the file
    // command moves it forward.
    for (run.index = 0; run.index < run.lines.size() && !run.stop; ++run.index) {
        runLine(run);
        output.flush();
    }
    // Done on both ways out of the loop and before the stop message is written, so a script that
    // stops early unloads the gauge as well.
    unloadGauge();
    if (run.stop) {
        errors << run.stop->message << "\n";
        return run.stop->exitCode;
    }
    return scriptExitPassed;
}
