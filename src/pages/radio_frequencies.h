// The radio frequencies the unit knows: the RadioFrequency record, the entry being typed and the
// active and standby frequencies of NAV1, NAV2 and ADF1, the waypoint the RAD NAV key took last,
// the reading of the six simulator frequencies, the parsing of a typed frequency, the binary-coded
// decimal forms the simulator's radio events take, and the tuning operations that send them.
#pragma once

#include <cstdint>
#include <string>

#include "flightplan/records.h"

// One frequency. `freq` (units of 100 Hz) is what the change tests compare; the NAV records keep
// MHz as their primary value, the ADF records kHz, and derive the others from it.
struct RadioFrequency {
    std::string ident; // "" when the frequency belongs to no known station
    int32_t freq = 1;  // units of 100 Hz: kHz x 10, MHz x 10000
    double kHz = 1.0;
    double MHz = 1.0;
    // A waypoint kind: 2 (VOR) for a NAV frequency, 3 (NDB) for an ADF frequency, 5 (ANY) for one
    // of no particular station; 0, 1 and 4 come from the kind of a plan waypoint.
    int32_t kind = 0;

    void set(int32_t freq100Hz, const std::string& stationIdent, int32_t stationKind);
    void storeKHz(double value, const std::string& stationIdent, int32_t stationKind);
    void storeMHz(double value, const std::string& stationIdent, int32_t stationKind);
    // The change tests: a value that truncates to the same `freq` changes nothing, so a record
    // tuned from an entry keeps its ident and kind while the simulator reports that frequency;
    // any other value is stored with no ident and kind 5.
    void setKHz(double value);
    void setMHz(double value);

    double kHzValue() const { return kHz; }
    double MHzValue() const { return MHz; }
    int32_t kindValue() const { return kind; }

    // ident + "/" (when there is an ident) + the frequency: "ABC/113.45", "350.0".
    std::string navText() const;
    std::string adfText() const;
};

// The simulator's radios as last read (or as last tuned), the waypoint the RAD NAV key took last
// and the entry of the RADIO NAV page (defined in module/globals.cpp, in construction order).
extern RadioFrequency nav1Active;
extern RadioFrequency nav1Standby;
extern RadioFrequency nav2Active;
extern RadioFrequency nav2Standby;
extern RadioFrequency adf1Active;
extern RadioFrequency adf1Standby;
extern Waypoint selectedWaypoint;
extern RadioFrequency radioEntry;

// A waypoint kind as a radio-entry kind: 0 to 4 stay, every other kind becomes 5 (ANY).
int32_t clampNavKind(int32_t kind);

// Reads the six frequencies from the simulator into the six records, through their change tests.
void readRadioFrequencies();

// A VOR/ILS frequency in MHz (108.00 to 117.95 in steps of 0.05), or 0.0 when the text is none.
double parseNavFrequency(const std::string& text);
// An ADF frequency in kHz (100.0 to 1799.9), or 0.0 when the text is none.
double parseAdfFrequency(const std::string& text);

// The 16-bit BCD form of a NAV frequency given in kHz: four digits of 10 kHz without the
// hundreds-of-MHz digit (113450 kHz gives 0x1345).
int32_t navFreqBcd(int32_t kHz);
// The 32-bit BCD form of an ADF frequency given in tenths of a kHz: five digits in bits 31 to 12
// (12345 gives 0x12345000).
int32_t adfBcd32(int32_t tenthsKHz);

// Tuning: one event each for the NAV radios.
void setNav1Active(double MHz);
void setNav1Standby(double MHz);
void setNav2Active(double MHz);
void setNav2Standby(double MHz);
// The active ADF frequency is set through the standby, which is then given back its frequency.
void setAdfActive(double kHz);
void setAdfStandby(double kHz);
