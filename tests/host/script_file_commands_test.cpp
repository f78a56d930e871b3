// The script mode's file commands (file, cat, remove, copy) run by the whole bench, as a user
// runs it, on paths that would reach outside the documents folder: an absolute path, a '..' part,
// a symbolic link that leads out (to a folder, to a file, to nothing yet), and any path when the
// bench runs with no documents folder, each with '/' or a backslash between its folders. Each is a
// script error naming the line and the path, and the folders around the documents folder (the one
// beside it, the current folder, the system's temporary folder that holds the default documents
// folder) stay as they were.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "mcdu-file-commands-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

// Everything under the folder but the documents folder, without following links: each entry's
// path with its content (a file), its target (a link) or nothing (a folder).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = fs::relative(it->path(), folder).string();
        if (name == "documents") {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_symlink()) {
            entries[name] = "-> " + fs::read_symlink(it->path()).string();
        } else if (it->is_regular_file()) {
            entries[name] = readFile(it->path());
        } else {
            entries[name] = "(folder)";
        }
    }
    return entries;
}

struct BenchRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

// Runs the bench on a script in the current folder given, with TMPDIR set to temporary.
BenchRun runBench(const std::vector<std::string>& arguments, const fs::path& currentFolder,
                  const fs::path& temporary, const fs::path& outputFolder) {
    const fs::path outputFile = outputFolder / "stdout";
    const fs::path errorFile = outputFolder / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || chdir(currentFolder.c_str()) != 0) {
            _exit(127);
        }
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("TMPDIR", temporary.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(BENCH_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(BENCH_PATH, argv.data());
        _exit(127);
    }
    BenchRun run;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.output = readFile(outputFile);
    run.errors = readFile(errorFile);
    return run;
}

// The folders a run must leave alone, around the documents folder:
//   layout/documents/            the documents folder, with links that lead out
//   layout/beside/victim.txt     the folder beside it
//   layout/current/own.txt       the current folder the bench runs in
//   layout/tmp/sentinel.txt      the system's temporary folder (TMPDIR), where the bench makes
//                                its default documents folder
struct Layout {
    fs::path root;
    fs::path work; // scripts and the bench's output, apart from the layout

    Layout() {
        root = makeTemporaryFolder();
        work = makeTemporaryFolder();
        for (const char* folder : {"documents", "beside", "current", "tmp"}) {
            fs::create_directory(root / folder);
        }
        writeFile(root / "beside/victim.txt", "beside\n");
        writeFile(root / "current/own.txt", "current\n");
        writeFile(root / "tmp/sentinel.txt", "temporary\n");
        writeFile(root / "documents/notes.txt", "inside\n");
        fs::create_directory_symlink("../beside", root / "documents/outside");
        fs::create_symlink("../beside/victim.txt", root / "documents/victim.txt");
        fs::create_symlink("../beside/made.txt", root / "documents/dangling");
    }

    ~Layout() {
        std::error_code error;
        fs::remove_all(root, error);
        fs::remove_all(work, error);
    }
};

struct RefusedCase {
    const char* documents; // "DIR" for the layout's documents folder, "none", or "" for the default
    std::string script;
    std::string message; // what the error begins with after "FILE:LINE: "
};

// "@" in a script or message stands for the layout's root folder, "%" for the same with
// backslashes between its folders.
std::string withRoot(std::string text, const fs::path& root) {
    std::string backslashed = root.string();
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    for (const auto& [marker, folder] :
         {std::pair{'@', root.string()}, std::pair{'%', backslashed}}) {
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            text.replace(at, 1, folder);
            at += folder.size();
        }
    }
    return text;
}

TEST(ScriptFileCommands, PathsLeadingOutAreRefusedAndTheFoldersAroundStayUntouched) {
    const std::vector<RefusedCase> cases = {
        {"DIR", "file ../beside/victim.txt\nchanged\nend\n",
         "file ../beside/victim.txt: a '..' part"},
        {"DIR", "file ../made.txt\nend\n", "file ../made.txt: a '..' part"},
        {"DIR", "cat ../beside/victim.txt\n", "cat ../beside/victim.txt: a '..' part"},
        {"DIR", "remove ../beside\n", "remove ../beside: a '..' part"},
        {"DIR", "remove outside/../../beside\n", "remove outside/../../beside: a '..' part"},
        {"DIR", "copy \"notes.txt\" \"../beside/victim.txt\"\n",
         "copy ../beside/victim.txt: a '..' part"},
        {"DIR", "file @/beside/victim.txt\nchanged\nend\n",
         "file @/beside/victim.txt: an absolute path"},
        {"DIR", "cat @/beside/victim.txt\n", "cat @/beside/victim.txt: an absolute path"},
        {"DIR", "remove @/beside\n", "remove @/beside: an absolute path"},
        {"DIR", "copy \"@/beside/victim.txt\" \"stolen.txt\"\n",
         "copy @/beside/victim.txt: an absolute path"},
        {"DIR", "file outside/victim.txt\nchanged\nend\n",
         "file outside/victim.txt: leads out of the documents folder through a symbolic link"},
        {"DIR", "file victim.txt\nchanged\nend\n", "file victim.txt: leads out"},
        {"DIR", "file dangling\nmade\nend\n", "file dangling: leads out"},
        {"DIR", "file outside/new/made.txt\nend\n", "file outside/new/made.txt: leads out"},
        {"DIR", "cat outside/victim.txt\n", "cat outside/victim.txt: leads out"},
        {"DIR", "remove outside/victim.txt\n", "remove outside/victim.txt: leads out"},
        {"DIR", "copy \"victim.txt\" \"stolen.txt\"\n", "copy victim.txt: leads out"},
        {"DIR", "copy \"notes.txt\" \"outside/victim.txt\"\n",
         "copy outside/victim.txt: leads out"},
        {"none", "file own.txt\nchanged\nend\n", "file own.txt: there is no documents folder"},
        {"none", "cat own.txt\n", "cat own.txt: there is no documents folder"},
        {"none", "remove own.txt\n", "remove own.txt: there is no documents folder"},
        {"none", "copy \"own.txt\" \"copy.txt\"\n", "copy own.txt: there is no documents folder"},
        {"", "remove ..\n", "remove ..: a '..' part"},
        {"", "file ../sentinel.txt\nchanged\nend\n", "file ../sentinel.txt: a '..' part"},
        // A backslash separates folders as '/' does.
        {"DIR", "file ..\\beside\\victim.txt\nchanged\nend\n",
         "file ..\\beside\\victim.txt: a '..' part"},
        {"DIR", "cat ..\\beside\\victim.txt\n", "cat ..\\beside\\victim.txt: a '..' part"},
        {"DIR", "remove ..\\beside\n", "remove ..\\beside: a '..' part"},
        {"DIR", "remove outside\\..\\..\\beside\n", "remove outside\\..\\..\\beside: a '..' part"},
        {"DIR", "copy \"notes.txt\" \"..\\beside\\victim.txt\"\n",
         "copy ..\\beside\\victim.txt: a '..' part"},
        {"DIR", "file %\\beside\\victim.txt\nchanged\nend\n",
         "file %\\beside\\victim.txt: an absolute path"},
        {"DIR", "cat \\etc\\hostname\n", "cat \\etc\\hostname: an absolute path"},
        {"DIR", "file C:\\beside\\victim.txt\nchanged\nend\n",
         "file C:\\beside\\victim.txt: an absolute path"},
        {"DIR", "copy notes.txt c:stolen.txt\n", "copy c:stolen.txt: an absolute path"},
        {"DIR", "file outside\\victim.txt\nchanged\nend\n", "file outside\\victim.txt: leads out"},
        {"DIR", "remove outside\\victim.txt\n", "remove outside\\victim.txt: leads out"},
        {"", "remove ..\\\n", "remove ..\\: a '..' part"},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.script);
        const Layout layout;
        const std::map<std::string, std::string> before = snapshot(layout.root);
        const fs::path script = layout.work / "case.bench";
        writeFile(script, withRoot(refused.script, layout.root));
        std::vector<std::string> arguments;
        if (refused.documents == std::string("DIR")) {
            arguments = {"--documents", (layout.root / "documents").string()};
        } else if (refused.documents == std::string("none")) {
            arguments = {"--documents", "none"};
        }
        arguments.insert(arguments.end(), {"--script", script.string()});
        const BenchRun run =
            runBench(arguments, layout.root / "current", layout.root / "tmp", layout.work);
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_NE(
            run.errors.find(script.string() + ":1: " + withRoot(refused.message, layout.root)),
            std::string::npos)
            << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(snapshot(layout.root), before);
        EXPECT_EQ(readFile(layout.root / "documents/notes.txt"), "inside\n");
    }
}

TEST(ScriptFileCommands, PathsInsideStillWork) {
    // Links that stay inside the folder are followed; the folder's own files are read, copied,
    // written and removed.
    const Layout layout;
    fs::create_directory(layout.root / "documents/plans");
    fs::create_directory_symlink("plans", layout.root / "documents/routes");
    const fs::path script = layout.work / "inside.bench";
    writeFile(script, "file routes/EDDFEDDM.txt\n[waypoint]\nend\n"
                      "copy \"plans/EDDFEDDM.txt\" \"./copy.txt\"\n"
                      "cat copy.txt\n"
                      "remove plans/EDDFEDDM.txt\n"
                      "cat routes/EDDFEDDM.txt\n");
    const std::map<std::string, std::string> before = snapshot(layout.root);
    const BenchRun run =
        runBench({"--documents", (layout.root / "documents").string(), "--script", script.string()},
                 layout.root / "current", layout.root / "tmp", layout.work);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.output, "[waypoint]\n-- end of copy.txt\n-- no file routes/EDDFEDDM.txt\n");
    EXPECT_EQ(snapshot(layout.root), before);
}

TEST(ScriptFileCommands, ALinkRemovedWithAFinalSeparatorGoesAloneAndItsFolderStays) {
    // A final separator would make the link stand for its folder, and the folder's files would go.
    for (const char* removed : {"routes/", "routes\\", "routes/."}) {
        SCOPED_TRACE(removed);
        const Layout layout;
        fs::create_directory(layout.root / "documents/plans");
        writeFile(layout.root / "documents/plans/EDDFEDDM.txt", "[waypoint]\n");
        fs::create_directory_symlink("plans", layout.root / "documents/routes");
        const fs::path script = layout.work / "link.bench";
        writeFile(script, std::string("remove ") + removed + "\n");
        const BenchRun run = runBench(
            {"--documents", (layout.root / "documents").string(), "--script", script.string()},
            layout.root / "current", layout.root / "tmp", layout.work);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_FALSE(fs::exists(fs::symlink_status(layout.root / "documents/routes")));
        EXPECT_EQ(readFile(layout.root / "documents/plans/EDDFEDDM.txt"), "[waypoint]\n");
    }
}

TEST(ScriptFileCommands, AnUnreadableScriptGivesTheSystemsReason) {
    const Layout layout;
    const std::string missing = (layout.work / "missing.bench").string();
    const BenchRun run =
        runBench({"--script", missing}, layout.root / "current", layout.root / "tmp", layout.work);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.errors.find("cannot read the script " + missing + ": No such file or directory"),
              std::string::npos)
        << run.errors;
}

} // namespace
