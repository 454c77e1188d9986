#pragma once
// The companion recording of a logger measurement: the audio file an instrument wrote beside the
// logger file, named by the first present wave part, attached as wave sequences of the channels.

#include <string>

#include "parsers/CompanionReader.hpp"
#include "parsers/WaveNameMarkers.hpp"

class Results;
class SeqCommon;
class SettingsInfo;

// Opens the recording of the first present wave part of `waveNameMarkers` beside `fileName` (the
// wave file of that name with ".wav"; for a G45 of unit sub-type 7 the instrument audio file named so),
// takes its wave format into `settings` and gives each channel that has audio in it and a profile in
// the setup one wave sequence of kind 68 over its samples, laid at the part's start on the time line;
// a channel that has wave sequences already keeps them. A recording that is not there or cannot be
// read changes nothing.
void attachWaveFile(const FileNameMarkers& waveNameMarkers, Results& results, SettingsInfo& settings,
                    const SeqCommon& dataAxis, const std::wstring& fileName,
                    const InstrumentFileReader& reader = defaultInstrumentFileReader());
