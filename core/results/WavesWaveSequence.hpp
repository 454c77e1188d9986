#pragma once
// The envelope of a set of audio files. The init part holds the time axis and the data access, the
// wave-name markers that name the audio parts, what lays those parts out on the measurement's time
// line, and the wave parameters copied from the instrument file's settings. Copies share time axis,
// data access and layout with their source and copy markers and parameters; a rebuild of one copy's
// axis is therefore seen by all.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/SequenceDataAccess.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/FileNameMarker.hpp"
#include "core/types/WaveEnvelopeResult.hpp"
#include "core/types/WaveSeqInfo.hpp"

// The wave parameters of the instrument file's settings.
struct WaveFileParams {
    std::array<std::uint32_t, 4> values{};
    std::uint16_t value16 = 0;

    friend bool operator==(const WaveFileParams&, const WaveFileParams&) = default;
};

// Lays the audio parts that wave-name markers name out on a measurement's time line. The readers of
// audio files live above this library, so whoever builds a sequence hands it one.
class WavePartsLayout {
public:
    struct Layout {
        SeqCommon axis;          // one record per sample frame
        std::wstring recording;  // the file the samples are read from
        unsigned frameBytes = 0;
    };

    virtual ~WavePartsLayout() = default;
    // The parts named by `markers` beside the measurement file `fileName`, on an axis at least
    // `duration` long; none when no part can be laid out.
    virtual std::optional<Layout> layOut(const FileNameMarkersManager& markers, DateTimeSpan duration,
                                         const std::wstring& fileName) const = 0;
};

class WavesWaveSequenceInit {
public:
    // Over a filled axis and an opened data access; no layout, so a rebuild changes nothing.
    WavesWaveSequenceInit(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                          const WaveFileParams& params)
        : pSeqCommon(std::move(axis)), pDataAccess(std::move(dataAccess)), waveParams(params) {}
    // A fresh axis and data access filled from the parts `markers` name (empty when none can be
    // laid out; its reads then fail).
    WavesWaveSequenceInit(const FileNameMarkersManager& markers, DateTimeSpan duration,
                          const std::wstring& fileName, std::shared_ptr<const WavePartsLayout> layout,
                          const WaveFileParams& params);
    WavesWaveSequenceInit(const WavesWaveSequenceInit&) = default;
    WavesWaveSequenceInit& operator=(const WavesWaveSequenceInit&) = delete;
    virtual ~WavesWaveSequenceInit() = default;

    // Lays the time axis out again from the wave files the markers name and reopens the data access
    // on them, both in place. False when no part can be laid out: the axis is then empty and the
    // access closed. Without a layout: false, nothing changes.
    virtual bool rebuildTimeAxis();

    std::shared_ptr<SeqCommon> pSeqCommon;
    std::shared_ptr<SequenceDataAccess> pDataAccess;
    FileNameMarkersManager waveNameMarkers;
    std::shared_ptr<const WavePartsLayout> pLayout;
    WaveFileParams waveParams;
    DateTimeSpan duration;  // of the measurement the parts belong to
    std::wstring fileName;  // of the measurement file; the parts lie beside it

protected:
    bool layOutParts();
};

class WavesWaveSequence : public WavesWaveSequenceInit, public Sequence<WaveEnvelopeResult, WaveSeqInfo> {
public:
    using Base = Sequence<WaveEnvelopeResult, WaveSeqInfo>;

    // Records read per block once built.
    static constexpr int recordsPerRead = 100;

    // Over a filled time axis and an opened data access; neither may be null.
    WavesWaveSequence(std::shared_ptr<SeqCommon> axis, std::shared_ptr<SequenceDataAccess> dataAccess,
                      const WaveSeqInfo& info, ConvFuncPtr convFunc, const WaveFileParams& params);
    // Over the audio parts `markers` name beside `fileName`, laid out by `layout` (not null).
    WavesWaveSequence(const WaveSeqInfo& info, const FileNameMarkersManager& markers, DateTimeSpan duration,
                      const std::wstring& fileName, ConvFuncPtr convFunc,
                      std::shared_ptr<const WavePartsLayout> layout, const WaveFileParams& params);
    WavesWaveSequence(const WavesWaveSequence& other) : WavesWaveSequenceInit(other), Base(other) {}
    WavesWaveSequence& operator=(const WavesWaveSequence&) = delete;
    ~WavesWaveSequence() override = default;

    // Under the sequence's lock, so that no read sees a half-built axis.
    bool rebuildTimeAxis() override;

    // Takes new wave-name markers and the measurement file's path, and rebuilds the axis from them.
    bool setWaveNameMarkers(const FileNameMarkersManager& markers, const std::wstring& path);
};
