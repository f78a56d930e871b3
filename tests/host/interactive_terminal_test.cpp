// Interactive mode in a pseudo-terminal: the bench says when the terminal is too small for the
// unit and takes no key but its quit keys then, draws the whole face once it is resized to fit,
// uses the width of a wider terminal for its event log, and quits on ;q or Ctrl-C with the
// terminal given back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

struct BenchInTerminal {
    pid_t pid = -1;
    int master = -1;
    std::string output; // everything the bench wrote so far

    // Reads until the text has been written or the time is up; true when it was.
    bool waitFor(const std::string& text, int seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            pollfd ready{master, POLLIN, 0};
            if (poll(&ready, 1, 100) > 0) {
                char buffer[4096];
                const ssize_t count = read(master, buffer, sizeof(buffer));
                if (count <= 0) {
                    return output.find(text) != std::string::npos;
                }
                output.append(buffer, static_cast<size_t>(count));
            }
        }
        return true;
    }

    void resize(unsigned short columns, unsigned short rows) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = rows;
        ioctl(master, TIOCSWINSZ, &size); // the terminal sends SIGWINCH to the bench
    }

    void type(const std::string& text) {
        ASSERT_EQ(write(master, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Waits until the bench has read everything typed (the terminal's input queue is empty);
    // true when it has.
    bool waitUntilRead(int seconds = 20) {
        const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (terminal < 0) {
            return false;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int queued = 1;
        while (ioctl(terminal, FIONREAD, &queued) == 0 && queued > 0 &&
               std::chrono::steady_clock::now() < end) {
            usleep(10000);
        }
        close(terminal);
        return queued == 0;
    }

    // The exit status once the bench has ended, or -1 when it did not end in time.
    int waitForExit() {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            char buffer[4096];
            pollfd ready{master, POLLIN, 0};
            ssize_t count = 0;
            if (poll(&ready, 1, 50) > 0) {
                count = read(master, buffer, sizeof(buffer));
            }
            if (count > 0) {
                output.append(buffer, static_cast<size_t>(count));
            } else {
                usleep(50000); // the terminal has closed: give the bench time to end
            }
        }
        return -1;
    }

    ~BenchInTerminal() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) {
            close(master);
        }
    }
};

bool startBench(BenchInTerminal& bench, unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    bench.pid = forkpty(&bench.master, nullptr, nullptr, &size);
    if (bench.pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        unsetenv("COLORTERM");
        execl(BENCH_PATH, BENCH_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    return bench.pid > 0;
}

TEST(InteractiveTerminal, TooSmallThenResizedToFitThenQuit) {
    BenchInTerminal bench;
    ASSERT_TRUE(startBench(bench, 80, 24));
    ASSERT_TRUE(bench.waitFor("terminal too small: needs 84x31, this one is 80x24"))
        << bench.output;
    EXPECT_EQ(bench.output.find("[DIR ;d]"), std::string::npos) << "face drawn while too small";

    bench.output.clear();
    bench.resize(100, 40);
    ASSERT_TRUE(bench.waitFor("[DIR ;d]")) << bench.output;
    ASSERT_TRUE(bench.waitFor("Last key events:")) << bench.output;
    // The resize clears the screen before the face is drawn whole.
    EXPECT_NE(bench.output.find("\x1b[2J"), std::string::npos);
    // Without COLORTERM the colours come from the 256-colour palette.
    EXPECT_NE(bench.output.find("\x1b[48;5;"), std::string::npos);
    EXPECT_EQ(bench.output.find("\x1b[48;2;"), std::string::npos);

    bench.type(";q");
    EXPECT_EQ(bench.waitForExit(), 0);
    // The terminal is given back: normal screen, cursor shown.
    EXPECT_NE(bench.output.find("\x1b[?1049l"), std::string::npos);
}

// While the terminal is too small the unit is not drawn, so the keys that would act on it do
// nothing: neither the typed ones, nor the function keys, nor a click where a key was drawn.
TEST(InteractiveTerminal, KeysTypedWhileTooSmallDoNothing) {
    BenchInTerminal bench;
    ASSERT_TRUE(startBench(bench, 90, 32));
    ASSERT_TRUE(bench.waitFor("page off")) << bench.output;
    bench.resize(80, 24);
    ASSERT_TRUE(bench.waitFor("this one is 80x24")) << bench.output;
    // ON OFF, F-PLAN, EDDF and F1 (DEP ID), then a click where the screen was drawn.
    bench.type(";o;fEDDF\x1bOP\x1b[<0;20;10M");
    ASSERT_TRUE(bench.waitUntilRead());

    bench.output.clear();
    bench.resize(90, 32);
    ASSERT_TRUE(bench.waitFor("[DIR ;d]")) << bench.output;
    EXPECT_TRUE(bench.waitFor("page off")) << bench.output;
    EXPECT_EQ(bench.output.find("EDDF"), std::string::npos) << bench.output;
    EXPECT_EQ(bench.output.find("66506"), std::string::npos) << bench.output;
    bench.type(";q");
    EXPECT_EQ(bench.waitForExit(), 0);
}

// ;q and Ctrl-C quit whatever the bench is waiting for: a key, the key after ';', the text of
// ;=, or a terminal made larger.
TEST(InteractiveTerminal, QuitKeysQuitInEveryState) {
    struct Case {
        const char* state;
        unsigned short columns;
        unsigned short rows;
        const char* ready;
        const char* before;
        const char* quit;
    };
    const Case cases[] = {
        {"a key", 90, 32, "page off", "", "\x03"},
        {"the key after ;", 90, 32, "page off", ";", "\x03"},
        {"the text of ;=", 90, 32, "page off", ";=A:TITLE", "\x03"},
        {"too small, ;q", 80, 24, "this one is 80x24", "", ";q"},
        {"too small, Ctrl-C", 80, 24, "this one is 80x24", "", "\x03"},
        {"too small, after ;", 80, 24, "this one is 80x24", ";", "\x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        BenchInTerminal bench;
        ASSERT_TRUE(startBench(bench, c.columns, c.rows));
        ASSERT_TRUE(bench.waitFor(c.ready)) << bench.output;
        bench.type(c.before);
        ASSERT_TRUE(bench.waitUntilRead());
        bench.type(c.quit);
        EXPECT_EQ(bench.waitForExit(), 0) << bench.output;
        EXPECT_NE(bench.output.find("\x1b[?1049l"), std::string::npos);
    }
}

TEST(InteractiveTerminal, StatusLineNamesThePageAndUnknownVariablesAreRefused) {
    BenchInTerminal bench;
    ASSERT_TRUE(startBench(bench, 90, 32));
    ASSERT_TRUE(bench.waitFor("page off")) << bench.output;
    bench.type(";o");
    ASSERT_TRUE(bench.waitFor("page 3 INIT")) << bench.output;
    bench.type(";=A:FLAPS SETTING, number = 3\r");
    ASSERT_TRUE(bench.waitFor("unknown variable A:FLAPS SETTING, number; known: ")) << bench.output;
    bench.type(";=A:AIRSPEED INDICATED, knots = 280\r");
    ASSERT_TRUE(bench.waitFor("set A:AIRSPEED INDICATED, knots = 280")) << bench.output;
    bench.type(";q");
    EXPECT_EQ(bench.waitForExit(), 0);
}

// A click on the unit's screen calls up its panel window: on a wide terminal the event log uses
// the width beyond the unit's 84 columns and shows the event with the window's title whole; on
// the narrowest it is cut between words, never inside the title or a number.
TEST(InteractiveTerminal, EventLogUsesTheTerminalsWidthAndCutsBetweenWords) {
    const std::string event = "key 66506 1000 (panel window \"MCDU\")";
    // The report of a left-button press at column 20 of row 10, inside the drawn screen.
    const std::string screenClick = "\x1b[<0;20;10M";
    {
        BenchInTerminal bench;
        ASSERT_TRUE(startBench(bench, 170, 40));
        ASSERT_TRUE(bench.waitFor("Last key events:")) << bench.output;
        bench.type(screenClick);
        EXPECT_TRUE(bench.waitFor(event)) << bench.output;
        bench.type(";q");
        EXPECT_EQ(bench.waitForExit(), 0);
    }
    {
        BenchInTerminal bench;
        ASSERT_TRUE(startBench(bench, 84, 31));
        ASSERT_TRUE(bench.waitFor("Last key events:")) << bench.output;
        bench.type(screenClick);
        EXPECT_TRUE(bench.waitFor("key 66506 1000 (panel window")) << bench.output;
        bench.type(";q");
        EXPECT_EQ(bench.waitForExit(), 0);
        EXPECT_EQ(bench.output.find("(panel window \""), std::string::npos) << bench.output;
    }
}

// The plan handed to the simulator is logged with its path in quotes: the event log shows the
// path whole where the line fits and leaves it out whole where it does not, never with the quote
// left open on part of the path.
TEST(InteractiveTerminal, EventLogCutsAQuotedTextWhole) {
    const std::string load = "simconnect flightplanload";
    const std::string path =
        "\"C:\\Users\\Pilot\\Documents\\Flight Simulator X files\\KVVosk_FlightPlans\\_temp.pln\"";
    struct Case {
        unsigned short columns;
        bool pathShown;
    };
    for (const Case c : {Case{170, true}, Case{140, false}, Case{120, false}}) {
        SCOPED_TRACE(c.columns);
        BenchInTerminal bench;
        ASSERT_TRUE(startBench(bench, c.columns, 40));
        ASSERT_TRUE(bench.waitFor("page off")) << bench.output;
        // ON OFF, F-PLAN, EDDF on DEP ID (F1) and EDDM on DEST ID (F2), each step once the one
        // before shows.
        const std::pair<const char*, const char*> steps[] = {{";o", "page 3 INIT"},
                                                             {";f", "page 5 F-PLAN"},
                                                             {"EDDF\x1bOP", "[EDDF]"},
                                                             {"EDDM\x1bOQ", "LOAD ACTIVE"}};
        for (const auto& [keys, shown] : steps) {
            bench.type(keys);
            ASSERT_TRUE(bench.waitFor(shown)) << bench.output;
        }
        bench.output.clear();
        bench.type("\x1bOS"); // F4, LOAD ACTIVE
        ASSERT_TRUE(bench.waitFor("page 9 ROUTE PROGRESS")) << bench.output;
        ASSERT_TRUE(bench.waitFor(load)) << bench.output;
        EXPECT_EQ(bench.output.find(load + " " + path) != std::string::npos, c.pathShown)
            << bench.output;
        EXPECT_EQ(bench.output.find(load + " \"C:"), bench.output.find(load + " " + path))
            << bench.output;
        bench.type(";q");
        EXPECT_EQ(bench.waitForExit(), 0);
    }
}

} // namespace
