#pragma once
// Reads an impulse sequence's record: a 32-bit index at the start of the record into the
// measurement's impulse list. An index outside the list gives the empty impulse.

#include <memory>
#include <utility>
#include <vector>

#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/ImpulseResult.hpp"
#include "core/types/ImpulseSeqInfo.hpp"

class ImpulseSeqDataConvertFunc : public SeqRawDataConvertFunc<ImpulseResult, ImpulseSeqInfo> {
public:
    using ImpulseList = std::vector<ImpulseResult>;

    explicit ImpulseSeqDataConvertFunc(std::shared_ptr<ImpulseList> impulses)
        : SeqRawDataConvertFunc(0), pImpulses(std::move(impulses)) {}

    void convert(const char* raw, const ImpulseSeqInfo&, ImpulseResult& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        const std::int32_t i = seq_bin::loadI32(raw);
        if (pImpulses && i >= 0 && static_cast<std::size_t>(i) < pImpulses->size())
            result = (*pImpulses)[static_cast<std::size_t>(i)];
        else
            result = ImpulseResult();
    }
    std::int64_t readEnd(const ImpulseSeqInfo&) const override { return 4; }

    const std::shared_ptr<ImpulseList>& getImpulses() const { return pImpulses; }

private:
    std::shared_ptr<ImpulseList> pImpulses;
};
