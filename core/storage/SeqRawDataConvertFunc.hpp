#pragma once
// The converter through which a sequence turns the raw records of its record file back into results.
// A sequence holds it by shared pointer; several sequences reading different values of one file hold
// converters with different offsets.

#include <cstddef>
#include <cstdint>

#include "core/base/DateTimeSpan.hpp"

template <class R, class I>
class SeqRawDataConvertFunc {
public:
    using ResultType = R;
    using InfoType = I;

    explicit SeqRawDataConvertFunc(std::int32_t ofsInRec = 0) : ofsInRec(ofsInRec) {}
    SeqRawDataConvertFunc(const SeqRawDataConvertFunc&) = default;
    SeqRawDataConvertFunc& operator=(const SeqRawDataConvertFunc&) = default;
    virtual ~SeqRawDataConvertFunc() = default;

    // Sets up the record that later conversions fill (band layouts, descriptor); once per read.
    virtual void prepareResult(const I& /*info*/, R& /*result*/) {}
    // Decodes one raw record. `raw` points at the record's first byte; the converter reads at its
    // own offset inside it. `status` is the record's overload flag.
    virtual void convert(const char* raw, const I& info, R& result, bool& status, const DateTimeSpan& time,
                         const DateTimeSpan& step) const = 0;
    virtual bool isSpecialRecord(const char* /*raw*/) const { return false; }

    // Block form of convert for results a record file stores as one packed word (levels, forces): lets a
    // copy turn many records into stored words without a call per record. hasStoredWords answers true only
    // for the exact class that defines storedWords, so that a derived class converting otherwise never
    // inherits it. storedWords writes to words[i] the word the record writer stores for record i (value
    // and overload flag, no extra bits) of `count` records of `recSize` bytes at `records`.
    virtual bool hasStoredWords() const { return false; }
    virtual void storedWords(const char* /*records*/, std::size_t /*count*/, std::size_t /*recSize*/,
                             std::uint32_t* /*words*/) const {}

    // One past the last byte of a record that convert reads for this descriptor, counted from the
    // record's start; -1 when the descriptor asks for an impossible layout. Lets the owner refuse a
    // converter that would read past its records.
    virtual std::int64_t readEnd(const I& /*info*/) const { return ofsInRec; }
    // The first byte convert reads, counted from the record's start. A converter that reads through
    // another one (its own offset then only a key) answers that one's first byte.
    virtual std::int64_t readBegin(const I& /*info*/) const { return ofsInRec; }
    // True when every conversion stays inside a record of recSize bytes.
    bool fitsRecord(const I& info, std::int64_t recSize) const {
        const std::int64_t begin = readBegin(info);
        const std::int64_t end = readEnd(info);
        return begin >= 0 && end >= begin && end <= recSize;
    }

    std::int32_t getOfsInRec() const { return ofsInRec; }

protected:
    std::int32_t ofsInRec;
};
