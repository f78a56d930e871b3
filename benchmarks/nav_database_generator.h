// A navigation database of realistic size, generated deterministically for the search
// benchmarks: one tab-separated file per kind letter and first ident letter, with the idents the
// benchmarks look up placed a few times each (different regions and positions) in their files.
#pragma once

#include <cstdint>
#include <string>

struct NavDatabaseSize {
    int32_t fileCount = 0;
    uint64_t totalBytes = 0;
    uint64_t largestFileBytes = 0;
    std::string largestFileName;
};

// The idents the benchmarks resolve; each stands in its file three times.
constexpr const char* benchmarkAirportIdent = "KJFK";
constexpr const char* benchmarkVorIdent = "KEN";
constexpr const char* benchmarkNdbIdent = "KR";
constexpr const char* benchmarkIntersectionIdent = "KOLER";

// Writes the database files and "_version.dat" into the folder (which must exist).
NavDatabaseSize generateNavDatabase(const std::string& folder);
// The size of what the last generation wrote.
const NavDatabaseSize& generatedNavDatabaseSize();
