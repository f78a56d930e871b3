// mcdu-bench: runs the MCDU gauge library outside the simulator, either from a script
// (--script FILE, deterministic, on a simulated clock) or interactively in a terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>

#include "bench_system.h"
#include "gauge_host.h"
#include "host_os.h"
#include "interactive.h"
#include "script_runner.h"
#include "sim_state.h"

#ifndef MCDU_DEMO_FOLDER
#define MCDU_DEMO_FOLDER ""
#endif
#ifndef MCDU_VERSION
#define MCDU_VERSION "unknown"
#endif

namespace {

constexpr const char* usage =
    "usage: mcdu-bench [--script FILE|-] [--documents DIR|none] | --version | --help\n"
    "  --script FILE   run a bench script (- reads standard input); without it the bench runs\n"
    "                  interactively in the terminal\n"
    "  --documents DIR the host folder that stands for C:\\Users\\Pilot\\Documents (default: a\n"
    "                  fresh empty folder for a script, a copy of demo/ interactively);\n"
    "                  'none' makes the documents folder unknown to the gauge (a script's\n"
    "                  file, cat, remove and copy then stop it); DIR must exist\n"
    "  --version       prints the bench's version\n";

// documentsGiven tells an omitted --documents, which gets a temporary folder, from one that was
// given, so documents is read only when it is set.
struct Options {
    bool help = false;
    bool version = false;
    bool scriptMode = false;
    std::string scriptPath;
    bool documentsGiven = false;
    std::string documents;
};

// False with the reason when the arguments are not the bench's.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. A repeated option overwrites the earlier
    // value, so the last one wins.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool valueFollows = i + 1 < argc;
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--script" || argument == "--documents") {
            if (!valueFollows) {
                error = argument + " needs a value";
                return false;
            }
            // Stepping i past the value keeps the loop from reading it as an option. The value is
            // taken as it stands: "--script --help" names a script called "--help".
            const std::string value = argv[++i];
            if (argument == "--script") {
                options.scriptMode = true;
                options.scriptPath = value;
            } else {
                options.documentsGiven = true;
                options.documents = value;
            }
        } else {
            error = "unknown option '" + argument + "'";
            return false;
        }
    }
    return true;
}

// The folder the documents folder maps onto for this run; temporary is set when the bench made it
// and removes it at the end.
struct DocumentsSetup {
    std::string hostFolder; // "" when the documents folder is unknown
    std::string temporary;
    std::string description;
};

// Settles on one of three sources: no folder, the given one, or a new temporary one. Each failure
// prints its own message, so main only has to exit.
bool setUpDocuments(const Options& options, DocumentsSetup& setup) {
    std::error_code error;
    if (options.documentsGiven && options.documents == "none") {
        // hostFolder stays empty on this path, and runScriptFile hands it on like that.
        benchUseNoDocumentsFolder();
        setup.description =
            "none (paths resolve against " + std::filesystem::current_path(error).string() + ")";
        return true;
    }
    if (options.documentsGiven) {
        // A relative DIR is resolved against the current folder here, so "demo" given in /work
        // becomes /work/demo. The error_code overloads report a failure without throwing, and a
        // path that cannot be examined is refused below.
        const std::filesystem::path folder = std::filesystem::absolute(options.documents, error);
        // A mistyped folder would otherwise run the unit on an empty documents folder.
        if (!std::filesystem::exists(folder, error)) {
            std::cerr << "mcdu-bench: --documents " << options.documents << ": no such folder\n";
            return false;
        }
        if (!std::filesystem::is_directory(folder, error)) {
            std::cerr << "mcdu-bench: --documents " << options.documents << " is not a folder\n";
            return false;
        }
        setup.hostFolder = folder.string();
    } else {
        // temporary is filled only on this path, which is what keeps a folder named on the command
        // line out of the removal in main.
        setup.temporary = makeTemporaryFolder("mcdu-bench-");
        if (setup.temporary.empty()) {
            std::cerr << "mcdu-bench: cannot make a temporary documents folder\n";
            return false;
        }
        setup.hostFolder = setup.temporary;
        // A script keeps the empty folder, so its results do not depend on what the demo holds.
        if (!options.scriptMode) {
            // A working copy, so that what the gauge writes leaves the repository's demo alone.
            const std::string demo = MCDU_DEMO_FOLDER;
            if (!demo.empty() && std::filesystem::is_directory(demo, error)) {
                std::filesystem::copy(demo, setup.hostFolder,
                                      std::filesystem::copy_options::recursive, error);
            }
        }
    }
    benchUseDocumentsFolder(setup.hostFolder);
    setup.description = setup.hostFolder;
    return true;
}

int runScriptFile(const Options& options, const DocumentsSetup& documents) {
    ScriptSettings settings;
    settings.gaugeLibraryPath = defaultGaugeLibraryPath();
    settings.documentsFolder = documents.hostFolder;
    if (options.scriptPath != "-") {
        settings.scriptName = options.scriptPath;
    }
    if (options.scriptPath == "-") {
        return runScript(std::cin, std::cout, std::cerr, settings);
    }
    // Read through the C library, whose errno gives the system's reason when it cannot be read.
    std::FILE* file = std::fopen(options.scriptPath.c_str(), "r");
    std::string text;
    char buffer[65536];
    size_t count = 0;
    while (file != nullptr && (count = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        text.append(buffer, count);
    }
    if (file == nullptr || std::ferror(file) != 0) {
        std::cerr << "mcdu-bench: cannot read the script " << options.scriptPath << ": "
                  << std::strerror(errno) << "\n";
        if (file != nullptr) {
            std::fclose(file);
        }
        return scriptExitError;
    }
    std::fclose(file);
    std::istringstream script(text);
    return runScript(script, std::cout, std::cerr, settings);
}

} // namespace

// Arguments are parsed in full before anything is acted on, so an unknown option is an error even
// beside --help. The documents folder is set up only once a run is certain, so --help and
// --version leave no temporary folder behind.
int main(int argc, char** argv) {
    // Comes first because the usage text, the errors and a script read from standard input all
    // pass through these streams.
    useBinaryStandardStreams();
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::cerr << "mcdu-bench: " << error << "\n" << usage;
        return 2;
    }
    if (options.help) {
        std::cout << usage;
        return 0;
    }
    if (options.version) {
        std::cout << "mcdu-bench " << MCDU_VERSION << "\n";
        return 0;
    }
    DocumentsSetup documents;
    if (!setUpDocuments(options, documents)) {
        return 2;
    }
    // Both modes start from the same reset state, before either one is given the gauge library's
    // path.
    resetSimState();
    const int exitCode = options.scriptMode
                             ? runScriptFile(options, documents)
                             : runInteractive(defaultGaugeLibraryPath(), documents.description);
    // Must wait until the chosen mode has returned, since the run uses this folder as its
    // documents folder. The mode's exit code is kept across the removal.
    removeFolderTree(documents.temporary);
    return exitCode;
}
