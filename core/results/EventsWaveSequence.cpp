#include "core/results/EventsWaveSequence.hpp"

#include <stdexcept>
#include <utility>

namespace {

template <class T>
std::shared_ptr<T> required(std::shared_ptr<T> p) {
    if (!p)
        throw std::invalid_argument("EventsWaveSequence: no time axis or data access");
    return p;
}

}  // namespace

EventsWaveSequence::EventsWaveSequence(std::shared_ptr<SeqCommon> axis,
                                       std::shared_ptr<SequenceDataAccess> dataAccess,
                                       const WaveSeqInfo& info, ConvFuncPtr convFunc)
    : EventsWaveSequenceInit(required(std::move(axis)), required(std::move(dataAccess))),
      Base(pSeqCommon.get(), pDataAccess.get(), info, std::move(convFunc)) {
    setReadBlockCount(recordsPerRead);
}
