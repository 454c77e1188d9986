#include "core/results/ImpulseSequence.hpp"

#include <stdexcept>
#include <utility>

namespace {

std::shared_ptr<SeqCommon> required(std::shared_ptr<SeqCommon> axis) {
    if (!axis)
        throw std::invalid_argument("ImpulseSequence: no time axis");
    return axis;
}

std::shared_ptr<ImpulseSequenceInit::ImpulseList> required(
    std::shared_ptr<ImpulseSequenceInit::ImpulseList> list) {
    if (!list)
        throw std::invalid_argument("ImpulseSequence: no impulse list");
    return list;
}

}  // namespace

ImpulseSequence::ImpulseSequence(std::shared_ptr<SeqCommon> axis, const ImpulseSeqInfo& info,
                                 std::shared_ptr<ImpulseList> impulses, const FuncParams& params)
    : ImpulseSequenceInit(required(std::move(axis)), required(std::move(impulses))),
      Base(pSeqCommon, info, std::make_shared<ImpulseSeqDataConvertFunc>(pImpulses), pDataAccess, params) {}

ImpulseSequence::ImpulseSequence(const ImpulseSequence& other)
    : ImpulseSequenceInit(std::make_shared<SeqCommon>(*other.pSeqCommon),
                          std::make_shared<ImpulseList>(*other.pImpulses)),
      Base(pSeqCommon, *other.getInfo(), std::make_shared<ImpulseSeqDataConvertFunc>(pImpulses), pDataAccess,
           other.funcParams) {}
