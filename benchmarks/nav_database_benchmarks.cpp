// The navigation database search on a database of realistic size, each case side by side with
// two baselines that only scan the same files for the same ident + TAB prefix: a block reader
// (fread and memchr, copying only the matching lines: the floor set by reading the bytes) and a
// plain line reader (std::ifstream and std::getline).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "benchmark_session.h"
#include "nav_database_generator.h"
#include "navdata/nav_database.h"

namespace {

std::string navFilePath(char kindLetter, const std::string& ident) {
    return benchmarkNavDataFolder() + "/" + kindLetter + "." + ident.substr(0, 1) + ".dat";
}

// The lines of the file that start with the prefix, read in blocks.
size_t scanBlocks(const std::string& path, const std::string& prefix,
                  std::vector<std::string>& found) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return 0;
    }
    // Bytes 0 to kept - 1 hold the start of a line whose end has not been read yet, and each fread
    // appends behind them. A first block of 65536 bytes with its last line feed at offset 65500
    // leaves kept = 35, so the next read fills from offset 35.
    std::vector<char> buffer(size_t{1} << 16);
    size_t kept = 0;
    size_t bytes = 0;
    // Takes the line from begin up to end, without its line feed. The length test comes first so
    // that memcmp stays inside a line shorter than the prefix.
    const auto takeLine = [&](size_t begin, size_t end) {
        if (end - begin >= prefix.size() &&
            std::memcmp(buffer.data() + begin, prefix.data(), prefix.size()) == 0) {
            found.emplace_back(buffer.data() + begin, end - begin);
        }
    };
    for (;;) {
        const size_t got = std::fread(buffer.data() + kept, 1, buffer.size() - kept, file);
        bytes += got;
        const size_t end = kept + got;
        size_t pos = 0;
        while (pos < end) {
            const void* lf = std::memchr(buffer.data() + pos, '\n', end - pos);
            if (lf == nullptr) {
                break;
            }
            const size_t lineEnd =
                static_cast<size_t>(static_cast<const char*>(lf) - buffer.data());
            takeLine(pos, lineEnd);
            pos = lineEnd + 1;
        }
        // A read of 0 bytes ends the loop; what is left in the buffer is then a last line without
        // a line feed, which still has to be tested.
        if (got == 0) {
            if (pos < end) {
                takeLine(pos, end);
            }
            break;
        }
        kept = end - pos;
        std::memmove(buffer.data(), buffer.data() + pos, kept);
        // A line that fills the whole buffer leaves no room to read. Without the doubling the next
        // fread would ask for 0 bytes, and its result of 0 would pass for the end of the file.
        if (kept == buffer.size()) {
            buffer.resize(buffer.size() * 2);
        }
    }
    std::fclose(file);
    return bytes;
}

// The same with a line reader.
size_t scanLines(const std::string& path, const std::string& prefix,
                 std::vector<std::string>& found) {
    std::ifstream file(path);
    std::string line;
    size_t bytes = 0;
    while (std::getline(file, line)) {
        bytes += line.size() + 1;
        if (line.compare(0, prefix.size(), prefix) == 0) {
            found.push_back(line);
        }
    }
    return bytes;
}

// KJFK with kindAny gives a.K.dat, f.K.dat, v.K.dat, n.K.dat and i.K.dat; a kind other than
// kindAny and kindVor gets the airport file alone.
std::vector<std::string> kindFiles(int32_t kind, const std::string& ident) {
    std::vector<std::string> files;
    const char* letters = kind == kindAny ? "afvni" : kind == kindVor ? "v" : "a";
    for (const char* l = letters; *l != '\0'; ++l) {
        files.push_back(navFilePath(*l, ident));
    }
    return files;
}

int64_t filesBytes(const std::vector<std::string>& files) {
    int64_t bytes = 0;
    for (const std::string& path : files) {
        bytes += static_cast<int64_t>(std::filesystem::file_size(path));
    }
    return bytes;
}

Waypoint benchmarkWaypoint(int32_t kind) {
    Waypoint w;
    w.kind = kind;
    w.phase = phaseCruise;
    if (kind == kindVor) {
        w.ident = benchmarkVorIdent;
        w.latitude = 40.0;
        w.longitude = -73.0;
    } else {
        w.ident = benchmarkAirportIdent;
        w.latitude = 40.6;
        w.longitude = -73.7;
    }
    return w;
}

// Called after the timing loop, when iterations() is final. The rate rests on the full size of the
// files and not on the bytes a method read, so search and baselines share one measure.
void finish(benchmark::State& state, const std::vector<std::string>& files, size_t matches) {
    state.SetBytesProcessed(state.iterations() * filesBytes(files));
    state.counters["matches"] = static_cast<double>(matches);
}

// The search as a resolution makes it, the best candidate chosen as the lines go by: kinds 0
// (airport) and 2 (VOR) by resolveWaypoint, kind 5 (ANY, the five files of its group) by
// chooseFromNavDatabase, since a kind that is never completed is resolved without reading the
// files. The waypoint is of no region the files hold, so that every file is read to its end.
void navSearch(benchmark::State& state) {
    const auto kind = static_cast<int32_t>(state.range(0));
    const Waypoint w = benchmarkWaypoint(kind);
    const std::vector<std::string> files = kindFiles(kind, w.ident);
    if (kind == kindAny) {
        for (auto _ : state) {
            NavChoice choice;
            benchmark::DoNotOptimize(chooseFromNavDatabase(w, choice));
            benchmark::DoNotOptimize(choice.least);
        }
    } else {
        for (auto _ : state) {
            const Waypoint resolved = resolveWaypoint(w);
            benchmark::DoNotOptimize(resolved.latitude);
        }
    }
    NavChoice choice;
    if (!chooseFromNavDatabase(w, choice) || !choice.found || choice.sameRegion) {
        state.SkipWithError("the search found no candidate, or stopped at one of its region");
    }
    finish(state, files, searchNavDatabase(w.ident, kind).size());
}

void scanBaseline(benchmark::State& state, bool blocks) {
    const auto kind = static_cast<int32_t>(state.range(0));
    const Waypoint w = benchmarkWaypoint(kind);
    const std::vector<std::string> files = kindFiles(kind, w.ident);
    const std::string prefix = w.ident + "\t";
    size_t matches = 0;
    for (auto _ : state) {
        // Built anew in each iteration, so its allocations are part of the measured time and
        // matches holds the lines of one pass, not a running sum.
        std::vector<std::string> found;
        for (const std::string& path : files) {
            blocks ? scanBlocks(path, prefix, found) : scanLines(path, prefix, found);
        }
        matches = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    finish(state, files, matches);
}

void navScanBlocks(benchmark::State& state) {
    scanBaseline(state, true);
}

void navScanLines(benchmark::State& state) {
    scanBaseline(state, false);
}

void kindArguments(benchmark::internal::Benchmark* b) {
    b->ArgName("kind")->Arg(kindAirport)->Arg(kindVor)->Arg(kindAny)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(navSearch)->Name("nav/search")->Apply(kindArguments);
BENCHMARK(navScanBlocks)->Name("nav/baseline_blocks")->Apply(kindArguments);
BENCHMARK(navScanLines)->Name("nav/baseline_getline")->Apply(kindArguments);

} // namespace
