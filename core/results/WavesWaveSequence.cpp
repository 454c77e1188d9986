#include "core/results/WavesWaveSequence.hpp"

#include <stdexcept>
#include <utility>

namespace {

template <class T>
std::shared_ptr<T> required(std::shared_ptr<T> p) {
    if (!p)
        throw std::invalid_argument("WavesWaveSequence: no time axis or data access");
    return p;
}

}  // namespace

WavesWaveSequence::WavesWaveSequence(std::shared_ptr<SeqCommon> axis,
                                     std::shared_ptr<SequenceDataAccess> dataAccess, const WaveSeqInfo& info,
                                     ConvFuncPtr convFunc, const WaveFileParams& params)
    : WavesWaveSequenceInit(required(std::move(axis)), required(std::move(dataAccess)), params),
      Base(pSeqCommon.get(), pDataAccess.get(), info, std::move(convFunc)) {
    setReadBlockCount(recordsPerRead);
}
