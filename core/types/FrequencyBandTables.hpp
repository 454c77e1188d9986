#pragma once

// Nominal centre frequencies of fractional-octave bands and the exact band grid behind them.
//
// Octaves types: 0 for 1/1, 1 for 1/3, 2 for 1/6 and 3 for 1/12 octave. The base is 2 (octave ratio
// 2) or 10 (ratio 10^0.3); any base other than 10 counts as 2. 1/1 and 1/3 tables are the same for both
// bases; 1/6 and 1/12 tables are computed from the grid of the base. The tables are built once, during
// static initialisation, and only read afterwards.

#include <span>

// The table of an octaves type (empty for any other type), ascending.
std::span<const double> getNominalFreqTable(int octavesType, int base);

// Frequency of grid index 0 and the ratio between neighbouring bands; both 0 for an unknown type.
void getBandGrid(int octavesType, int base, double& f0, double& r);

// Rounds a frequency as band centre frequencies are written (0.01 Hz below 5 Hz ... 1 kHz from 50 kHz).
double roundToNominal(double f);

// Index of the table entry within 0.01 Hz of f; -1 when there is none.
int findNominalFreq(double f, int octavesType, int base);
// First index whose entry is >= f; -1 when none.
int findNominalFreqCeil(double f, int octavesType, int base);
// Last index whose entry is <= f; -1 when none.
int findNominalFreqFloor(double f, int octavesType, int base);
// Index of the nearest entry (a tie goes to the upper one); f becomes that entry. -1 for no table.
int findNearestNominalFreq(double& f, int octavesType, int base);

// findNominalFreq(f) + i; -1 when f is not a nominal frequency.
int getNominalIndex(int i, double f, int octavesType, int base);
// The entry i bands above the nominal frequency f; 0 outside the table.
double getNominalBandFreq(int i, double f, int octavesType, int base);
// The exact frequency i bands above the nominal frequency f; 0 when f is not nominal.
double getExactBandFreq(int i, double f, int octavesType, int base);
// Entry k of the table; 0 outside it.
double getTableFreq(int k, int octavesType, int base);
// Exact frequency of grid index k (no upper limit); 0 for an unknown type.
double getGridFreq(int k, int octavesType, int base);

// A range of table entries that parsers and views set layouts up from.
struct BandRange {
    int first = 0;
    int count = 0;
    double firstFreq = 0.0;
};
// Whole table.
BandRange getFullBandRange(int octavesType, int base);
// 1/1: 1 Hz to 16 kHz; 1/3: 0.8 Hz to 20 kHz; 1/6 and 1/12: the whole table.
BandRange getExtendedBandRange(int octavesType, int base);
// 1/1: 31.5 Hz to 16 kHz; 1/3: 20 Hz to 20 kHz; 1/6 and 1/12: from the band near 20 Hz up.
BandRange getAudioBandRange(int octavesType, int base);
