#pragma once
// Writes the records of a sequence into a record file, one stored record per source record, back to back,
// in record order.
//
//   CopySeqData<SeqBinFile> file(0);          // or CopySeqData<SeqBinFile64> for DateTimeSpan records
//   file.open(path, true);                    // as SeqBinFile::open
//   bool ok = file.copy(source, nullptr, false) && file.close();
//
// copy() walks every record of the source through a CopySeqData<>::ResFunc<R,I>, which writes the record
// with the file's write operation for R. Unlike a walk that ignores its writer, the walk stops at the first
// record that cannot be written and copy() answers false; copy() also flushes, so that a failure of the
// buffered writer shows here and not only at close. A source whose record file ends before its time axis
// does (fewer records delivered than it promises) is a failed copy as well.
//
// The masks and counts that decide a record's size: meteo records are written with the descriptor's
// meteoResMask and its vecResCount as wind-vector capacity (every record of a file has the layout the
// descriptor gives, whatever values a record itself holds); seat, sound-class and Nordic tonality records
// take resMask, mask and tonesLimit from the source's descriptor; RT60 records take each band's own mask. The
// overload flag of the walk reaches the file for Db100, Int100 and double records only.

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/SeqResultFunc.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile64.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FFTSeqInfo.hpp"
#include "core/types/ForceSeqInfo.hpp"
#include "core/types/GPSResults.hpp"
#include "core/types/GPSSeqInfo.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "core/types/OctaveHistogramResults.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/OctaveStatResults.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"
#include "core/types/RPMSingleResult.hpp"
#include "core/types/RT60Results.hpp"
#include "core/types/RT60SeqInfo.hpp"
#include "core/types/SeatResults.hpp"
#include "core/types/SeatSeqInfo.hpp"
#include "core/types/SoundClassResults.hpp"
#include "core/types/SoundClassSeqInfo.hpp"
#include "core/types/StatResults.hpp"
#include "core/types/StatSeqInfo.hpp"
#include "core/types/TonalityNordicResults.hpp"
#include "core/types/TonalityNordicSeqInfo.hpp"
#include "core/types/TonalityResultsEx.hpp"
#include "core/types/TonalitySeqInfo.hpp"

template <class F>
class CopySeqData : public F {
    static_assert(std::is_base_of_v<SeqBinFile, F>, "CopySeqData writes through a record file");

public:
    // mode: kept for the callers that pass it; every mode writes the same records.
    explicit CopySeqData(int mode = 0) : mode(mode) {}
    CopySeqData(const CopySeqData&) = delete;
    CopySeqData& operator=(const CopySeqData&) = delete;
    // The base closes (flushing what is buffered).
    ~CopySeqData() override = default;

    int getMode() const { return mode; }

    // The per-record writer of one walk. Owns neither pointer; stops the walk at the first failed write.
    template <class R, class I>
    class ResFunc : public SeqResultFunc<R> {
    public:
        ResFunc(CopySeqData* outFile, const I* srcInfo) : outFile(outFile), srcInfo(srcInfo) {}
        ~ResFunc() override = default;

        // The record's time does not reach the file.
        bool operator()(const R& record, const DateTimeSpan& /*time*/, unsigned char status) override {
            ok = outFile->writeRecord(record, *srcInfo, (status & 1u) != 0);
            return ok;
        }
        bool succeeded() const { return ok; }

    private:
        CopySeqData* outFile;
        const I* srcInfo;
        bool ok = true;
    };

    // Writes every record of the source, first to last, after the file's end. False when the file is not
    // open, a record could not be written, the source delivered fewer records than its axis holds, or the
    // flush failed. target is not used; viaAlternative is accepted for the callers that pass it (the kinds
    // copied here have no alternative data) and reads the same records.
    template <class R, class I>
    bool copy(Sequence<R, I>& source, const void* target, bool viaAlternative) {
        (void)target;
        (void)viaAlternative;
        if (!this->isOpen() || this->failed())
            return false;
        SeqCommon* axis = source.getSeqCommon();
        if (axis == nullptr || source.getDataAccess() == nullptr)
            return false;
        const std::int64_t count = axis->getRecsCount();
        if (count > 0) {
            ResFunc<R, I> func(this, source.getInfo());
            SeqDataParamsEx<Sequence<R, I>> params(source);
            params.truncated = false;
            source.readRecordRange(0, count, &func, axis, &params);
            if (!func.succeeded() || params.truncated)
                return false;
        }
        return this->flush();
    }

    // The stored form of one record (the file's write operation for R with the arguments its kind needs).
    template <class R, class I>
    bool writeRecord(const R& r, const I& info, bool overload) {
        if constexpr (std::is_same_v<R, DateTimeSpan>) {
            static_assert(std::is_base_of_v<SeqBinFile64, F>, "durations go to 8-byte record files");
            (void)info;
            (void)overload;
            return this->write(r);
        } else if constexpr (std::is_same_v<R, double> || std::is_same_v<R, Db100> ||
                             std::is_same_v<R, Int100>) {
            (void)info;
            return this->write(r, overload);
        } else if constexpr (std::is_same_v<R, OctaveStatResults>) {
            (void)info;
            (void)overload;
            return this->write(static_cast<const std::vector<Db100>&>(r));
        } else if constexpr (std::is_same_v<R, MeteoResults>) {
            (void)overload;
            const int capacity = std::max<std::int32_t>(info.vecResCount, 0);
            return this->write(r, info.meteoResMask, capacity);
        } else if constexpr (std::is_same_v<R, SeatResults>) {
            (void)overload;
            return this->write(r, info.resMask);
        } else if constexpr (std::is_same_v<R, SoundClassResults>) {
            (void)overload;
            return this->write(r, info.mask);
        } else if constexpr (std::is_same_v<R, TonalityNordicResults>) {
            (void)overload;
            return this->write(r, info.tonesLimit);
        } else {
            (void)info;
            (void)overload;
            return this->write(r);
        }
    }

private:
    int mode;
};
