/*
 * Builds each file as one string, per kind and first letter, and writes it in one go, so the
 * reported sizes come from the strings themselves. generateNavDatabase derives a line count from
 * the weight and kind tables, fills the file with random records and slips the benchmark idents in
 * between. A single Generator runs on through all the files, so an added or removed draw changes
 * the records that follow. The totals are also kept in lastSize for generatedNavDatabaseSize.
 */
#include "nav_database_generator.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

NavDatabaseSize lastSize;

// Share of each first letter among the idents (intersections, navaids); K is heavy as in a real
// database, where the North American airports and many fixes begin with it.
constexpr std::array<int, 26> letterWeights = {5, 5, 4, 5, 6, 3, 4, 3, 3, 2, 10, 6, 6,
                                               5, 4, 5, 1, 6, 7, 6, 3, 4, 3, 1,  2, 2};

struct KindFile {
    char kindLetter;
    int identLength;   // letters of a generated ident, the first one included
    int totalLines;    // lines over all 26 files
    int airportKLines; // airports: the K file is the North American one
    int frequencyLow;  // units of 100 Hz; 0 for no frequency (fixes) or an elevation (airports)
    int frequencyHigh;
};

constexpr KindFile kindFiles[] = {
    {'a', 4, 26000, 14000, 0, 0},        {'f', 5, 1100000, 0, 0, 0},
    {'v', 3, 4200, 0, 1080000, 1179500}, {'n', 2, 8600, 0, 1900, 17500},
    {'i', 4, 6100, 0, 1081000, 1119500},
};

// xorshift64*: deterministic, fast and good enough for positions and names.
struct Generator {
    // The state must not be 0, since shifts and xors would keep it there. The multiplication in
    // next() changes the returned value, not the state.
    uint64_t state = 0x2545F4914F6CDD1Dull;
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    // Gives 0 to limit - 1; limit has to be positive, as a modulo by 0 is undefined.
    int below(int limit) { return static_cast<int>(next() % static_cast<uint64_t>(limit)); }
    double between(double low, double high) {
        // The shift by 11 leaves 53 bits, which a double holds exactly; divided by 2 to the power
        // of 53 they give a fraction from 0 to just below 1.
        return low + (high - low) * static_cast<double>(next() >> 11) / 9007199254740992.0;
    }
    char letter() { return static_cast<char>('A' + below(26)); }
};

constexpr const char* regions[] = {"ED", "EG", "LF", "LE", "LI", "EH", "EB", "LO", "LS", "EP",
                                   "K1", "K2", "K3", "K4", "K5", "K6", "K7", "CY", "PA", "MM",
                                   "SB", "FA", "RJ", "ZB", "YB", "VT", "OE", "UU", "BI", "EN"};
constexpr const char* nameWords[] = {"INTL",    "MUNICIPAL", "REGIONAL", "COUNTY", "FIELD",
                                     "AIRPARK", "MEMORIAL",  "VALLEY",   "LAKE",   "RIVER",
                                     "SPRINGS", "HARBOUR",   "MOUNTAIN", "CITY",   "NORTH"};

void appendLine(std::string& out, const char* ident, double lat, double lon, int number,
                const std::string& region, const std::string& extra) {
    char buffer[96];
    // snprintf returns the length the full text needs, even if it had to cut it, so the text must
    // stay under 96 characters for the append below. With 5 for the ident, 10 and 11 for the
    // position, 7 for the number and 6 for the tabs and the x, it reaches 39 at most.
    const int length =
        std::snprintf(buffer, sizeof buffer, "%s\t%.6f\t%.6f\t%d\tx\t", ident, lat, lon, number);
    out.append(buffer, static_cast<size_t>(length));
    out += region;
    if (!extra.empty()) {
        out += '\t';
        out += extra;
    }
    out += '\n';
}

// One to three random words of 4 to 9 letters, then a word from nameWords; the 15 has to follow
// the length of that table.
std::string airportName(Generator& generator) {
    std::string name;
    for (int i = 0, n = 1 + generator.below(3); i < n; ++i) {
        const int length = 4 + generator.below(6);
        for (int c = 0; c < length; ++c) {
            name += generator.letter();
        }
        name += ' ';
    }
    return name + nameWords[generator.below(15)];
}

// One generated record line of the kind.
void appendRecord(std::string& out, const KindFile& kind, char firstLetter, Generator& generator) {
    char ident[8] = {};
    ident[0] = firstLetter;
    for (int c = 1; c < kind.identLength; ++c) {
        ident[c] = generator.letter();
    }
    const double lat = generator.between(-60.0, 75.0);
    const double lon = generator.between(-180.0, 180.0);
    const std::string region = regions[generator.below(30)];
    switch (kind.kindLetter) {
    case 'a':
        // Airports carry the name in the column where the other kinds have the region, and the
        // region moves to the extra column behind it.
        appendLine(out, ident, lat, lon, generator.below(9000), airportName(generator), region);
        break;
    case 'f':
        appendLine(out, ident, lat, lon, 0, region, "");
        break;
    default: {
        const int step = kind.kindLetter == 'n' ? 5 : 500; // 0.5 kHz; 50 kHz
        // Counts the steps between the limits; the + 1 below makes the upper limit reachable. For
        // 'v' that is 99500 / 500 = 199, so below(200) gives 0 to 199 and the highest frequency is
        // 1080000 + 199 * 500 = 1179500.
        const int channels = (kind.frequencyHigh - kind.frequencyLow) / step;
        const int frequency = kind.frequencyLow + generator.below(channels + 1) * step;
        appendLine(out, ident, lat, lon, frequency, region,
                   kind.kindLetter == 'i' ? "ILS-cat-I" : airportName(generator));
        break;
    }
    }
}

// The three lines of a benchmark ident in its file: two regions that a waypoint does not carry,
// and one it may.
void appendBenchmarkLines(std::string& out, char kindLetter, const char* ident, int which) {
    struct Place {
        double lat, lon;
        int number;
        const char* region;
    };
    static constexpr Place airportPlaces[] = {{40.639751, -73.778925, 13, "JOHN F KENNEDY INTL"},
                                              {-12.3, 130.9, 410, "KENNEDY FIELD"},
                                              {51.1, 9.9, 620, "K FIELD MEMORIAL"}};
    static constexpr Place navaidPlaces[] = {
        {40.1, -73.2, 1152000, "K6"}, {30.5, -90.1, 1139000, "K4"}, {50.2, 8.1, 1124000, "ED"}};
    // The index has to be 0 to 2. NDBs and intersections share the navaid positions but replace
    // the number: 3500, 3600 or 3700 for 'n', 0 for 'f'.
    const Place& p = kindLetter == 'a' ? airportPlaces[which] : navaidPlaces[which];
    int number = p.number;
    if (kindLetter == 'n') {
        number = 3500 + which * 100;
    } else if (kindLetter == 'f') {
        number = 0;
    }
    appendLine(out, ident, p.lat, p.lon, number, p.region, "");
}

const char* benchmarkIdentOf(char kindLetter) {
    switch (kindLetter) {
    case 'a':
        return benchmarkAirportIdent;
    case 'f':
        return benchmarkIntersectionIdent;
    case 'v':
        return benchmarkVorIdent;
    case 'n':
        return benchmarkNdbIdent;
    default:
        return nullptr;
    }
}

} // namespace

NavDatabaseSize generateNavDatabase(const std::string& folder) {
    NavDatabaseSize size;
    Generator generator;
    int weightSum = 0;
    for (int w : letterWeights) {
        weightSum += w;
    }
    for (const KindFile& kind : kindFiles) {
        for (int letter = 0; letter < 26; ++letter) {
            const char firstLetter = static_cast<char>('A' + letter);
            // Multiplied before dividing, as the weight over the sum would be 0 in integers. The
            // weights add up to 111, so the 'v' file of K gets 4200 * 10 / 111 = 378 lines.
            int lines = kind.totalLines * letterWeights[letter] / weightSum;
            if (kind.airportKLines > 0) {
                lines = firstLetter == 'K' ? kind.airportKLines
                                           : (kind.totalLines - kind.airportKLines) *
                                                 letterWeights[letter] / weightSum;
            }
            const char* benchmarkIdent = benchmarkIdentOf(kind.kindLetter);
            // The null test must come first: 'i' has no benchmark ident.
            const bool holdsBenchmarkIdent =
                benchmarkIdent != nullptr && benchmarkIdent[0] == firstLetter;
            std::string out;
            out.reserve(static_cast<size_t>(lines) * 64);
            for (int i = 0; i < lines; ++i) {
                // The benchmark ident at a third, at two thirds and as the last line.
                if (holdsBenchmarkIdent && (i == lines / 3 || i == 2 * lines / 3)) {
                    // Place 0, the one nearest to the waypoint the search benchmarks use, goes in
                    // at two thirds of the file, behind place 1. These lines come on top of the
                    // count: with 378 lines they stand before records 126 and 252, and the file
                    // ends up with 381.
                    appendBenchmarkLines(out, kind.kindLetter, benchmarkIdent,
                                         i == lines / 3 ? 1 : 0);
                }
                appendRecord(out, kind, firstLetter, generator);
            }
            if (holdsBenchmarkIdent) {
                appendBenchmarkLines(out, kind.kindLetter, benchmarkIdent, 2);
            }
            const std::string name = std::string(1, kind.kindLetter) + "." + firstLetter + ".dat";
            // Binary mode keeps a line feed at one byte on Windows too, so out.size() is the size
            // on disk.
            std::ofstream file(folder + "/" + name, std::ios::binary | std::ios::trunc);
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            ++size.fileCount;
            size.totalBytes += out.size();
            if (out.size() > size.largestFileBytes) {
                size.largestFileBytes = out.size();
                size.largestFileName = name;
            }
        }
    }
    // Not part of the totals: fileCount stays at 5 kinds * 26 letters = 130.
    std::ofstream version(folder + "/_version.dat", std::ios::binary | std::ios::trunc);
    version << "1801\n";
    lastSize = size;
    return size;
}

const NavDatabaseSize& generatedNavDatabaseSize() {
    return lastSize;
}
