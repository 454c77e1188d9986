#include "core/results/WavesWaveSequence.hpp"

#include <stdexcept>
#include <utility>

namespace {

template <class T>
std::shared_ptr<T> required(std::shared_ptr<T> p) {
    if (!p)
        throw std::invalid_argument("WavesWaveSequence: no time axis, data access or layout");
    return p;
}

}  // namespace

WavesWaveSequenceInit::WavesWaveSequenceInit(const FileNameMarkersManager& markers, DateTimeSpan duration,
                                             const std::wstring& fileName,
                                             std::shared_ptr<const WavePartsLayout> layout,
                                             const WaveFileParams& params)
    : pSeqCommon(std::make_shared<SeqCommon>()),
      pDataAccess(std::make_shared<SequenceDataAccess>()),
      waveNameMarkers(markers),
      pLayout(required(std::move(layout))),
      waveParams(params),
      duration(duration),
      fileName(fileName) {
    layOutParts();
}

bool WavesWaveSequenceInit::rebuildTimeAxis() {
    return layOutParts();
}

bool WavesWaveSequenceInit::layOutParts() {
    if (!pLayout)
        return false;
    std::optional<WavePartsLayout::Layout> laid = pLayout->layOut(waveNameMarkers, duration, fileName);
    if (!laid || laid->frameBytes == 0) {
        *pSeqCommon = SeqCommon();
        pDataAccess->close();
        return false;
    }
    *pSeqCommon = std::move(laid->axis);
    // A recording that does not open leaves the access closed: its reads fail, nothing else does.
    pDataAccess->open(laid->recording, laid->frameBytes);
    return true;
}

WavesWaveSequence::WavesWaveSequence(std::shared_ptr<SeqCommon> axis,
                                     std::shared_ptr<SequenceDataAccess> dataAccess, const WaveSeqInfo& info,
                                     ConvFuncPtr convFunc, const WaveFileParams& params)
    : WavesWaveSequenceInit(required(std::move(axis)), required(std::move(dataAccess)), params),
      Base(pSeqCommon.get(), pDataAccess.get(), info, std::move(convFunc)) {
    setReadBlockCount(recordsPerRead);
}

WavesWaveSequence::WavesWaveSequence(const WaveSeqInfo& info, const FileNameMarkersManager& markers,
                                     DateTimeSpan duration, const std::wstring& fileName,
                                     ConvFuncPtr convFunc, std::shared_ptr<const WavePartsLayout> layout,
                                     const WaveFileParams& params)
    : WavesWaveSequenceInit(markers, duration, fileName, std::move(layout), params),
      Base(pSeqCommon.get(), pDataAccess.get(), info, std::move(convFunc)) {
    setReadBlockCount(recordsPerRead);
}

bool WavesWaveSequence::rebuildTimeAxis() {
    SequenceLock::ExclusiveHold hold(lock);
    releaseAgregBuffer();
    const bool laid = WavesWaveSequenceInit::rebuildTimeAxis();
    // The block size follows the record size, which the rebuild may have changed.
    setReadBlockCount(recordsPerRead);
    return laid;
}

bool WavesWaveSequence::setWaveNameMarkers(const FileNameMarkersManager& markers, const std::wstring& path) {
    SequenceLock::ExclusiveHold hold(lock);
    waveNameMarkers = markers;
    fileName = path;
    return rebuildTimeAxis();
}
