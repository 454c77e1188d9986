#pragma once
// Reads reverberation-time results: for each band of the descriptor the calculated word, then the
// fields of the band mask the descriptor gives (not the masks the bands were stored with). Each
// band read back claims only the fields a record stores.

#include <bit>

#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/RT60SeqInfo.hpp"

class SeqBinFile_RT60SeqConvFunc : public SeqRawDataConvertFunc<RT60Results, RT60SeqInfo> {
public:
    explicit SeqBinFile_RT60SeqConvFunc(std::int32_t ofsInRec) : SeqRawDataConvertFunc(ofsInRec) {}

    void prepareResult(const RT60SeqInfo& info, RT60Results& result) override {
        result = RT60Results(info);
        result.octFreqInfo = info.octFreqInfo;
        result.seqInfo.simpleResult = true;
        bandMask = info.rt60ResMask;
    }
    void convert(const char* raw, const RT60SeqInfo& info, RT60Results& result, bool& status,
                 const DateTimeSpan&, const DateTimeSpan&) const override {
        status = false;
        const std::uint32_t m = bandMask & seq_bin::rt60StoredBits;
        const char* p = raw + ofsInRec;
        auto word = [&p] {
            const std::int32_t v = seq_bin::loadI32(p);
            p += 4;
            return v;
        };
        result.rt60.resize(seq_bin::countOf(bands(info)));
        for (RT60OctaveResult& b : result.rt60) {
            b.calculated = word() != 0;
            b.resultsMask = static_cast<std::int32_t>(m);
            DateTimeSpan* times[] = {&b.edt, &b.rt20, &b.rt30, &b.rtUser};
            for (unsigned i = 0; i < 4; ++i)
                if (m & (1u << i))
                    *times[i] = DateTimeSpan(word());
            std::int32_t* words[] = {&b.nofEDT,       &b.nofRT20,       &b.nofRT30,       &b.nofRTUser,
                                     &b.corrRatioEDT, &b.corrRatioRT20, &b.corrRatioRT30, &b.corrRatioRTUser};
            for (unsigned i = 0; i < 8; ++i)
                if (m & (0x20u << i))
                    *words[i] = word();
        }
    }
    // Taken before any prepare, so the descriptor's mask decides.
    std::int64_t readEnd(const RT60SeqInfo& info) const override {
        return seq_bin::readExtent(ofsInRec, 0, SeqBinFile::rt60BandSize(info.rt60ResMask), bands(info));
    }

    std::uint32_t getBandMask() const { return bandMask; }

private:
    static std::int64_t bands(const RT60SeqInfo& info) {
        if (info.octFreqInfo.nofOctaves < 0 || info.octFreqInfo.nofTotals < 0)
            return -1;
        return std::int64_t{info.octFreqInfo.nofOctaves} + info.octFreqInfo.nofTotals;
    }

    std::uint32_t bandMask = 0;
};
