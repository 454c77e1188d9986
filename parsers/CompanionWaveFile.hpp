#pragma once
// The companion recording of a logger measurement: the audio file an instrument wrote beside the
// logger file, named by the first present wave part, attached as wave-file sequences of the channels.

#include <optional>
#include <string>

#include "core/results/WavesWaveSequence.hpp"
#include "parsers/CompanionReader.hpp"
#include "parsers/WaveNameMarkers.hpp"

class Results;
class SeqCommon;
class SettingsInfo;

// Opens the recording of the first present wave part of `waveNameMarkers` beside `fileName` (the
// wave file of that name with ".wav"; for a G45 of unit sub-type 7 the instrument audio file named so),
// takes its wave format into `settings` and gives each channel that has audio in it and a profile in
// the setup one wave-file sequence of kind 68 over its samples (in the channel's wavesWaveSequences),
// laid at the part's start on the time line; a channel that has wave-file sequences already keeps
// them. A recording that is not there or cannot be read changes nothing.
void attachWaveFile(const FileNameMarkersManager& waveNameMarkers, Results& results, SettingsInfo& settings,
                    const SeqCommon& dataAxis, const std::wstring& fileName,
                    const InstrumentFileReader& reader = defaultInstrumentFileReader());

// Lays out the companion recording of a measurement for its wave-file sequences. Only the first
// present wave part is laid out: a recording split into several parts shows that part alone until
// the sequences read across parts.
class CompanionWaveLayout : public WavePartsLayout {
public:
    CompanionWaveLayout(bool instrumentAudio, InstrumentFileReader reader)
        : instrumentAudio(instrumentAudio), reader(std::move(reader)) {}

    std::optional<Layout> layOut(const FileNameMarkersManager& markers, DateTimeSpan duration,
                                 const std::wstring& fileName) const override;

private:
    bool instrumentAudio;  // a G45 of unit sub-type 7: the parts are instrument audio files
    InstrumentFileReader reader;
};
